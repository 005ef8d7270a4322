// What the browser tests share: the built site served on a free local port, the engine of this
// run (MAKEOVER_ENGINE: chromium, firefox or webkit) started on a fresh profile, and watching a
// page for errors.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const test = require("node:test");
const { testScripts } = require("./engines/page_scripts.cjs");

const SITE = process.env.MAKEOVER_SITE;
const ENGINE = process.env.MAKEOVER_ENGINE || "chromium";
const ENGINES = ["chromium", "firefox", "webkit"];
if (!ENGINES.includes(ENGINE)) throw new Error(`MAKEOVER_ENGINE=${ENGINE}: not one of ${ENGINES}`);
const engine = require(`./engines/${ENGINE}.cjs`);

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".mp3": "audio/mpeg",
};

// Serves the site folder as a plain web server would; resolves to its address. An engine with no
// way to run a script before the page's own (WebKit's WebDriver) has its scripts put first in
// each HTML page it loads (engines/page_scripts.cjs). `before(name, response)`, when given, is
// awaited before each file is sent: a test holds a file back there, or answers itself (and
// returns true) to fail it.
function serveSite(root = SITE, { before } = {}) {
  if (!root || !fs.existsSync(root)) throw new Error(`no site at ${root}: scripts/web.sh builds it`);
  const server = http.createServer(async (request, response) => {
    if (testScripts(request, response)) return;
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (before && await before(name, response)) return;
    const file = path.join(root, path.normalize(name.endsWith("/") ? `${name}index.html` : name));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "content-type": TYPES[path.extname(file)] || "application/octet-stream",
      "cache-control": "no-store",
    });
    if (path.extname(file) === ".html") {
      response.end(testScripts.inject(request, fs.readFileSync(file, "utf8")));
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      // Closing ends the connections a browser still holds open too, so nothing keeps the run.
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => {
        server.close();
        server.closeAllConnections();
      } });
    });
  });
}

// A browser of this run's engine on a fresh profile of its own, removed when it closes;
// newContext(device) gives a context with its own storage. As on a phone, a page's sound waits
// for the person's first touch. Chromium's is playwright's own; Firefox's and WebKit's give the
// part of playwright's API these tests use (engines/).
function launchBrowser() {
  return engine.launch();
}

// What this engine cannot do, by the name a test asks for: `test(name, needs("touch"), fn)`
// skips the test in an engine without real touch events and prints why.
//   touch        touch events from a touch screen (WebKit's WebDriver sends the mouse)
//   multitouch   two fingers at once
//   deviceScale  a device pixel ratio other than the screen's
//   cdp          chromium's DevTools protocol
//   otherServer  pages served by another server than serveSite()
function needs(...features) {
  const missing = features.filter((f) => engine.lacks[f]);
  return missing.length ? { skip: `${ENGINE}: ${missing.map((f) => engine.lacks[f]).join("; ")}` }
    : {};
}

// Every console error and uncaught exception of a page, for "no error on the way".
function watchForErrors(page) {
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => errors.push(`page: ${error.message}`));
  return errors;
}

// Opens the game on a new page of `context` and resolves once its first frame is drawn; reload()
// loads it again and waits the same way. It waits without evaluating anything in the page: an
// evaluation counts as a touch to the browser, which would let sound start before the person
// touched anything.
async function openGame(context, url) {
  const page = await context.newPage();
  const errors = watchForErrors(page);
  let drawn = () => {};
  const nextFrame = () => new Promise((resolve) => { drawn = resolve; });
  await page.exposeFunction("makeoverTestFirstFrame", () => drawn());
  await page.addInitScript(() => {
    window.addEventListener("makeover-first-frame", () => window.makeoverTestFirstFrame(), true);
  });
  let frame = nextFrame();
  await page.goto(url);
  await frame;
  const reload = async () => {
    frame = nextFrame();
    await page.reload();
    await frame;
  };
  return { page, errors, reload };
}

// The site served and a browser started for the tests of one file, both stopped after them:
// `session.server.url` and `session.browser` while they run. `engines` names the engines the
// file's tests are for; in any other the file ends at once as skipped (exit 77, which ctest shows
// as such), saying so.
function siteSession({ engines = ENGINES } = {}) {
  if (!engines.includes(ENGINE)) {
    console.log(`# SKIP ${path.basename(require.main.filename)}: its tests are for ${engines.join(", ")}, not ${ENGINE}`);
    process.exit(77);
  }
  const session = { engine: ENGINE };
  test.before(async () => {
    session.server = await serveSite();
    session.browser = await launchBrowser();
  });
  test.after(async () => {
    await session.browser.close();
    session.server.close();
  });
  return session;
}

// An init script: window.soundsStarted lists the sounds the page starts ({loop, seconds, at} with
// `at` the page's clock), so a test can tell held-back sound from played sound.
function countSounds() {
  window.soundsStarted = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted.push({ loop: this.loop, seconds: this.buffer && this.buffer.duration,
      at: performance.now() });
    return start.apply(this, args);
  };
}

// The sum the parental gate asks in words, and its answer, as a grown-up works it out.
const NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
  "nine", "ten", "eleven", "twelve"];
function gateSum(text) {
  const sum = /What is (\w+) plus (\w+)\?/.exec(text || "");
  if (!sum) throw new Error(`the gate asks no sum: "${text}"`);
  return { question: sum[0], answer: NUMBER_WORDS.indexOf(sum[1]) + NUMBER_WORDS.indexOf(sum[2]) };
}

// The parental gate once it shows, and a grown-up's answer typed into it.
async function shownGate(page) {
  const dialog = page.locator("#parental-gate");
  await dialog.waitFor({ state: "visible" });
  return dialog;
}

async function answerGate(dialog, text) {
  await dialog.locator("input").fill(String(text));
  await dialog.locator("button").click();
}

module.exports = { ENGINE, serveSite, launchBrowser, needs, siteSession, watchForErrors, openGame,
  countSounds, gateSum, shownGate, answerGate };
