// What the browser tests share: the built site served on a free local port, Debian's chromium
// started headless with software WebGL on a fresh profile, and watching a page for errors.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const test = require("node:test");
const { chromium } = require("playwright-core");

const SITE = process.env.MAKEOVER_SITE;
const CHROMIUM = process.env.MAKEOVER_CHROMIUM || "/usr/bin/chromium";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".mp3": "audio/mpeg",
};

// Serves the site folder as a plain web server would; resolves to its address.
function serveSite(root = SITE) {
  if (!root || !fs.existsSync(root)) throw new Error(`no site at ${root}: scripts/web.sh builds it`);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, path.normalize(name.endsWith("/") ? `${name}index.html` : name));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "content-type": TYPES[path.extname(file)] || "application/octet-stream",
      "cache-control": "no-store",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// The flags that keep a headless chromium off the network (the machine has none) and on a
// software GL that offers WebGL 1.
function chromiumArgs() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// A browser on a fresh profile of its own (playwright makes it in a temporary folder and removes
// it when the browser closes); newContext(device) gives a context with its own storage. As on a
// phone, a page's sound waits for the person's first touch.
function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: chromiumArgs() });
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
// `session.server.url` and `session.browser` while they run.
function siteSession() {
  const session = {};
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

// The sum the parental gate asks in words, and its answer, as a grown-up works it out.
const NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
  "nine", "ten", "eleven", "twelve"];
function gateSum(text) {
  const sum = /What is (\w+) plus (\w+)\?/.exec(text || "");
  if (!sum) throw new Error(`the gate asks no sum: "${text}"`);
  return { question: sum[0], answer: NUMBER_WORDS.indexOf(sum[1]) + NUMBER_WORDS.indexOf(sum[2]) };
}

module.exports = { serveSite, launchBrowser, siteSession, watchForErrors, openGame, gateSum };
