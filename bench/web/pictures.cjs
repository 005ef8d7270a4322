// The pictures as the browser gets them against the PNGs the native build draws, and against the
// same palette pictures kept as PNG: the same site packed three times, each loaded fresh on a
// phone with the CPU slowed four times, the three taking turns. For each: the pack's bytes, the
// first title frame over a 4G link, and the longest main-thread task from the touch on play until
// the make-up is in (the make-up's pictures are decoded then). Median of 3.
//   node bench/web/pictures.cjs          (bench/web_bench.cjs calls measurePictures())
"use strict";

const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const root = path.resolve(__dirname, "../..");
const WEB = process.env.MAKEOVER_WEB || path.join(root, "build/web");
const NATIVE_ASSETS = process.env.MAKEOVER_NATIVE_ASSETS || path.join(root, "build/default/assets");
process.env.MAKEOVER_SITE = process.env.MAKEOVER_SITE || path.join(WEB, "site");
const { launchBrowser, serveSite } = require("../../tests/web/support.cjs");
const { Finger, eventually, sleep } = require("../../tests/web/touch.cjs");

const LOADS = 3;
const CPU_SLOWDOWN = 4;
const LINK_4G = { offline: false, latency: 60, downloadThroughput: 9e6 / 8,
  uploadThroughput: 9e6 / 8 };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A copy of the built site whose pack holds the pictures of `assets`, in a folder of its own.
function siteWith(assets, folder) {
  const site = path.join(folder, "site");
  fs.cpSync(path.join(WEB, "site"), site, { recursive: true });
  // The compressed copies are of the other pack; a server would send them in its place.
  for (const name of fs.readdirSync(site)) {
    if (/\.(br|gz)$/.test(name)) fs.rmSync(path.join(site, name));
  }
  const pack = spawnSync("python3", [path.join(root, "web/pack_site.py"), site, assets],
    { encoding: "utf8" });
  if (pack.status !== 0) throw new Error(`packing ${assets}: ${pack.stderr}`);
  const listing = JSON.parse(fs.readFileSync(path.join(site, "site.json"), "utf8"));
  const packBytes = listing.load.filter((f) => f.name !== "game.wasm")
    .reduce((sum, f) => sum + f.bytes, 0);
  return { root: folder, packBytes };
}

// A fresh phone page with the CPU slowed (and the link, when given) before anything loads.
async function openSlowed(browser, url, link) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (link) await cdp.send("Network.emulateNetworkConditions", link);
  await page.addInitScript(() => {
    window.benchLongTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchLongTasks.push([e.startTime, e.duration]);
    }).observe({ type: "longtask", buffered: true });
  });
  await page.goto(url);
  await page.waitForFunction(() =>
    performance.getEntriesByName("makeover-first-frame").length > 0, null, { timeout: 120000 });
  return { context, page, cdp };
}

async function firstFrame(browser, url) {
  const { context, page } = await openSlowed(browser, url, LINK_4G);
  const ms = await page.evaluate(() =>
    performance.getEntriesByName("makeover-first-frame")[0].startTime);
  await context.close();
  return ms;
}

async function sceneChange(browser, url) {
  const { context, page } = await openSlowed(browser, url, null);
  // The title's buttons take touches once it has arrived.
  await sleep(5000);
  const finger = await Finger.on(page);
  const from = await page.evaluate(() => performance.now());
  await finger.tap([550, 300]); // play
  await eventually(page, (log) => log.some((e) => e.type === "scene" && e.name === "Ozi_MakeUp"),
    "play led nowhere", 60000);
  await sleep(2000);
  const longest = await page.evaluate((since) => Math.max(0, ...window.benchLongTasks
    .filter(([start]) => start >= since).map(([, duration]) => duration)), from);
  await context.close();
  return longest;
}

async function measurePictures() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-pictures-"));
  const palettePng = path.join(folder, "palette-png");
  const encode = spawnSync("python3", [path.join(root, "web/encode_pictures.py"), NATIVE_ASSETS,
    palettePng, "--palette-png"], { encoding: "utf8" });
  if (encode.status !== 0) throw new Error(`encoding the palette PNGs: ${encode.stderr}`);
  const variants = [
    { name: "native PNGs", assets: NATIVE_ASSETS },
    { name: "palette PNGs", assets: palettePng },
    { name: "palette WebP (the site's)", assets: path.join(WEB, "assets") },
  ];
  const server = await serveSite(folder);
  const browser = await launchBrowser();
  try {
    for (const [i, v] of variants.entries()) {
      const site = siteWith(v.assets, path.join(folder, `site-${i}`));
      v.packBytes = site.packBytes;
      v.url = `${server.url}${path.basename(site.root)}/site/`;
      v.frames = [];
      v.changes = [];
    }
    // Turn about, so a machine that grows busier mid-run weighs on all three alike.
    for (let i = 0; i < LOADS; i++) {
      for (const v of variants) {
        v.frames.push(await firstFrame(browser, v.url));
        v.changes.push(await sceneChange(browser, v.url));
      }
    }
    for (const v of variants) {
      v.firstFrame = median(v.frames);
      v.sceneChange = median(v.changes);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return variants;
}

if (require.main === module) {
  measurePictures().then((variants) => {
    console.log(`phone 390x844 at 3x, CPU ${CPU_SLOWDOWN}x slower, ` +
      `median of ${LOADS} fresh loads:`);
    for (const v of variants) {
      const each = (values) => values.map((t) => t.toFixed(0)).join(", ");
      console.log(`  ${v.name.padEnd(26)} pack ${(v.packBytes / 1024).toFixed(0)} KB, ` +
        `first title frame on 4G ${v.firstFrame.toFixed(0)} ms (${each(v.frames)}), ` +
        `title -> make-up longest task ${v.sceneChange.toFixed(0)} ms (${each(v.changes)})`);
    }
  }).catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { measurePictures };
