// The site as a phone on a mobile network gets it: fresh loads through Chromium's network
// emulation with its cache off, the site served by the project's own server (compressed copies,
// its caching headers), median of three each. Figures, each beside its goal:
//   the first title frame on 4G and on slow 3G; a touch on play to the make-up on 4G; the bytes
//   before the first title frame and for the whole trip; a second visit's first title frame; and
//   the longest task of a scene change on the main thread with the CPU slowed four times.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const path = require("node:path");

const { Finger, eventually, playScript, sleep } = require("../../tests/web/touch.cjs");

const LOADS = 3;
// Download and upload in bytes a second, latency in ms, as Chromium's emulation takes them.
const PROFILES = {
  "4G": { latency: 60, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) },
  "slow 3G": { latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) },
};
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };
const PLAY = [550, 300]; // the title's play button, in place 2 s after the title starts
const BUTTONS_IN = 2200; // ms after the first frame: the buttons have slid into place
const BIG_FILE = 20 * 1024; // bytes: a second visit should fetch nothing this big again
const CPU_SLOWDOWN = 4;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// web/serve.py on the built site, as `scripts/web.sh serve` runs it.
async function serveWithProjectServer(root, site) {
  const port = await freePort();
  const server = spawn("python3", [path.join(root, "web/serve.py"), site, "127.0.0.1",
    String(port)], { stdio: ["ignore", "ignore", "pipe"] });
  let said = "";
  server.stderr.on("data", (data) => { said += data; });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; ; i++) {
    try {
      if ((await fetch(url)).ok) break;
    } catch {
      // not listening yet
    }
    if (i > 100 || server.exitCode !== null) throw new Error(`serve.py did not start: ${said}`);
    await sleep(100);
  }
  return { url, close: () => server.kill() };
}

// A page on a fresh context whose network is `profile` (none: the machine's own), cache off for
// a first visit; `cpu` slows its CPU that many times.
async function newPage(browser, { profile, cache = false, cpu = 1, context } = {}) {
  const owned = !context;
  context = context || await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: !cache });
  if (profile) {
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ...PROFILES[profile] });
  }
  if (cpu > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  await page.addInitScript(() => {
    window.makeoverLongTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.makeoverLongTasks.push({ start: entry.startTime, duration: entry.duration });
      }
    }).observe({ type: "longtask", buffered: true });
  });
  return { context, page, close: () => (owned ? context.close() : page.close()) };
}

const firstFrame = (page) => page.waitForFunction(() => {
  const mark = performance.getEntriesByName("makeover-first-frame")[0];
  return mark && mark.startTime;
}, null, { timeout: 120000, polling: 50 }).then((handle) => handle.jsonValue());

// Every file the page has fetched: its name, bytes over the wire (0 from a cache) and when it
// ended, in ms from the page's start.
const fetched = (page) => page.evaluate(() => performance.getEntriesByType("resource").map((e) => ({
  name: new URL(e.name).pathname.replace(/^\//, "") || "index.html",
  bytes: e.transferSize,
  end: e.responseEnd,
})).concat(performance.getEntriesByType("navigation").map((e) => ({
  name: "index.html", bytes: e.transferSize, end: e.responseEnd,
}))));

const scenesOf = (log) => log.filter((e) => e.type === "scene").map((e) => e.name);
const packsIn = (page, names) => page.waitForFunction((wanted) => wanted.every((name) =>
  performance.getEntriesByType("resource").some((e) => e.name.includes(`/${name}?`) &&
    e.responseEnd > 0)), names, { timeout: 300000, polling: 100 });

// One fresh load: its first title frame, and the bytes before it.
async function freshLoad(browser, server, profile) {
  const { page, close } = await newPage(browser, { profile });
  await page.goto(server.url);
  const frame = await firstFrame(page);
  const files = await fetched(page);
  await close();
  return { frame, bytes: files.filter((f) => f.end <= frame).reduce((s, f) => s + f.bytes, 0) };
}

// A touch on play as soon as it is in place, to the make-up running; then the whole trip's bytes.
async function playToMakeUp(browser, server, site) {
  const { page, close } = await newPage(browser, { profile: "4G" });
  await page.goto(server.url);
  await firstFrame(page);
  await sleep(BUTTONS_IN);
  const finger = await Finger.on(page);
  const touched = Date.now();
  await finger.tap(PLAY);
  await eventually(page, (log) => scenesOf(log).includes("Ozi_MakeUp"), "no make-up", 60000);
  const toMakeUp = Date.now() - touched;
  await packsIn(page, site.packs.map((p) => p.name));
  const trip = (await fetched(page)).reduce((s, f) => s + f.bytes, 0);
  await close();
  return { toMakeUp, trip };
}

// A visit, then a second one in the same browser profile: its first frame and the biggest file
// it fetched from the network again.
async function secondVisit(browser, server, site) {
  const context = await browser.newContext(PHONE);
  const first = await newPage(browser, { profile: "4G", cache: true, context });
  await first.page.goto(server.url);
  await firstFrame(first.page);
  await packsIn(first.page, site.packs.map((p) => p.name));
  // The offline keeper is at work and has the whole build, as after a visit played to its end.
  // (Asked in turn: waitForFunction takes the promise an async check returns for a yes.)
  const kept = async () => {
    for (const end = Date.now() + 120000; Date.now() < end; await sleep(250)) {
      if (await first.page.evaluate(async (version) => {
        const worker = navigator.serviceWorker.controller;
        if (!worker || worker.state !== "activated") return false;
        const state = await (await caches.open("makeover-state")).match("state.json");
        return Boolean(state) && (await state.json()).latest === version;
      }, site.version)) return true;
    }
    return false;
  };
  if (!(await kept())) {
    console.warn("web bench: the service worker did not keep the build; a second visit without it");
  }
  await first.close();
  const again = await newPage(browser, { profile: "4G", cache: true, context });
  await again.page.goto(server.url);
  const frame = await firstFrame(again.page);
  const files = (await fetched(again.page)).filter((f) => f.end <= frame);
  await context.close();
  const biggest = files.reduce((a, b) => (b.bytes > a.bytes ? b : a), { name: "none", bytes: 0 });
  return { frame, biggest };
}

// The longest main-thread task from a touch that changes the scene until the new scene has
// drawn a while, the CPU slowed: the title to the make-up, and the make-up to the dress-up.
async function sceneChanges(browser, server, site, demo) {
  const { page, close } = await newPage(browser, { cpu: CPU_SLOWDOWN });
  await page.goto(server.url);
  await firstFrame(page);
  await packsIn(page, site.packs.map((p) => p.name));
  await sleep(BUTTONS_IN * CPU_SLOWDOWN / 2);
  const longest = async (act, scene) => {
    const from = await page.evaluate(() => performance.now());
    await act();
    await eventually(page, (log) => scenesOf(log).includes(scene), `no ${scene}`, 120000);
    await sleep(1000);
    const tasks = await page.evaluate((t) => window.makeoverLongTasks.filter((x) => x.start >= t),
      from);
    return tasks.reduce((m, t) => Math.max(m, t.duration), 0);
  };
  const finger = await Finger.on(page);
  const toMakeUp = await longest(() => finger.tap(PLAY), "Ozi_MakeUp");
  // The demo's own walk through the make-up, its next button last.
  const start = demo.indexOf("# make-up");
  const end = demo.indexOf("# dress-up", start);
  let toDressUp = null;
  if (start >= 0 && end > start) {
    await sleep(1000);
    toDressUp = await longest(() => playScript(page, demo.slice(start, end)), "Ozi_DressUp")
      .catch((error) => {
        console.warn(`web bench: the make-up's walk did not reach the dress-up (${error.message})`);
        return null;
      });
  }
  await close();
  return { toMakeUp, toDressUp };
}

// Runs every figure and returns them as results.json rows, with lines for the console.
async function measureNetwork({ browser, root, site: siteFolder, demoScript }) {
  const site = JSON.parse(fs.readFileSync(path.join(siteFolder, "site.json"), "utf8"));
  const demo = demoScript && fs.existsSync(demoScript) ? fs.readFileSync(demoScript, "utf8") : "";
  const server = await serveWithProjectServer(root, siteFolder);
  const runs = { "4G": [], "slow 3G": [], play: [], second: [], change: [] };
  try {
    for (let i = 0; i < LOADS; i++) {
      for (const profile of Object.keys(PROFILES)) {
        runs[profile].push(await freshLoad(browser, server, profile));
      }
      runs.play.push(await playToMakeUp(browser, server, site));
      runs.second.push(await secondVisit(browser, server, site));
      runs.change.push(await sceneChanges(browser, server, site, demo));
    }
  } finally {
    server.close();
  }
  const of = (list, key) => median(list.map((r) => r[key]));
  const kb = (bytes) => bytes / 1024;
  const biggest = runs.second.map((r) => r.biggest).reduce((a, b) => (b.bytes > a.bytes ? b : a));
  const dressUps = runs.change.map((r) => r.toDressUp).filter((v) => v !== null);
  const figures = [
    { name: "first title frame in the browser, 4G", value: of(runs["4G"], "frame"), unit: "ms",
      goal: 1500 },
    { name: "first title frame in the browser, slow 3G", value: of(runs["slow 3G"], "frame"),
      unit: "ms", goal: 5000 },
    { name: "a touch on play to the make-up in the browser, 4G", value: of(runs.play, "toMakeUp"),
      unit: "ms", goal: 2500 },
    { name: "bytes over the wire before the first title frame", value: kb(of(runs["4G"], "bytes")),
      unit: "KB", goal: 800 },
    { name: "bytes over the wire for title, make-up, dress-up and showcase",
      value: kb(of(runs.play, "trip")), unit: "KB", goal: 2.5 * 1024 },
    { name: "second visit's first title frame in the browser, 4G", value: of(runs.second, "frame"),
      unit: "ms", goal: 500 },
    { name: "second visit's biggest file from the network", value: kb(biggest.bytes), unit: "KB",
      comparedWith: biggest.name, goal: kb(BIG_FILE) },
    { name: "longest main-thread task, title to make-up, CPU slowed 4x",
      value: of(runs.change, "toMakeUp"), unit: "ms", goal: 150 },
  ];
  if (dressUps.length) {
    figures.push({ name: "longest main-thread task, make-up to dress-up, CPU slowed 4x",
      value: median(dressUps), unit: "ms", goal: 150 });
  }
  return figures;
}

module.exports = { measureNetwork };
