// Keeps the game playable with no network once it has been played here. Every build the site
// lists (site.json: its version and every file) is kept whole in a cache of its own; a page
// starts from the newest complete build and stays on it until it is closed. A newer build is
// fetched in the background while the child plays and taken at the next start; an old build's
// cache goes once no open page plays it.
"use strict";

const PREFIX = "makeover-build-";
const STATE = "makeover-state";
const STATE_KEY = "state.json";
const COMPLETE = ".complete";
// The pages this worker serves, and which build each plays: { latest, pages: { id: version } }.
let stateWork = Promise.resolve();
let filling = null;
let fillingVersion = null;
// Pages being started: not among the open pages yet, but already bound to their build.
const starting = new Set();

const scope = () => self.registration.scope;
const cacheName = (version) => `${PREFIX}${version}`;
const keyOf = (name) => new URL(name, scope()).href;

function readState() {
  return caches.open(STATE).then(async (cache) => {
    const saved = await cache.match(keyOf(STATE_KEY));
    const state = saved ? await saved.json().catch(() => null) : null;
    return state && typeof state === "object" ? { latest: null, pages: {}, ...state }
      : { latest: null, pages: {} };
  });
}

// Changes the state one change at a time: fetches of several pages arrive together.
function changeState(change) {
  stateWork = stateWork.then(async () => {
    const state = await readState();
    change(state);
    const cache = await caches.open(STATE);
    await cache.put(keyOf(STATE_KEY), new Response(JSON.stringify(state),
      { headers: { "content-type": "application/json" } }));
    return state;
  }).catch((error) => {
    console.warn(`offline: the list of kept builds could not be written (${error})`);
    return readState();
  });
  return stateWork;
}

async function isComplete(version) {
  if (!version || !(await caches.has(cacheName(version)))) return false;
  const cache = await caches.open(cacheName(version));
  return Boolean(await cache.match(keyOf(COMPLETE)));
}

// Every file of a build as site.json lists it: [{name, bytes, version}].
function filesOf(site) {
  const files = Array.isArray(site.files) ? site.files : [];
  return files.filter((file) => file && typeof file.name === "string" && file.name !== "" &&
    !file.name.startsWith("service-worker.js"));
}

// Fetches the newest build's list and, when it is not kept yet, every one of its files into a
// cache of its own; it counts as complete only when each file came with the size and hash the list
// gives, so a build changed on the server meanwhile is never kept as a mixture.
function lookForUpdate() {
  if (filling) return filling;
  filling = (async () => {
    let response;
    try {
      response = await fetch(keyOf("site.json"), { cache: "no-store" });
    } catch {
      return; // no network: the kept build plays
    }
    if (!response.ok) return;
    const listing = await response.clone().json().catch(() => null);
    if (!listing || typeof listing.version !== "string" || filesOf(listing).length === 0) return;
    const { version } = listing;
    if (!(await isComplete(version))) await keepBuild(listing, response);
    const state = await changeState((s) => {
      s.latest = version;
    });
    await tidy(state);
  })().catch((error) => {
    console.info(`offline: the newest build could not be kept yet (${error.message || error})`);
  }).finally(() => {
    filling = null;
  });
  return filling;
}

// Whether `body` is the file the list names: its size, and its own version (the first hex digits
// of its SHA-256) where the list gives one.
async function isListed(file, body) {
  if (typeof file.bytes === "number" && body.byteLength !== file.bytes) return false;
  if (typeof file.version !== "string" || !/^[0-9a-f]+$/.test(file.version)) return true;
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", body));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
  return hex.startsWith(file.version);
}

async function keepBuild(listing, listingResponse) {
  const { version } = listing;
  fillingVersion = version;
  const cache = await caches.open(cacheName(version));
  try {
    for (const file of filesOf(listing)) {
      const key = keyOf(file.name);
      if (await cache.match(key)) continue;
      const response = await fetch(`${key}?v=${encodeURIComponent(version)}`);
      if (!response.ok) throw new Error(`${file.name}: ${response.status}`);
      const body = await response.arrayBuffer();
      if (!(await isListed(file, body))) {
        throw new Error(`${file.name} is not the file of build ${version}`);
      }
      const headers = { "content-type": response.headers.get("content-type") || "" };
      await cache.put(key, new Response(body, { headers }));
    }
    await cache.put(keyOf("site.json"), listingResponse);
    await cache.put(keyOf(COMPLETE), new Response("1"));
  } catch (error) {
    await caches.delete(cacheName(version));
    throw error;
  } finally {
    fillingVersion = null;
  }
}

// Forgets pages that are closed and removes every build that neither the next start nor an open
// page plays.
async function tidy(state) {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: "all" }))
    .map((client) => client.id));
  state = await changeState((s) => {
    for (const id of Object.keys(s.pages)) {
      if (!open.has(id) && !starting.has(id)) delete s.pages[id];
    }
  });
  const kept = new Set([state.latest, ...Object.values(state.pages)].filter(Boolean));
  for (const name of await caches.keys()) {
    const version = name.slice(PREFIX.length);
    if (name.startsWith(PREFIX) && !kept.has(version) && version !== fillingVersion) {
      await caches.delete(name);
    }
  }
}

// A start: the page of the newest complete build, which the page then plays to the end.
async function startPage(event) {
  const { latest } = await readState();
  if (!(await isComplete(latest))) {
    event.waitUntil(lookForUpdate());
    return fetch(event.request);
  }
  if (event.resultingClientId) {
    starting.add(event.resultingClientId);
    await changeState((s) => {
      s.pages[event.resultingClientId] = latest;
    });
  }
  event.waitUntil(readState().then(tidy).then(lookForUpdate));
  const cache = await caches.open(cacheName(latest));
  return (await cache.match(keyOf("index.html"))) || fetch(event.request);
}

// A file for a page: from the build the page plays, or the one its ?v= names. A page that did not
// start from a kept build (the first visit) gets the network's, and the newest kept build's
// when there is no network.
async function pageFile(event, url) {
  const name = url.href.slice(scope().length).split(/[?#]/)[0];
  starting.delete(event.clientId);
  const state = await readState();
  // The page reads its list once, at its start: by then a page it replaced is closed.
  if (name === "site.json") event.waitUntil(tidy(state));
  const version = url.searchParams.get("v") || state.pages[event.clientId];
  const kept = await keptFile(version, name);
  if (kept) return kept;
  try {
    return await fetch(event.request);
  } catch (error) {
    const fallback = !version && (await keptFile(state.latest, name));
    if (fallback) return fallback;
    throw error;
  }
}

async function keptFile(version, name) {
  if (!version || !(await caches.has(cacheName(version)))) return null;
  return (await (await caches.open(cacheName(version))).match(keyOf(name))) || null;
}

self.addEventListener("install", (event) => {
  event.waitUntil(lookForUpdate().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !url.href.startsWith(scope())) return;
  if (event.request.mode === "navigate") event.respondWith(startPage(event));
  else event.respondWith(pageFile(event, url));
});
