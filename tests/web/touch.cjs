// Real touch events on the game's canvas, at points of the game's 768 x 1024 reference frame
// (y up, x stretched to the canvas's width as the scenes stretch it), and a script's input played
// with them in real time.
"use strict";

const REFERENCE_WIDTH = 768;
const REFERENCE_HEIGHT = 1024;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the page's event log satisfies `holds` (checked every 100 ms), failing with `what`
// after `ms`: a busy machine draws the page's frames late, so what a touch does is waited for,
// not given a fixed time.
async function eventually(page, holds, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    if (holds(await page.evaluate(() => window.makeover.events()))) return;
    if (Date.now() > end) throw new Error(`${what}, after ${ms} ms`);
    await sleep(100);
  }
}

// Where a reference point is on the page, read from the canvas's box as it is now.
async function pagePoint(page, [x, y]) {
  const box = await page.locator("#canvas").boundingBox();
  return {
    x: box.x + (x / REFERENCE_WIDTH) * box.width,
    y: box.y + (1 - y / REFERENCE_HEIGHT) * box.height,
  };
}

// One finger, through the browser's own touch input (what a phone's screen sends): chromium's
// DevTools input, or the engine's own where its page has touch(type, points).
class Finger {
  static async on(page) {
    const finger = new Finger();
    finger.page = page;
    if (!page.touch) finger.cdp = await page.context().newCDPSession(page);
    if (page.touchNote && !Finger.noted) {
      Finger.noted = true;
      console.log(`# ${page.touchNote}`);
    }
    return finger;
  }

  // `type` and `points` as chromium's Input.dispatchTouchEvent: touchStart, touchMove or touchEnd,
  // with every finger that is down after it.
  async send(type, points) {
    if (this.cdp) await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    else await this.page.touch(type, points);
  }

  async down(reference, id = 0) {
    const p = await pagePoint(this.page, reference);
    await this.send("touchStart", [{ x: p.x, y: p.y, id }]);
  }

  async move(reference, id = 0) {
    const p = await pagePoint(this.page, reference);
    await this.send("touchMove", [{ x: p.x, y: p.y, id }]);
  }

  async up() {
    await this.send("touchEnd", []);
  }

  async tap(reference) {
    await this.down(reference);
    await sleep(40);
    await this.up();
  }

  async drag(from, to, seconds) {
    await this.down(from);
    const steps = Math.max(1, Math.round(seconds * 30));
    for (let i = 1; i <= steps; i++) {
      await sleep((seconds * 1000) / steps);
      const t = i / steps;
      await this.move([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    }
    await this.up();
  }
}

// Plays a script's input (docs/script.md) with real touches and real waits; shots become
// screenshots through `shot(name)` when given, dumps are left out.
async function playScript(page, text, { shot } = {}) {
  const finger = await Finger.on(page);
  for (const raw of text.split("\n")) {
    const words = raw.replace(/#.*/, "").trim().split(/\s+/).filter(Boolean);
    if (!words.length) continue;
    const n = words.slice(1).map(Number);
    switch (words[0]) {
      case "wait": await sleep(n[0] * 1000); break;
      case "tap": await finger.tap([n[0], n[1]]); break;
      case "down": await finger.down([n[0], n[1]]); break;
      case "move": await finger.move([n[0], n[1]]); break;
      case "up": await finger.up(); break;
      case "drag": await finger.drag([n[0], n[1]], [n[2], n[3]], n[4]); break;
      case "shot": if (shot) await shot(words[1]); break;
      case "quit": return;
      default: break;
    }
  }
}

module.exports = { Finger, eventually, pagePoint, playScript, sleep };
