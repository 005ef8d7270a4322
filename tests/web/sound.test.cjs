// Sound comes at the person's touch even where the browser is slow about it: a resume() the
// browser never answers is asked again at the next touch, and a slow one still plays the click of
// the touch that woke it.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");

const { Finger, sleep } = require("./touch.cjs");
const { countSounds, openGame, siteSession } = require("./support.cjs");

const session = siteSession();
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };
const SKY = [600, 900]; // nothing on the title answers there
const PLAY = [550, 300]; // the title's play button, which clicks

// The browser's first AudioContext.resume(): `ms` late, or never answered (null); the later ones
// as they are.
function slowResume(ms) {
  const resume = AudioContext.prototype.resume;
  let asked = 0;
  AudioContext.prototype.resume = function () {
    asked++;
    window.resumesAsked = asked;
    if (asked > 1) return resume.call(this);
    if (ms === null) return new Promise(() => {});
    return new Promise((resolve) => setTimeout(resolve, ms)).then(() => resume.call(this));
  };
}

const sounds = (page) => page.evaluate(() => window.soundsStarted);

async function until(page, holds, what) {
  for (const end = Date.now() + 15000; ;) {
    const now = await sounds(page);
    if (holds(now)) return now;
    if (Date.now() > end) throw new Error(`${what}: ${JSON.stringify(now)}`);
    await sleep(100);
  }
}

test("a resume the browser never answers is asked again at the next touch", async () => {
  const context = await session.browser.newContext(PHONE);
  await context.addInitScript(countSounds);
  await context.addInitScript(slowResume, null);
  const { page, errors } = await openGame(context, session.server.url);
  await sleep(3500);
  const finger = await Finger.on(page);
  await finger.tap(SKY);
  await sleep(300);
  // A second touch before the first ask has had its second waits for it.
  await finger.tap(SKY);
  await sleep(300);
  assert.deepEqual(await sounds(page), []);
  assert.equal(await page.evaluate(() => window.resumesAsked), 1);
  await sleep(1000);
  await finger.tap(SKY);
  const started = await until(page, (s) => s.some((x) => x.loop), "no music after the next touch");
  assert.equal(await page.evaluate(() => window.resumesAsked), 2);
  assert.equal(started.filter((x) => x.loop).length, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a browser slow to start sound still plays the waking touch's click", async () => {
  const context = await session.browser.newContext(PHONE);
  await context.addInitScript(countSounds);
  await context.addInitScript(slowResume, 1500);
  const { page, errors } = await openGame(context, session.server.url);
  await sleep(3500);
  const tapped = await page.evaluate(() => performance.now());
  await (await Finger.on(page)).tap(PLAY);
  // Heard once sound ran, a second and a half on, with the title's music (whose decoding may
  // take longer).
  const started = await until(page, (s) => s.some((x) => !x.loop) && s.some((x) => x.loop),
    "the click or the music was never heard");
  const click = started.find((x) => !x.loop);
  assert.ok(click.at - tapped >= 1400, `${click.at - tapped} ms`);
  assert.ok(click.seconds < 2, JSON.stringify(click));
  assert.deepEqual(errors, []);
  await context.close();
});
