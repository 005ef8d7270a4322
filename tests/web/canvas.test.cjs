// The canvas on a phone: its touches held back only where they can be.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");

const { openGame, siteSession } = require("./support.cjs");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };

const session = siteSession();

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

test("a touch the browser cannot hold back is left alone, one it can is held back", async () => {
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
