// A browser that takes the page's WebGL away and gives it back: the game stops while it is away
// and goes on in the same scene, with the make-over as it was, drawn again; one that keeps it for
// good gets the offer to start again.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");

const { readPng } = require("./png.cjs");
const { Finger, eventually, sleep } = require("./touch.cjs");
const { openGame, siteSession } = require("./support.cjs");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };

const PICTURES = process.env.MAKEOVER_WEB_PICTURES; // where shots of the page go, to look at
const session = siteSession();
// Shots tell a picture drawn again from one lost only where a lost canvas shows nothing.
const shotsShowTheLoss = session.engine === "chromium" ? {}
  : { skip: `${session.engine}: a lost canvas keeps showing its last picture` };

// Counts the animation frames the page asks for, so a test can tell a stopped loop.
function countFramesAsked() {
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    window.framesAsked++;
    return ask(callback);
  };
}

const events = (page) => page.evaluate(() => window.makeover.events());
const sceneNames = (log) => log.filter((e) => e.type === "scene").map((e) => e.name);
const lifecycle = (log) => log.filter((e) => e.type === "lifecycle")
  .map((e) => e.op).filter((op) => op === "background" || op === "foreground");

// The canvas as the page shows it, decoded, and kept under `name` to look at.
async function canvasPixels(page, name) {
  const box = await page.locator("#canvas").boundingBox();
  const shot = await page.screenshot({ clip: box });
  if (PICTURES) {
    fs.mkdirSync(PICTURES, { recursive: true });
    fs.writeFileSync(path.join(PICTURES, `lost-picture-${name}.png`), shot);
  }
  return readPng(shot);
}

// The share of pixels whose colour differs by more than a little between two shots, over all of
// them or over a part given as fractions of the shot [left, top, right, bottom].
function changedShare(a, b, [left, top, right, bottom] = [0, 0, 1, 1]) {
  assert.equal(a.pixels.length, b.pixels.length);
  const x0 = Math.floor(left * a.width), x1 = Math.ceil(right * a.width);
  const y0 = Math.floor(top * a.height), y1 = Math.ceil(bottom * a.height);
  let changed = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * a.width + x) * a.channels;
      let off = 0;
      for (let c = 0; c < 3; c++) off = Math.max(off, Math.abs(a.pixels[i + c] - b.pixels[i + c]));
      if (off > 24) changed++;
    }
  }
  return changed / ((x1 - x0) * (y1 - y0));
}
// Where the make-up's face has its eyes on a phone's screen.
const EYES = [0.33, 0.32, 0.64, 0.44];

// The context's own switch for losing it, as a phone short of memory would.
const loseContext = (page) => page.evaluate(() => {
  const gl = document.getElementById("canvas").getContext("webgl");
  window.pictureSwitch = gl.getExtension("WEBGL_lose_context");
  window.pictureSwitch.loseContext();
});
const contextLost = (page, lost) => page.waitForFunction(
  (want) => document.getElementById("canvas").getContext("webgl").isContextLost() === want, lost);

async function intoTheMakeUp(page) {
  await sleep(3500); // the title's buttons settle
  const finger = await Finger.on(page);
  await finger.tap([550, 300]); // play
  await eventually(page, (log) => sceneNames(log).includes("Ozi_MakeUp"), "play led nowhere");
  await sleep(2000); // the fade is over
  // The eyes' panel, and its item put on the face.
  await finger.tap([384, 70]);
  await sleep(400);
  await finger.tap([710, 520]);
  await sleep(2000);
  return finger;
}

test("a lost picture comes back in the make-up with its choices, the loop stopped meanwhile",
  shotsShowTheLoss, async () => {
    const context = await session.browser.newContext(PHONE);
    await context.addInitScript(countFramesAsked);
    const { page, errors } = await openGame(context, session.server.url);
    await intoTheMakeUp(page);
    const before = await canvasPixels(page, "before");
    const chosen = (await events(page)).length;

    await loseContext(page);
    await contextLost(page, true);
    await sleep(300);
    const asked = await page.evaluate(() => window.framesAsked);
    await sleep(1000);
    assert.equal(await page.evaluate(() => window.framesAsked), asked,
      "the game asked for frames while its picture was away");
    assert.deepEqual(lifecycle(await events(page)), ["background"]);
    // Away, the canvas shows none of the game: the shots below are worth comparing.
    assert.ok(changedShare(before, await canvasPixels(page, "away")) > 0.5);

    await page.evaluate(() => window.pictureSwitch.restoreContext());
    await contextLost(page, false);
    await eventually(page, (log) => lifecycle(log).includes("foreground"),
      "the game did not come back");
    await sleep(1500);
    assert.ok(await page.evaluate(() => window.framesAsked) > asked + 10, "no frames since");
    // The character blinks now and then: the closest of a few shots is the one to judge.
    let share = 1, eyes = 1;
    for (let shot = 0; shot < 3 && (share >= 0.01 || eyes >= 0.02); shot++) {
      if (shot) await sleep(400);
      const after = await canvasPixels(page, "given-back");
      share = Math.min(share, changedShare(before, after));
      eyes = Math.min(eyes, changedShare(before, after, EYES));
    }
    assert.ok(share < 0.01, `${(share * 100).toFixed(1)}% of the make-up changed`);
    assert.ok(eyes < 0.02, `${(eyes * 100).toFixed(1)}% of the chosen eyes changed`);

    const log = await events(page);
    assert.deepEqual(sceneNames(log), ["HelloWorld", "Ozi_MakeUp"]);
    assert.deepEqual(lifecycle(log), ["background", "foreground"]);
    // The music paused while the picture was away, and goes on with it.
    assert.deepEqual(log.slice(chosen).filter((e) => e.type === "music").map((e) => e.op),
      ["pause", "resume"]);
    assert.equal(log.slice(chosen).filter((e) => e.type === "touch").length, 0);
    assert.equal(await page.locator("#message").isVisible(), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

test("a picture the browser keeps for good is told, and a tap starts again", async () => {
  const context = await session.browser.newContext(PHONE);
  const { page, errors } = await openGame(context, session.server.url);
  await sleep(1000);
  await loseContext(page);
  await contextLost(page, true);
  await sleep(1500);
  assert.equal(await page.locator("#message").isVisible(), false, "told before its time");
  const message = page.locator("#message");
  await message.waitFor({ state: "visible", timeout: 10000 });
  assert.match(await message.textContent(), /has not given it back.*start again/);
  await page.evaluate(() => { window.beforeTheTap = true; });
  await message.click();
  // A new page: nothing of the old one's is left, and its title plays.
  await page.waitForFunction(() => !window.beforeTheTap && window.makeover &&
    window.makeover.events().some((e) => e.type === "scene" && e.name === "HelloWorld"),
  undefined, { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
});
