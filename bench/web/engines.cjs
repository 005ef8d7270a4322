// The three browser engines side by side (chromium, firefox-esr and WebKitGTK, each driven as the
// browser tests drive it): the page's load to its first title frame, and the busiest dress-up
// frame with the game's part of it beside the whole, each frame figure a mean over the bench's
// 600 frames (Firefox's and WebKit's clocks step by a millisecond, so no single frame is read).
//   report(await measureEngines(() => serveSite(WEB)))   (bench/web_bench.cjs)
"use strict";

const path = require("node:path");

const tests = path.join(__dirname, "../../tests/web");
const { startDisplay, startSound } = require(path.join(tests, "display.cjs"));
const { openGame } = require(path.join(tests, "support.cjs"));

const ENGINES = ["chromium", "firefox", "webkit"];
const LOADS = 5; // fresh page loads an engine
const WINDOW = { viewport: { width: 768, height: 1024 } };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(engine, server) {
  const browser = await engine.launch();
  try {
    const loads = [];
    for (let i = 0; i < LOADS; i++) {
      const context = await browser.newContext(WINDOW);
      const { page } = await openGame(context, `${server.url}site/`);
      loads.push(await page.evaluate(() =>
        performance.getEntriesByName("makeover-first-frame")[0].startTime));
      await context.close();
    }
    const context = await browser.newContext(WINDOW);
    const page = await context.newPage();
    await page.goto(`${server.url}bench/bench.html`);
    const frame = await page.evaluate(() => window.benchResult);
    await context.close();
    if (!frame || frame.error) throw new Error(`the frame bench: ${JSON.stringify(frame)}`);
    return { firstFrame: median(loads), loads, frame };
  } finally {
    await browser.close();
  }
}

// One engine after another on one display and sound server of their own; an engine that cannot
// run here is reported and left out, the others still measured.
async function measureEngines(serve) {
  const display = await startDisplay();
  const sound = await startSound();
  const saved = { DISPLAY: process.env.DISPLAY, PULSE_SERVER: process.env.PULSE_SERVER };
  process.env.DISPLAY = display.display;
  process.env.PULSE_SERVER = sound.server;
  const server = await serve();
  const results = [];
  try {
    for (const name of ENGINES) {
      const started = Date.now();
      try {
        const figures = await measure(require(path.join(tests, "engines", `${name}.cjs`)), server);
        results.push({ engine: name, ...figures, seconds: (Date.now() - started) / 1000 });
      } catch (error) {
        console.error(`${name}: not measured: ${error.message}`);
      }
    }
  } finally {
    server.close();
    display.stop();
    sound.stop();
    for (const [key, value] of Object.entries(saved)) {
      if (value === undefined) delete process.env[key];
      else process.env[key] = value;
    }
  }
  return results;
}

// The engines' lines of the bench's report, and their figures for results.json.
function report(results) {
  console.log("the three engines (first title frame: median of fresh loads; frames: mean of " +
    "600, the game's part until its drawing is handed to WebGL):");
  for (const r of results) {
    console.log(`  ${r.engine.padEnd(9)} first frame ${r.firstFrame.toFixed(0).padStart(5)} ms, ` +
      `busiest frame ${r.frame.mean_ms.toFixed(2)} ms, the game's part ${r.frame.game_ms.toFixed(2)} ms`);
  }
  return results.flatMap((r) => [
    { name: `page load to the first title frame in ${r.engine}`, value: r.firstFrame, unit: "ms" },
    { name: `busiest dress-up frame in ${r.engine}`, value: r.frame.mean_ms, unit: "ms" },
    { name: `busiest dress-up frame in ${r.engine}, the game's part`, value: r.frame.game_ms,
      unit: "ms", comparedWith: `the whole frame in ${r.engine}`,
      comparisonValue: r.frame.mean_ms },
  ]);
}

module.exports = { measureEngines, report };
