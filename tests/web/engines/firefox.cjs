// Debian's firefox-esr through puppeteer-core over WebDriver BiDi, in a window on the run's own
// Xvfb display (its WebGL wants one), wrapped in the part of playwright's page the tests use.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");
const { consoleType, locate, waitForFunction } = require("./locator.cjs");

const FIREFOX = process.env.MAKEOVER_FIREFOX || "/usr/bin/firefox-esr";

// A download becomes an event the test sees; the file itself lands in the run's own folder.
function reportDownloads() {
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download && window.makeoverTestDownload) window.makeoverTestDownload(this.download);
    return click.call(this);
  };
}

class Page {
  constructor(context, page) {
    this.contextOf = context;
    this.page = page;
    this.listeners = { console: [], pageerror: [], download: [] };
    this.touches = new Map(); // finger id -> puppeteer's touch handle
    this.keyboard = page.keyboard;
    page.on("console", (message) => {
      const seen = { type: () => consoleType(message.type()), text: () => message.text() };
      for (const listener of [...this.listeners.console, ...context.consoleListeners]) {
        listener(seen);
      }
    });
    page.on("pageerror", (error) => this.listeners.pageerror.forEach((l) => l(error)));
  }

  async prepare(options) {
    const { viewport = { width: 1280, height: 720 }, deviceScaleFactor = 1, hasTouch = false,
      isMobile = false } = options;
    await this.page.setViewport({ ...viewport, deviceScaleFactor, hasTouch, isMobile });
    await this.page.exposeFunction("makeoverTestDownload", (name) => {
      this.listeners.download.forEach((l) => l({ suggestedFilename: () => name }));
    });
    await this.page.evaluateOnNewDocument(reportDownloads);
    for (const [fn, arg] of this.contextOf.initScripts) await this.addInitScript(fn, arg);
  }

  on(event, listener) {
    if (!this.listeners[event]) throw new Error(`firefox pages give no "${event}" events here`);
    this.listeners[event].push(listener);
  }

  context() { return this.contextOf; }
  url() { return this.page.url(); }
  exposeFunction(name, fn) { return this.page.exposeFunction(name, fn); }
  addInitScript(fn, arg) { return this.page.evaluateOnNewDocument(fn, arg); }
  goto(url) { return this.page.goto(url, { waitUntil: "load" }); }
  reload() { return this.page.reload({ waitUntil: "load" }); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  locator(selector, options) { return locate(this, selector, options); }
  screenshot(options) { return this.page.screenshot(options); }
  clickAt(x, y) { return this.page.mouse.click(x, y); }
  close() { return this.page.close(); }

  waitForFunction(fn, arg, options) { return waitForFunction(this, fn, arg, options); }

  async goBack() {
    // The page's own step of history changes no document: there is no load to wait for.
    await this.page.goBack({ timeout: 2000 }).catch(() => null);
  }

  setViewportSize({ width, height }) {
    return this.page.setViewport({ ...this.page.viewport(), width, height });
  }

  // Touch points as chromium's Input.dispatchTouchEvent takes them: all the fingers down after it.
  async touch(type, points) {
    const down = new Map(points.map((p) => [p.id || 0, p]));
    if (type === "touchEnd" || type === "touchCancel") {
      for (const [id, handle] of this.touches) {
        if (down.has(id)) continue;
        this.touches.delete(id);
        await handle.end();
      }
      return;
    }
    for (const [id, p] of down) {
      const handle = this.touches.get(id);
      if (!handle) {
        this.touches.set(id, await this.page.touchscreen.touchStart(p.x, p.y));
      } else if (type === "touchMove") {
        await handle.move(p.x, p.y);
      }
    }
  }
}

class Context {
  constructor(browser, context, options) {
    this.browser = browser;
    this.context = context;
    this.options = options;
    this.initScripts = [];
    this.consoleListeners = [];
    this.pages = [];
  }

  async newPage() {
    const page = new Page(this, await this.context.newPage());
    await page.prepare(this.options);
    this.pages.push(page);
    return page;
  }

  async addInitScript(fn, arg) {
    this.initScripts.push([fn, arg]);
    for (const page of this.pages) await page.addInitScript(fn, arg);
  }

  on(event, listener) {
    if (event !== "console") throw new Error(`firefox contexts give no "${event}" events here`);
    this.consoleListeners.push(listener);
  }

  close() { return this.context.close(); }
}

// One firefox on a fresh profile (puppeteer's, in the temporary folder), its downloads in a
// folder of the run's own; each context is a user context with storage of its own.
async function launch() {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "makeover-downloads-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: FIREFOX,
    headless: false,
    extraPrefsFirefox: {
      "webgl.force-enabled": true,
      "browser.download.dir": downloads,
      "browser.download.folderList": 2,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
      "dom.w3c_touch_events.enabled": 1,
      // A scripted run holds the page for as long as its script plays: no slow-script stop.
      "dom.max_script_run_time": 0,
      "dom.max_chrome_script_run_time": 0,
    },
  });
  return {
    async newContext(options = {}) {
      return new Context(browser, await browser.createBrowserContext(), options);
    },
    async close() {
      await browser.close();
      fs.rmSync(downloads, { recursive: true, force: true });
    },
  };
}

module.exports = {
  name: "firefox",
  launch,
  lacks: { cdp: "firefox speaks WebDriver BiDi, not chromium's DevTools protocol" },
};
