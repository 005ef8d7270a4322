// The site loads in stages: the title draws before the later scenes' packs are in, a press on
// play waits for them under a picture and goes on by itself, and a fetch that keeps failing is
// tried again and then told in plain words while what is in plays on.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");

const { Finger, eventually, sleep } = require("./touch.cjs");
const { launchBrowser, openGame, serveSite, watchForErrors } = require("./support.cjs");

const PICTURES = process.env.MAKEOVER_WEB_PICTURES;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };
const PLAY = [550, 300]; // the title's play button once it has come in
const TRIES = 4; // load.js: a fetch and three more

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(() => browser.close());

// A server of its own for each test, whose `before` decides about each file it is asked for.
async function site(before, run) {
  const server = await serveSite(undefined, { before });
  const context = await browser.newContext(PHONE);
  try {
    await run(server, context);
  } finally {
    await context.close();
    server.close();
  }
}

const failWith503 = (response) => {
  response.writeHead(503, { "cache-control": "no-store" }).end();
  return true;
};

const scenes = (log) => log.filter((e) => e.type === "scene").map((e) => e.name);

test("the title draws before the make-up's pack is in; play waits for it, then goes on", async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const asked = [];
  await site(async (name) => {
    asked.push(name);
    if (name === "/makeup.pack") await held;
  }, async (server, context) => {
    const { page, errors } = await openGame(context, server.url);
    for (let i = 0; i < 50 && !asked.includes("/makeup.pack"); i++) await sleep(100);
    assert.ok(asked.includes("/makeup.pack"), `the make-up's pack is not asked for: ${asked}`);
    assert.ok(!asked.includes("/dressup.pack"), "the packs come one after another");
    assert.equal(await page.locator("#loading").isVisible(), false);

    await sleep(2500);
    await (await Finger.on(page)).tap(PLAY);
    await page.locator("#waiting").waitFor({ state: "visible" });
    await sleep(1000);
    let log = await page.evaluate(() => window.makeover.events());
    assert.deepEqual(scenes(log), ["HelloWorld"]);
    assert.ok(!log.some((e) => e.type === "transition"), "a scene was built before its pictures");
    if (PICTURES) {
      fs.mkdirSync(PICTURES, { recursive: true });
      await page.screenshot({ path: path.join(PICTURES, "load-waiting.png") });
    }

    release();
    await eventually(page, (l) => scenes(l).includes("Ozi_MakeUp"), "the make-up never came");
    assert.equal(await page.locator("#waiting").isVisible(), false);
    log = await page.evaluate(() => window.makeover.events());
    assert.equal(log.filter((e) => e.type === "transition").length, 1);
    assert.deepEqual(errors, []);
  });
});

test("a pack that keeps failing is fetched again, then told in words; a tap tries again", async () => {
  let failing = true;
  let tries = 0;
  await site((name, response) => {
    if (name !== "/dressup.pack") return false;
    tries += 1;
    return failing && failWith503(response);
  }, async (server, context) => {
    const { page } = await openGame(context, server.url);
    const notice = page.locator("#load-failed");
    await notice.waitFor({ state: "visible", timeout: 15000 });
    assert.equal(tries, TRIES);
    assert.match(await notice.textContent(), /could not be loaded.*connection.*Tap here to try again/);
    assert.equal(await page.locator("#message").isVisible(), false);
    if (PICTURES) {
      fs.mkdirSync(PICTURES, { recursive: true });
      await page.screenshot({ path: path.join(PICTURES, "load-failed.png") });
    }

    // The title and the make-up need nothing more: they play on.
    await sleep(1500);
    const finger = await Finger.on(page);
    await finger.tap(PLAY);
    await eventually(page, (l) => scenes(l).includes("Ozi_MakeUp"), "the make-up never came");

    failing = false;
    await notice.click();
    await notice.waitFor({ state: "hidden" });
    await eventually(page, () => tries > TRIES, "no new try after the tap");
  });
});

test("a file the title waits for that keeps failing is told in words", async () => {
  let tries = 0;
  await site((name, response) => {
    if (name !== "/game.wasm") return false;
    tries += 1;
    return failWith503(response);
  }, async (server, context) => {
    const page = await context.newPage();
    const errors = watchForErrors(page);
    await page.goto(server.url);
    const message = page.locator("#message");
    await message.waitFor({ state: "visible", timeout: 15000 });
    assert.equal(tries, TRIES);
    assert.match(await message.textContent(), /could not be loaded: the connection/);
    assert.equal(await page.locator("#loading").isVisible(), false);
    // The page says why in its console too, as an error of the page.
    assert.ok(errors.some((e) => /game\.wasm: 503/.test(e)), errors.join("\n"));
  });
});

// The program is compiled as it comes; a server that does not say it is WebAssembly (which
// streaming compilation refuses) or an answer cut short must still bring the title.
const SITE = process.env.MAKEOVER_SITE;
const PROGRAM_ANSWERS = [
  ["sent as plain bytes", () => (name, response) => {
    if (name !== "/game.wasm") return false;
    response.writeHead(200, { "content-type": "application/octet-stream" });
    fs.createReadStream(path.join(SITE, "game.wasm")).pipe(response);
    return true;
  }],
  ["cut short once", () => {
    let cut = false;
    return (name, response) => {
      if (name !== "/game.wasm" || cut) return false;
      cut = true;
      const bytes = fs.readFileSync(path.join(SITE, "game.wasm"));
      response.writeHead(200, { "content-type": "application/wasm",
        "content-length": bytes.length });
      response.write(bytes.subarray(0, bytes.length >> 1), () => response.destroy());
      return true;
    };
  }],
];

for (const [how, answer] of PROGRAM_ANSWERS) {
  test(`the program ${how} still starts the title`, async () => {
    await site(answer(), async (server, context) => {
      const { page, errors } = await openGame(context, server.url);
      await eventually(page, (l) => scenes(l).includes("HelloWorld"), "no title");
      assert.equal(await page.locator("#message").isVisible(), false);
      // The browser's own line about the cut answer is not the page's error.
      assert.deepEqual(errors.filter((e) => !/Failed to load resource/.test(e)), []);
    });
  });
}
