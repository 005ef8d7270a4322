// The canvas on a phone and a tablet: the phone played upright whichever way the page started,
// covered by a picture and paused while it is held sideways, a tablet sideways boxed between
// bands; and the canvas's touches held back only where they can be.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");

const { sleep } = require("./touch.cjs");
const { needs, openGame, siteSession } = require("./support.cjs");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };
const SIDEWAYS_PHONE = { ...PHONE, viewport: { width: 844, height: 390 } };
const SIDEWAYS_TABLET = { ...PHONE, viewport: { width: 1024, height: 768 } };

const session = siteSession();
// Only chromium's emulation gives a page a phone's screen and pointer, which the turns read.
const aPhone = session.engine === "chromium" ? {}
  : { skip: `${session.engine}: no phone to emulate (a small touch screen that turns)` };

const lifecycle = async (page) => (await page.evaluate(() => window.makeover.events()))
  .filter((e) => e.type === "lifecycle" && (e.op === "background" || e.op === "foreground"))
  .map((e) => e.op);
const covered = (page) => page.evaluate(() => {
  const cover = document.getElementById("turn-upright");
  return !!cover && !cover.hidden && cover.getBoundingClientRect().width === window.innerWidth;
});
// The canvas's box on the page, rounded to whole CSS pixels.
const canvasBox = (page) => page.evaluate(() => {
  const box = document.getElementById("canvas").getBoundingClientRect();
  return [box.left, box.top, box.width, box.height].map(Math.round);
});
// Turns the device, as the browser tells a page: the window's size changes, then it settles.
async function turn(page, [width, height]) {
  await page.setViewportSize({ width, height });
  await sleep(500);
}

test("a phone turned sideways mid-game is covered and paused, and upright plays on", aPhone,
  async () => {
    const context = await session.browser.newContext(PHONE);
    const { page, errors } = await openGame(context, session.server.url);
    assert.deepEqual(await canvasBox(page), [0, 0, 390, 844]);
    await turn(page, [844, 390]);
    assert.equal(await covered(page), true);
    assert.deepEqual(await lifecycle(page), ["background"]);
    await turn(page, [390, 844]);
    assert.equal(await covered(page), false);
    assert.deepEqual(await lifecycle(page), ["background", "foreground"]);
    assert.deepEqual(await canvasBox(page), [0, 0, 390, 844]);
    assert.deepEqual(errors, []);
    await context.close();
  });

test("a page started sideways: a phone takes its upright shape, a tablet keeps 3:4 bands",
  aPhone, async () => {
    const cases = [
      // device, covered at first, the box then, turned upright, the box upright
      { device: SIDEWAYS_PHONE, covered: true, upright: [390, 844], box: [0, 0, 390, 844] },
      { device: SIDEWAYS_TABLET, covered: false, first: [224, 0, 576, 768], upright: [768, 1024],
        box: [0, 0, 768, 1024] },
    ];
    for (const c of cases) {
      const what = `${c.device.viewport.width} x ${c.device.viewport.height}`;
      const context = await session.browser.newContext(c.device);
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      await page.goto(session.server.url);
      await page.waitForFunction(() => window.makeover.events().length > 0);
      await sleep(500);
      assert.equal(await covered(page), c.covered, what);
      assert.deepEqual(await lifecycle(page), c.covered ? ["background"] : [], what);
      if (c.first) assert.deepEqual(await canvasBox(page), c.first, what);
      await turn(page, c.upright);
      assert.equal(await covered(page), false, what);
      assert.deepEqual(await canvasBox(page), c.box, what);
      assert.deepEqual(await lifecycle(page), c.covered ? ["background", "foreground"] : [], what);
      assert.deepEqual(errors, [], what);
      await context.close();
    }
  });

// Records each attempt to hold back a touch that cannot be, which a real touch the browser is
// already scrolling with reports as a console error (a made-up event does not).
function recordVainHoldingBack() {
  window.heldInVain = [];
  const preventDefault = TouchEvent.prototype.preventDefault;
  TouchEvent.prototype.preventDefault = function () {
    if (!this.cancelable) window.heldInVain.push(this.type);
    return preventDefault.call(this);
  };
}

test("a touch the browser cannot hold back is left alone, one it can is held back", needs("touch"),
  async () => {
    const context = await session.browser.newContext(PHONE);
    await context.addInitScript(recordVainHoldingBack);
    const { page, errors } = await openGame(context, session.server.url);
    const held = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      const touch = new Touch({ identifier: 7, target: canvas, clientX: box.left + 20,
        clientY: box.top + 20 });
      return ["touchstart", "touchmove"].flatMap((type) => [false, true].map((cancelable) => {
        const event = new TouchEvent(type, { cancelable, bubbles: true, view: window,
          touches: [touch], targetTouches: [touch], changedTouches: [touch] });
        canvas.dispatchEvent(event);
        return event.defaultPrevented;
      }));
    });
    assert.deepEqual(held, [false, true, false, true]);
    assert.deepEqual(await page.evaluate(() => window.heldInVain), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
