// The few of playwright's locator calls the tests use, for the engines driven without it: a chain
// of CSS selectors, each optionally narrowed to elements whose text holds a string, found afresh
// in the page at every call. `page` gives evaluate(fn, arg) and clickAt(x, y) in CSS pixels.
"use strict";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page: the elements the chain names, and what `what` asks of the first of them.
function inPage({ chain, what, value }) {
  let found = [document];
  for (const [selector, text] of chain) {
    const next = [];
    for (const root of found) {
      for (const element of root.querySelectorAll(selector)) {
        if ((text === null || (element.textContent || "").includes(text)) &&
          !next.includes(element)) next.push(element);
      }
    }
    found = next;
  }
  const element = found[0];
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  const visible = (e) => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden";
  };
  switch (what) {
    case "count": return found.length;
    case "visible": return !!element && visible(element);
    case "text": return element ? element.textContent : null;
    case "box": return element ? box(element) : null;
    case "point": {
      // As playwright clicks: once the element is shown and nothing covers its centre.
      if (!element || !visible(element)) return null;
      element.scrollIntoView({ block: "center", inline: "center" });
      const r = box(element);
      const point = { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      const hit = document.elementFromPoint(point.x, point.y);
      return hit && (hit === element || element.contains(hit)) ? point : null;
    }
    case "fill":
      if (!element || !visible(element) || element.disabled) return false;
      element.focus();
      element.value = value;
      element.dispatchEvent(new Event("input", { bubbles: true }));
      element.dispatchEvent(new Event("change", { bubbles: true }));
      return true;
    default: return null;
  }
}

class Locator {
  constructor(page, chain) {
    this.page = page;
    this.chain = chain;
  }

  locator(selector, { hasText = null } = {}) {
    return new Locator(this.page, [...this.chain, [selector, hasText]]);
  }

  ask(what, value) {
    return this.page.evaluate(inPage, { chain: this.chain, what, value });
  }

  async first(what, value) {
    for (const end = Date.now() + 30000; ;) {
      const answer = await this.ask(what, value);
      if (answer) return answer;
      if (Date.now() > end) throw new Error(`no element ${JSON.stringify(this.chain)}`);
      await sleep(100);
    }
  }

  count() { return this.ask("count"); }
  isVisible() { return this.ask("visible"); }
  textContent() { return this.ask("text"); }
  boundingBox() { return this.ask("box"); }

  async click() {
    await this.waitFor({ state: "visible" });
    const { x, y } = await this.first("point");
    await this.page.clickAt(x, y);
  }

  async fill(text) {
    await this.first("fill", String(text));
  }

  async waitFor({ state = "visible", timeout = 30000 } = {}) {
    for (const end = Date.now() + timeout; ;) {
      if ((await this.isVisible()) === (state === "visible")) return;
      if (Date.now() > end) throw new Error(`${JSON.stringify(this.chain)} not ${state}`);
      await sleep(100);
    }
  }

  // fn(element, arg) on the first element, as playwright's locator.evaluate (sent as source, so
  // the page evaluates nothing of its own).
  evaluate(fn, arg) {
    const chain = JSON.stringify(this.chain);
    return this.page.evaluate(`(() => {
      let found = [document];
      for (const [selector, text] of ${chain}) {
        found = found.flatMap((root) => [...root.querySelectorAll(selector)])
          .filter((e) => text === null || (e.textContent || "").includes(text));
      }
      return (${fn.toString()})(found[0], ${JSON.stringify(arg === undefined ? null : arg)});
    })()`);
  }
}

// Resolves once fn(arg) is truthy in the page, polled every 100 ms, as playwright's
// waitForFunction: the value itself decides, so a promise counts as there at once.
async function waitForFunction(page, fn, arg, { timeout = 30000 } = {}) {
  const source = `!!((${fn.toString()})(${JSON.stringify(arg === undefined ? null : arg)}))`;
  for (const end = Date.now() + timeout; ;) {
    if (await page.evaluate(source)) return;
    if (Date.now() > end) throw new Error(`waitForFunction: not true after ${timeout} ms`);
    await sleep(100);
  }
}

const locate = (page, selector, options) => new Locator(page, []).locator(selector, options);

// What playwright calls a console message's kind ("warning", not "warn").
const consoleType = (type) => (type === "warn" ? "warning" : type);

module.exports = { locate, consoleType, sleep, waitForFunction };
