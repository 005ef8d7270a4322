// The browser beside the desktop, in one run: the site on a phone's networks (bench/web/network.cjs:
// first title frame on 4G and slow 3G, play to the make-up, bytes, a second visit, the longest
// task of a scene change), the site's size gzipped, and the busiest dress-up frame in the browser
// beside the native frame_bench's (the same scene and load, bench/support/busy_dressup). Closes
// with a table against the goals.
//   node bench/web_bench.cjs   (scripts/bench.sh runs it; NODE_PATH holds playwright-core)
"use strict";

const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

const root = path.resolve(__dirname, "..");
const WEB = process.env.MAKEOVER_WEB || path.join(root, "build/web");
const FRAME_BENCH = process.env.MAKEOVER_FRAME_BENCH ||
  path.join(root, "build/default/bench/frame_bench");
const RESULTS = process.env.MAKEOVER_BENCH_RESULTS ||
  path.join(root, "build/default/bench/results.json");
process.env.MAKEOVER_SITE = path.join(WEB, "site");
const { launchBrowser, serveSite } = require("../tests/web/support.cjs");
const { measureNetwork } = require("./web/network.cjs");
const { measureEngines, report: reportEngines } = require("./web/engines.cjs");
const DEMO_SCRIPT = process.env.MAKEOVER_DEMO_SCRIPT ||
  path.join(root, "build/default/tests/web/demo.txt");

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

function siteSizes() {
  const site = path.join(WEB, "site");
  const sizes = { program: 0, assets: 0, files: {} };
  for (const name of fs.readdirSync(site).filter((n) => !/\.(br|gz)$/.test(n))) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    sizes.files[name] = { bytes: bytes.length, gzipped };
    // The icons are the home screen's, not the program's.
    if (name.endsWith(".pack")) sizes.assets += gzipped;
    else if (!name.endsWith(".png")) sizes.program += gzipped;
  }
  return sizes;
}

async function browserFrame(browser, server) {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  await page.goto(server.url + "bench/bench.html");
  const figures = await page.evaluate(() => window.benchResult);
  await context.close();
  if (!figures || figures.error) throw new Error(`the browser's frame bench: ${JSON.stringify(figures)}`);
  return figures;
}

function nativeFrame() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-bench-"));
  const out = path.join(folder, "frame.json");
  // This run's own figures stay in its folder, not over frame_bench's whole run in results.json.
  const run = spawnSync(FRAME_BENCH, ["--benchmark_filter=^BM_DressupBusiestFrame(/|$)",
    `--benchmark_out=${out}`, "--benchmark_out_format=json"], {
    encoding: "utf8", env: { ...process.env, MAKEOVER_BENCH_RESULTS: path.join(folder, "results.json") },
  });
  if (run.status !== 0) throw new Error(`${FRAME_BENCH} failed:\n${run.stdout}${run.stderr}`);
  const result = JSON.parse(fs.readFileSync(out, "utf8")).benchmarks[0];
  fs.rmSync(folder, { recursive: true, force: true });
  return { mean_ms: result.real_time, bursts: result.bursts, particles: result.particles };
}

// Merges the figures into results.json as the native programs do: a figure of the same name is
// replaced, the others stay; a file that is not such an array is started afresh.
function writeResults(figures) {
  let all = [];
  try {
    const old = JSON.parse(fs.readFileSync(RESULTS, "utf8"));
    if (Array.isArray(old)) all = old;
  } catch {
    // no file yet, or not ours: start afresh
  }
  const names = new Set(figures.map((f) => f.name));
  all = all.filter((f) => !names.has(f.name)).concat(figures.map((f) => ({
    name: f.name, value: f.value, unit: f.unit, compared_with: f.comparedWith ?? null,
    comparison_value: f.comparisonValue ?? null, goal: f.goal ?? null,
    meets: f.goal === undefined ? null : f.value <= f.goal,
  })));
  const temporary = `${RESULTS}.${process.pid}.tmp`;
  fs.mkdirSync(path.dirname(RESULTS), { recursive: true });
  fs.writeFileSync(temporary, JSON.stringify(all, null, 2) + "\n");
  fs.renameSync(temporary, RESULTS);
}

async function main() {
  const sizes = siteSizes();
  const server = await serveSite(WEB);
  const browser = await launchBrowser();
  let network, web;
  try {
    network = await measureNetwork({ browser, root, site: path.join(WEB, "site"),
      demoScript: DEMO_SCRIPT });
    web = await browserFrame(browser, server);
  } finally {
    await browser.close();
    server.close();
  }
  const native = nativeFrame();
  const engines = reportEngines(await measureEngines(() => serveSite(WEB)));

  console.log("site, gzipped (level 9):");
  for (const [name, size] of Object.entries(sizes.files)) {
    console.log(`  ${name.padEnd(14)} ${kb(size.bytes).padStart(8)} -> ${kb(size.gzipped)}`);
  }
  console.log("the busiest dress-up frame (update and draw until the GL driver is done):");
  console.log(`  browser: mean ${web.mean_ms.toFixed(2)} ms, median ${web.median_ms.toFixed(2)}, ` +
    `95% ${web.p95_ms.toFixed(2)} (${web.frames} frames, ${web.bursts.toFixed(0)} bursts, ` +
    `${web.particles.toFixed(0)} particles)`);
  console.log(`           of which the game's part, until its drawing is handed to WebGL: ` +
    `${web.game_ms.toFixed(2)} ms; the rest is the browser drawing it`);
  console.log(`  native:  mean ${native.mean_ms.toFixed(2)} ms (${native.bursts.toFixed(0)} bursts, ` +
    `${native.particles.toFixed(0)} particles)`);

  const ratio = web.mean_ms / native.mean_ms;
  const figures = [
    ...network,
    ...engines,
    { name: "the browser's program gzipped", value: sizes.program / 1024, unit: "KB",
      goal: 1536 },
    { name: "the browser's pictures and sounds gzipped", value: sizes.assets / 1024, unit: "KB" },
    { name: "busiest dress-up frame in the browser", value: web.mean_ms, unit: "ms",
      comparedWith: "the native headless program's busiest dress-up frame",
      comparisonValue: native.mean_ms, goal: 2 * native.mean_ms },
    { name: "busiest dress-up frame in the browser, the game's part", value: web.game_ms,
      unit: "ms", comparedWith: "the whole frame in the browser", comparisonValue: web.mean_ms },
  ];
  console.log(`\n${"figure".padEnd(66)}${"value".padEnd(12)}${"goal".padEnd(12)}within`);
  for (const f of figures) {
    const value = `${f.value.toFixed(0)} ${f.unit}`;
    const goal = f.goal === undefined ? "" : `<= ${f.goal.toFixed(0)} ${f.unit}`;
    const within = f.goal === undefined ? "" : (f.value <= f.goal ? "yes" : "NO");
    console.log(`${f.name.padEnd(66)}${value.padEnd(12)}${goal.padEnd(12)}${within}`);
  }
  writeResults(figures);
  console.log(`figures: ${RESULTS}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
