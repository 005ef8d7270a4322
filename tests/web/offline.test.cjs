// The site as the project's own server delivers it, in a browser profile that lasts between
// visits: after one visit the game starts with no network, a new build is taken at the start
// after the one that found it (never mixed with the old), the browser finds it installable, and
// the first photo kept asks for storage that lasts.
"use strict";

const assert = require("node:assert/strict");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { chromium } = require("playwright-core");

const { chromiumArgs } = require("./engines/chromium.cjs");
const { freePort, serve } = require("./site_server.cjs");
const { ENGINE, openGame, watchForErrors } = require("./support.cjs");

// A profile kept between visits and the installability check are chromium's (playwright's
// lasting context, its DevTools protocol).
if (ENGINE !== "chromium") {
  console.log(`# SKIP ${path.basename(__filename)}: its tests are for chromium, not ${ENGINE}`);
  process.exit(77);
}

const SITE = process.env.MAKEOVER_SITE;
const CHROMIUM = process.env.MAKEOVER_CHROMIUM || "/usr/bin/chromium";
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };

// A profile that lasts as long as the test, the way a phone's browser keeps a site between visits.
async function lastingBrowser(t) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: chromiumArgs(), ...PHONE });
  t.after(async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  return context;
}

function siteVersion(root) {
  return JSON.parse(fs.readFileSync(path.join(root, "site.json"), "utf8")).version;
}

// Asks the page until `holds` (run in the page, may be async) is true.
async function until(page, holds, arg, what, ms = 60000) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(holds, arg))) {
    if (Date.now() > end) throw new Error(`never: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Waits until the page's service worker is at work and has kept every file of `version` for the
// next start.
function kept(page, version) {
  return until(page, async (wanted) => {
    const worker = navigator.serviceWorker.controller;
    if (!worker || worker.state !== "activated") return false;
    const state = await (await caches.open("makeover-state")).match("state.json");
    return Boolean(state) && (await state.json()).latest === wanted;
  }, version, `build ${version} kept`);
}

const builds = (page) => page.evaluate(async () => (await caches.keys())
  .filter((name) => name.startsWith("makeover-build-")).sort());

// The list the page plays from, as the page itself reads it.
const playing = (page) => page.evaluate(async () =>
  (await (await fetch("site.json", { cache: "no-cache" })).json()).version);

const scenes = (page) => page.evaluate(() =>
  window.makeover.events().filter((e) => e.type === "scene").map((e) => e.name));

// A copy of the built site whose build is another: its page and list changed, as a new build's.
function copySite(into, marker) {
  fs.cpSync(SITE, into, { recursive: true });
  if (!marker) return into;
  const page = path.join(into, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8")
    .replace("<title>", `<meta name="build" content="${marker}">\n  <title>`));
  for (const copy of ["index.html.br", "index.html.gz"]) fs.rmSync(path.join(into, copy), { force: true });
  const list = JSON.parse(fs.readFileSync(path.join(into, "site.json"), "utf8"));
  list.version = `${list.version.slice(0, 8)}${marker}`;
  for (const file of list.files) {
    if (file.name !== "index.html") continue;
    file.bytes = fs.statSync(page).size;
    file.version = crypto.createHash("sha256").update(fs.readFileSync(page)).digest("hex")
      .slice(0, 16);
  }
  fs.writeFileSync(path.join(into, "site.json"), JSON.stringify(list));
  for (const copy of ["site.json.br", "site.json.gz"]) fs.rmSync(path.join(into, copy), { force: true });
  return into;
}

const buildMarker = (page) => page.evaluate(() =>
  document.querySelector("meta[name=build]")?.content || null);

test("after one visit the game starts with no network, in a new tab too", async (t) => {
  const context = await lastingBrowser(t);
  const port = await freePort();
  const server = await serve(SITE, port);
  const version = siteVersion(SITE);
  const first = await openGame(context, server.url);
  await kept(first.page, version);
  await server.stop();

  await first.reload();
  assert.deepEqual((await scenes(first.page)).slice(0, 1), ["HelloWorld"]);
  const again = await openGame(context, server.url);
  assert.deepEqual((await scenes(again.page)).slice(0, 1), ["HelloWorld"]);
  assert.equal(await playing(again.page), version);
  assert.deepEqual([...first.errors, ...again.errors], []);
});

// A start from the kept build does not ask for WebGL before the game starts (it has drawn here
// before); a browser that has since lost it is still told so, in words.
test("a start from the kept build in a browser now without WebGL says so plainly", async (t) => {
  const context = await lastingBrowser(t);
  const server = await serve(SITE, await freePort());
  t.after(() => server.stop());
  const first = await openGame(context, server.url);
  await kept(first.page, siteVersion(SITE));

  const page = await context.newPage();
  const errors = watchForErrors(page);
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.goto(server.url);
  const message = page.locator("#message");
  await message.waitFor({ state: "visible" });
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
  assert.match(await message.textContent(), /WebGL is missing or switched off/);
  assert.equal(await page.locator("#loading").isVisible(), false);
  assert.deepEqual([...first.errors, ...errors], []);
});

// Build a played and kept, then the same address serving build b (`changeB` may spoil b's copy
// first), as a site that was updated between two visits.
async function updatedSite(t, changeB = () => {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-builds-"));
  t.after(() => fs.rmSync(work, { recursive: true, force: true }));
  const siteA = copySite(path.join(work, "a"));
  const siteB = copySite(path.join(work, "b"), "b");
  changeB(siteB);
  const [versionA, versionB] = [siteVersion(siteA), siteVersion(siteB)];
  const port = await freePort();
  const context = await lastingBrowser(t);

  let server = await serve(siteA, port);
  const game = await openGame(context, server.url);
  await kept(game.page, versionA);
  await server.stop();
  server = await serve(siteB, port);
  t.after(() => server.stop());
  return { ...game, server, versionA, versionB };
}

test("a new build is taken at the next start, never mixed with the old one", async (t) => {
  const { page, errors, reload, versionA, versionB } = await updatedSite(t);

  // The start that finds build b still plays a, whole, and keeps b for the next one.
  await reload();
  assert.equal(await buildMarker(page), null);
  assert.equal(await playing(page), versionA);
  await kept(page, versionB);
  assert.deepEqual(await builds(page), [`makeover-build-${versionA}`, `makeover-build-${versionB}`]
    .sort(), "a stays while a page plays it");

  await reload();
  assert.equal(await buildMarker(page), "b");
  assert.equal(await playing(page), versionB);
  assert.deepEqual((await scenes(page)).slice(0, 1), ["HelloWorld"]);
  await until(page, async (name) => !(await caches.has(name)), `makeover-build-${versionA}`,
    "the old build removed");
  assert.deepEqual(errors, []);
});

test("a build whose files are not the ones its list names is never kept", async (t) => {
  // Build b's list, and a page changed after the list was written (to the same size), as a
  // server caught half-way through an update serves them.
  const { page, errors, reload, server, versionA, versionB } = await updatedSite(t, (siteB) => {
    const pageB = path.join(siteB, "index.html");
    fs.writeFileSync(pageB, fs.readFileSync(pageB, "utf8").replace('content="b"', 'content="c"'));
  });

  await reload();
  // The worker fetches b's files, finds the page is not b's, and throws the whole build away.
  const fetched = `GET /index.html?v=${versionB}`;
  const end = Date.now() + 30000;
  while (!server.served().some((line) => line.includes(fetched))) {
    assert.ok(Date.now() < end, "the worker never fetched build b");
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  await until(page, async (name) => !(await caches.has(name)), `makeover-build-${versionB}`,
    "build b thrown away");
  await server.stop();
  await reload();
  assert.equal(await buildMarker(page), null);
  assert.equal(await playing(page), versionA);
  assert.deepEqual(await builds(page), [`makeover-build-${versionA}`]);
  assert.deepEqual(errors, []);
});

test("the browser finds the game installable, with its manifest and icons", async (t) => {
  const context = await lastingBrowser(t);
  const server = await serve(SITE, await freePort());
  t.after(() => server.stop());
  const { page, errors } = await openGame(context, server.url);
  await kept(page, siteVersion(SITE));
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { url, data } = await cdp.send("Page.getAppManifest");
  const manifest = JSON.parse(data);
  assert.ok(url.endsWith("/manifest.webmanifest"), url);
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "portrait");
  // Each icon is the size it says, and the page's own icons are there too.
  const icons = [...manifest.icons.map((icon) => [icon.src, Number(icon.sizes.split("x")[0])]),
    ["apple-touch-icon.png", 180], ["favicon-32.png", 32]];
  for (const [src, size] of icons) {
    const got = await page.evaluate(async (address) => {
      const bitmap = await createImageBitmap(await (await fetch(address)).blob());
      return [bitmap.width, bitmap.height];
    }, src);
    assert.deepEqual(got, [size, size], src);
  }
  assert.deepEqual(errors, []);
});

test("the first photo kept asks the browser to keep the site's storage, once", async (t) => {
  const context = await lastingBrowser(t);
  const server = await serve(SITE, await freePort());
  t.after(() => server.stop());
  await context.addInitScript(() => {
    window.persistAsked = 0;
    navigator.storage.persisted = async () => false;
    navigator.storage.persist = async () => {
      window.persistAsked += 1;
      return true;
    };
  });
  const { page, errors } = await openGame(context, server.url);
  assert.equal(await page.evaluate(() => window.persistAsked), 0, "nothing asked before a photo");
  await page.evaluate(async () => {
    const { keepPhoto } = await import("./gallery.js");
    await keepPhoto("one.png", new Blob(["1"], { type: "image/png" }));
    await keepPhoto("two.png", new Blob(["2"], { type: "image/png" }));
  });
  await page.waitForFunction(() => window.persistAsked > 0);
  assert.equal(await page.evaluate(() => window.persistAsked), 1);
  assert.deepEqual(errors, []);
});
