// index.html?test runs a script as `makeover --headless --script` does: the demo's script gives
// the headless program's event log and, within a small difference, its shots; a refused script
// runs nothing; a page runs once; "none" runs without a host.
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");

const { readPng } = require("./png.cjs");
const { siteSession, watchForErrors } = require("./support.cjs");

const PROGRAM = process.env.MAKEOVER_PROGRAM;
const DEMO = fs.readFileSync(process.env.MAKEOVER_DEMO_SCRIPT, "utf8");

const session = siteSession();

// One page load, one run; the files come back as Buffers, carried out of the page as base64 (a
// driver's JSON of millions of numbers is slow, and too big for Firefox's BiDi).
async function runInPage(options) {
  const page = await (await session.browser.newContext({ viewport: { width: 800, height: 1100 } })).newPage();
  const errors = watchForErrors(page);
  await page.goto(`${session.server.url}index.html?test`);
  await page.waitForFunction(() => window.makeover && window.makeover.ready);
  await page.evaluate(() => window.makeover.ready);
  const result = await page.evaluate(async (o) => {
    const r = await window.makeover.run(o);
    const files = {};
    for (const name of Object.keys(r.files)) {
      let text = "";
      for (let at = 0; at < r.files[name].length; at += 0x8000) {
        text += String.fromCharCode(...r.files[name].subarray(at, at + 0x8000));
      }
      files[name] = btoa(text);
    }
    return { code: r.code, events: r.events, files };
  }, options);
  for (const name of Object.keys(result.files)) {
    result.files[name] = Buffer.from(result.files[name], "base64");
  }
  return { ...result, page, errors };
}

function runNative(script, seed) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-native-"));
  const scriptFile = path.join(folder, "script.txt");
  fs.writeFileSync(scriptFile, script);
  const out = path.join(folder, "out");
  const run = spawnSync(PROGRAM, ["--headless", "--script", scriptFile, "--out", out, "--data",
    path.join(folder, "data"), "--seed", String(seed)], {
    encoding: "utf8",
    env: { ...process.env, HOME: folder, XDG_DATA_HOME: folder, XDG_PICTURES_DIR: folder },
  });
  const events = fs.readFileSync(path.join(out, "events.jsonl"), "utf8").split("\n")
    .filter(Boolean).map((line) => JSON.parse(line));
  const files = {};
  for (const name of fs.readdirSync(out)) {
    if (name === "events.jsonl" || name === "pictures") continue;
    files[name] = fs.readFileSync(path.join(out, name));
  }
  fs.rmSync(folder, { recursive: true, force: true });
  return { code: run.status, events, files, stderr: run.stderr };
}

// What must match event by event: the kind, and the file, host method, scene or operation.
const essence = (e) => [e.type, e.file, e.method, e.signature, e.args, e.name, e.op, e.path, e.to]
  .filter((v) => v !== undefined).join(" ");

// Two renderers round a few edges differently; a wrong picture differs far more.
function pictureDifference(a, b) {
  assert.equal(`${a.width}x${a.height}x${a.channels}`, `${b.width}x${b.height}x${b.channels}`);
  let sum = 0, far = 0;
  for (let i = 0; i < a.pixels.length; i++) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]);
    sum += d;
    if (d > 24) far++;
  }
  return { mean: sum / a.pixels.length, far: far / a.pixels.length };
}

test("the demo's script gives the headless program's event log and shots", async () => {
  const native = runNative(DEMO, 1);
  assert.equal(native.code, 0, native.stderr);
  const web = await runInPage({ script: DEMO, seed: 1 });
  assert.equal(web.code, 0);
  assert.deepEqual(web.events.map(essence), native.events.map(essence));
  assert.deepEqual(web.events.map((e) => e.t), native.events.map((e) => e.t));
  assert.ok(web.events.some((e) => e.type === "host" && e.method === "SaveImageAndroidJNI"));

  const shots = Object.keys(native.files).filter((name) => name.endsWith(".png")).sort();
  assert.deepEqual(Object.keys(web.files).filter((n) => n.endsWith(".png")).sort(), shots);
  assert.ok(shots.length > 30);
  for (const name of shots) {
    const d = pictureDifference(readPng(native.files[name]), readPng(web.files[name]));
    assert.ok(d.mean < 1 && d.far < 0.001,
      `${name}: mean difference ${d.mean.toFixed(3)}, ${(100 * d.far).toFixed(3)}% far off`);
  }
  for (const name of Object.keys(native.files).filter((n) => n.endsWith(".json"))) {
    assert.deepEqual(JSON.parse(web.files[name].toString()),
      JSON.parse(native.files[name].toString()), name);
  }
  assert.deepEqual(web.errors, []);
});

test("a refused script runs nothing and gives 2, like the program", async () => {
  const web = await runInPage({ script: "wait 1\ntap seventy 20\n" });
  assert.equal(web.code, 2);
  assert.deepEqual(web.events, []);
  assert.deepEqual(web.files, {});
  // Once per page load: a second run on the same page is refused outright.
  await assert.rejects(web.page.evaluate(() => window.makeover.run({ script: "wait 1\n" })),
    /once per page load/);
  assert.deepEqual(web.errors, []);
});

test("the page's host reports the title's more-games button, and host none has no host", async () => {
  const script = "wait 3.5\ntap 70 70\nwait 0.5\n";
  const hosted = await runInPage({ script, screen: "390x844", seed: 3 });
  assert.equal(hosted.code, 0);
  const calls = hosted.events.filter((e) => e.type === "host");
  assert.deepEqual(calls.map((e) => [e.method, e.signature, e.args]), [["OpenMoreGame", "()V", "[]"]]);
  // No gate opens in a scripted run: it has no grown-up to answer.
  assert.equal(await hosted.page.locator("#parental-gate").evaluate((d) => d.open), false);

  const alone = await runInPage({ script, screen: "390x844", seed: 3, host: "none" });
  assert.equal(alone.code, 0);
  assert.deepEqual(alone.events.filter((e) => e.type === "host"), []);
  assert.deepEqual(alone.events.filter((e) => e.type === "scene").map((e) => e.name), ["HelloWorld"]);
  assert.deepEqual([...hosted.errors, ...alone.errors], []);
});
