// The page around the game: one portrait canvas, the largest that fits, centred and sharp on
// phones, tablets and a desktop window; a tablet refitted on a turn with touches still on target; nothing
// to scroll; a clear message where WebGL or WebAssembly is missing.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");

const { Finger, eventually, sleep } = require("./touch.cjs");
const { needs, openGame, siteSession, watchForErrors } = require("./support.cjs");

const PICTURES = process.env.MAKEOVER_WEB_PICTURES; // where shots of the page go, to look at
const TALLEST = 9 / 19.5;
const WIDEST = 3 / 4;

const DEVICES = [
  { name: "phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true },
  { name: "tablet", viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true },
  { name: "desktop", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
];

const session = siteSession();

// The canvas as laid out, and the window around it.
const layout = (page) => page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  const box = canvas.getBoundingClientRect();
  return {
    box: { x: box.x, y: box.y, width: box.width, height: box.height },
    pixels: { width: canvas.width, height: canvas.height },
    window: { width: innerWidth, height: innerHeight },
    ratio: devicePixelRatio,
    scrolls: document.documentElement.scrollHeight > innerHeight ||
      document.documentElement.scrollWidth > innerWidth,
  };
});

function assertFitted(l, what) {
  const aspect = l.box.width / l.box.height;
  assert.ok(aspect >= TALLEST - 0.005 && aspect <= WIDEST + 0.005, `${what}: aspect ${aspect}`);
  // The largest that fits: it touches two opposite edges, and is centred between the others.
  const fillsWidth = Math.abs(l.box.width - l.window.width) < 1;
  const fillsHeight = Math.abs(l.box.height - l.window.height) < 1;
  assert.ok(fillsWidth || fillsHeight, `${what}: ${JSON.stringify(l)}`);
  assert.ok(Math.abs(l.box.x - (l.window.width - l.box.width) / 2) < 1, `${what}: not centred`);
  assert.ok(Math.abs(l.box.y - (l.window.height - l.box.height) / 2) < 1, `${what}: not centred`);
  assert.equal(l.scrolls, false, `${what}: the page scrolls`);
}

for (const device of DEVICES) {
  test(`on a ${device.name} the canvas is the largest portrait box that fits, drawn sharp`,
    device.deviceScaleFactor > 1 ? needs("deviceScale") : {}, async () => {
    const { name, ...options } = device;
    const context = await session.browser.newContext(options);
    const { page, errors } = await openGame(context, session.server.url);
    await sleep(3500);
    const l = await layout(page);
    assertFitted(l, name);
    // At least as many surface pixels as the device shows there: no blur from stretching.
    assert.ok(l.pixels.width >= Math.floor(l.box.width * l.ratio) - 1, JSON.stringify(l));
    assert.ok(l.pixels.height >= Math.floor(l.box.height * l.ratio) - 1, JSON.stringify(l));
    if (PICTURES) {
      fs.mkdirSync(PICTURES, { recursive: true });
      await page.screenshot({ path: path.join(PICTURES, `page-${name}.png`) });
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// A phone held sideways is covered and paused instead (canvas.test.cjs).
test("turning a tablet refits the canvas and touches still land on the buttons", async () => {
  const { name, ...options } = DEVICES[1];
  const context = await session.browser.newContext(options);
  const { page, errors } = await openGame(context, session.server.url);
  await sleep(3500);
  const before = await layout(page);
  await page.setViewportSize({ width: 1180, height: 820 });
  await sleep(300);
  const turned = await layout(page);
  assertFitted(turned, "turned");
  // The game keeps the shape of the screen it started on; only its size on the page changes.
  assert.ok(Math.abs(turned.box.width / turned.box.height -
    before.box.width / before.box.height) < 0.01);
  assert.deepEqual(turned.pixels, before.pixels);
  if (PICTURES) await page.screenshot({ path: path.join(PICTURES, `page-${name}-turned.png`) });
  // The sound button, where it is shown now.
  await (await Finger.on(page)).tap([384, 70]);
  await eventually(page, (log) => log.some((e) => e.type === "music" && e.op === "pause"),
    "the sound button was missed");
  assert.deepEqual(errors, []);
  await context.close();
});

const WITHOUT = [
  ["WebAssembly", () => { delete window.WebAssembly; }, /no WebAssembly/],
  ["WebGL", () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  }, /WebGL is missing or switched off/],
];

for (const [missing, takeAway, said] of WITHOUT) {
  test(`a browser without ${missing} is told so, plainly`, async () => {
    const context = await session.browser.newContext(DEVICES[0]);
    await context.addInitScript(takeAway);
    const page = await context.newPage();
    const errors = watchForErrors(page);
    await page.goto(session.server.url);
    const message = page.locator("#message");
    await message.waitFor({ state: "visible" });
    assert.match(await message.textContent(), said);
    assert.equal(await page.locator("#loading").isVisible(), false);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
