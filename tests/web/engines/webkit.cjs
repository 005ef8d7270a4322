// WebKitGTK through its WebDriver (Debian's webkit2gtk-driver), plain W3C WebDriver over HTTP from
// node's own fetch, in a window on the run's own Xvfb display. Its sessions are private and it
// has no way to run a script before the page's own, so the test server puts one first in every
// page (page_scripts.cjs): it keeps the page's console, errors, downloads and calls back to the
// test for the driver to collect. Wrapped in the part of playwright's page the tests use.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const { consoleType, locate, sleep, waitForFunction } = require("./locator.cjs");
const { BLANK, register } = require("./page_scripts.cjs");

const DRIVER = process.env.MAKEOVER_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
const KEYS = { Escape: "\uE00C", Backspace: "\uE003", Enter: "\uE007", Tab: "\uE004" };

// Classic script, first in <head>: what the page says and does, kept until the driver asks.
function capture() {
  const seen = { console: [], errors: [], calls: [] };
  for (const type of ["log", "debug", "info", "warn", "error"]) {
    const original = console[type];
    console[type] = function (...args) {
      seen.console.push({ type, text: args.map(String).join(" ") });
      return original.apply(this, args);
    };
  }
  addEventListener("error", (e) => seen.errors.push(e.message || String(e.error)));
  addEventListener("unhandledrejection", (e) =>
    seen.errors.push(String((e.reason && e.reason.message) || e.reason)));
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) seen.calls.push(["download", [this.download]]);
    return click.call(this);
  };
  window.makeoverTestCapture = {
    calls: seen.calls,
    drain: () => ({ console: seen.console.splice(0), errors: seen.errors.splice(0),
      calls: seen.calls.splice(0), href: location.href }),
  };
}

const DRAIN = "window.makeoverTestCapture ? window.makeoverTestCapture.drain() : null";

class Session {
  constructor(base, id) {
    this.url = `${base}/session/${id}`;
    this.queue = Promise.resolve();
  }

  // One command at a time, as the driver takes them.
  command(method, path, body) {
    const run = async () => {
      const response = await fetch(`${this.url}${path}`, {
        method,
        headers: { "content-type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const answer = await response.json();
      if (answer.value && answer.value.error) {
        throw new Error(`webkit ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
      }
      return answer.value;
    };
    const result = this.queue.then(run, run);
    this.queue = result.catch(() => {});
    return result;
  }
}

class Page {
  constructor(context, session) {
    this.contextOf = context;
    this.session = session;
    this.scripts = register();
    this.scripts.scripts.push(`(${capture})();`);
    this.exposed = new Map([["download", (name) => this.emit("download",
      { suggestedFilename: () => name })]]);
    this.listeners = { console: [], pageerror: [], download: [] };
    this.href = "about:blank";
    this.origin = null;
    this.closed = false;
    this.fingerDown = false;
    this.keyboard = { press: (key) => this.press(key) };
  }

  emit(event, value) {
    const listeners = event === "console" ? [...this.listeners.console,
      ...this.contextOf.consoleListeners] : this.listeners[event];
    listeners.forEach((listener) => listener(value));
  }

  // What the page kept since the last time, to the listeners and exposed functions.
  deliver(log) {
    if (!log) return;
    this.href = log.href;
    for (const m of log.console) {
      this.emit("console", { type: () => consoleType(m.type), text: () => m.text });
    }
    for (const message of log.errors) this.emit("pageerror", new Error(message));
    for (const [name, args] of log.calls) {
      const fn = this.exposed.get(name);
      if (fn) fn(...args);
    }
  }

  // The page's log is collected every 200 ms while the test waits, and after every command.
  poll() {
    if (this.polling) return;
    this.polling = (async () => {
      while (!this.closed) {
        await sleep(200);
        if (this.closed) break;
        try {
          this.deliver(await this.session.command("POST", "/execute/sync", { script: `return ${DRAIN};`, args: [] }));
        } catch {
          // A page between two documents has nothing to say yet.
        }
      }
    })();
  }

  on(event, listener) {
    if (!this.listeners[event]) throw new Error(`webkit pages give no "${event}" events here`);
    this.listeners[event].push(listener);
  }

  get touchNote() { return module.exports.touchNote; }
  context() { return this.contextOf; }
  url() { return this.href; }
  locator(selector, options) { return locate(this, selector, options); }
  waitForFunction(fn, arg, options) { return waitForFunction(this, fn, arg, options); }

  exposeFunction(name, fn) {
    this.exposed.set(name, fn);
    this.scripts.scripts.push(`window[${JSON.stringify(name)}] = (...args) => {
      window.makeoverTestCapture.calls.push([${JSON.stringify(name)}, args]); };`);
  }

  addInitScript(fn, arg) {
    const source = typeof fn === "function"
      ? `(${fn})(${JSON.stringify(arg === undefined ? null : arg)});` : fn.content || String(fn);
    this.scripts.scripts.push(`try { ${source} } catch (error) { console.error(error); }`);
  }

  async goto(url) {
    const origin = new URL(url).origin;
    if (this.origin !== origin) {
      // The server knows this session's pages by a cookie, set on its own origin first.
      await this.session.command("POST", "/url", { url: `${origin}${BLANK}` });
      await this.session.command("POST", "/cookie", {
        cookie: { name: this.scripts.cookie, value: this.scripts.id, path: "/" },
      });
      this.origin = origin;
    }
    await this.session.command("POST", "/url", { url });
    this.href = url;
    // Without its script the page reports nothing back, and waiting for it would wait for good.
    const served = await this.session.command("POST", "/execute/sync", {
      script: "return document.contentType !== 'text/html' || !!window.makeoverTestCapture;",
      args: [] });
    if (!served) {
      throw new Error(`webkit: ${url} came without the test server's script (${module.exports.lacks.otherServer})`);
    }
    this.poll();
  }

  async collect() {
    this.deliver(await this.session.command("POST", "/execute/sync", { script: `return ${DRAIN};`, args: [] }).catch(() => null));
  }

  async reload() {
    await this.collect();
    await this.session.command("POST", "/refresh", {});
  }

  async goBack() {
    await this.collect();
    await this.session.command("POST", "/back", {});
    await this.collect();
  }

  // fn(arg) in the page (or an expression's source), awaited there; the page's log comes back
  // with its value.
  async evaluate(fn, arg) {
    const source = typeof fn === "function" ? fn.toString() : `() => (${fn})`;
    const answer = await this.session.command("POST", "/execute/async", {
      script: `const done = arguments[arguments.length - 1];
        const drain = () => ${DRAIN};
        Promise.resolve().then(() => (${source})(arguments[0])).then(
          (value) => done({ value, log: drain() }),
          (error) => done({ error: String((error && error.message) || error), log: drain() }));`,
      args: [arg === undefined ? null : arg],
    });
    this.deliver(answer.log);
    if ("error" in answer) throw new Error(answer.error);
    return answer.value;
  }

  async screenshot({ path }) {
    const png = Buffer.from(await this.session.command("GET", "/screenshot"), "base64");
    if (path) fs.writeFileSync(path, png);
    return png;
  }

  press(key) {
    const value = KEYS[key] || key;
    return this.session.command("POST", "/actions", { actions: [{ type: "key", id: "keys",
      actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }] });
  }

  mouse(steps) {
    return this.session.command("POST", "/actions", { actions: [{ type: "pointer", id: "mouse",
      parameters: { pointerType: "mouse" }, actions: steps }] });
  }

  clickAt(x, y) {
    return this.mouse([{ type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y) },
      { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]);
  }

  // WebKit's WebDriver has no touch screen: one finger is the mouse's left button, which the game
  // takes as its finger. Two at once cannot be sent (tests that need them skip here).
  async touch(type, points) {
    if (points.length > 1) throw new Error("webkit: one finger only (its touches arrive as the mouse)");
    const p = points[0];
    const at = p && { type: "pointerMove", origin: "viewport", x: Math.round(p.x), y: Math.round(p.y) };
    if (type === "touchStart" && !this.fingerDown) {
      this.fingerDown = true;
      await this.mouse([at, { type: "pointerDown", button: 0 }]);
    } else if (type === "touchMove" && this.fingerDown) {
      await this.mouse([at]);
    } else if ((type === "touchEnd" || type === "touchCancel") && this.fingerDown && !p) {
      this.fingerDown = false;
      await this.mouse([{ type: "pointerUp", button: 0 }]);
    }
  }

  // The window is sized so that its page gets `width` x `height`.
  async setViewportSize({ width, height }) {
    let [w, h] = [width, height];
    for (let round = 0; round < 3; round++) {
      await this.session.command("POST", "/window/rect", { width: w, height: h });
      const inner = await this.session.command("POST", "/execute/sync", {
        script: "return [innerWidth, innerHeight];", args: [] });
      if (inner[0] === width && inner[1] === height) return;
      [w, h] = [w + width - inner[0], h + height - inner[1]];
    }
  }

  async close() {
    this.closed = true;
    await this.polling;
    this.scripts.forget();
  }
}

class Context {
  constructor(base, session, options) {
    this.base = base;
    this.session = session;
    this.options = options;
    this.consoleListeners = [];
    this.initScripts = [];
    this.page = null;
  }

  async newPage() {
    if (this.page) throw new Error("webkit: one page per context here");
    this.page = new Page(this, this.session);
    for (const script of this.initScripts) this.page.addInitScript(...script);
    await this.page.setViewportSize(this.options.viewport || { width: 1280, height: 720 });
    return this.page;
  }

  async addInitScript(fn, arg) {
    this.initScripts.push([fn, arg]);
    if (this.page) this.page.addInitScript(fn, arg);
  }

  on(event, listener) {
    if (event !== "console") throw new Error(`webkit contexts give no "${event}" events here`);
    this.consoleListeners.push(listener);
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    if (this.forget) this.forget();
    if (this.page) await this.page.close();
    await this.session.command("DELETE", "");
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One driver for the file's tests; each context is a WebDriver session, a fresh browser of its own.
async function launch() {
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  let stderr = "";
  driver.stderr.on("data", (data) => { stderr += data; });
  const base = `http://127.0.0.1:${port}`;
  for (let waited = 0; ; waited += 100) {
    try {
      const status = await (await fetch(`${base}/status`)).json();
      if (status.value && status.value.ready !== false) break;
    } catch {
      // Not listening yet.
    }
    if (waited > 10000 || driver.exitCode !== null) {
      driver.kill();
      throw new Error(`WebKitWebDriver did not start\n${stderr}`);
    }
    await sleep(100);
  }
  const contexts = new Set();
  return {
    async newContext(options = {}) {
      // The driver keeps one session at a time: a new context ends any a test left open.
      for (const context of contexts) await context.close().catch(() => {});
      // A busy machine can leave a browser's start unanswered: asked once more, then given up.
      let answer = null;
      for (let attempt = 1; !answer; attempt++) {
        try {
          const response = await fetch(`${base}/session`, {
            method: "POST",
            headers: { "content-type": "application/json" },
            body: JSON.stringify({ capabilities: { alwaysMatch: { "webkitgtk:browserOptions": {
              args: ["--automation"] } } } }),
            signal: AbortSignal.timeout(90000),
          });
          answer = await response.json();
        } catch (error) {
          if (attempt === 2) throw new Error(`webkit: no session: ${error.message}\n${stderr}`);
        }
      }
      if (!answer.value || !answer.value.sessionId) {
        throw new Error(`webkit: no session: ${JSON.stringify(answer.value)}\n${stderr}`);
      }
      const session = new Session(base, answer.value.sessionId);
      await session.command("POST", "/timeouts", { script: 600000, pageLoad: 120000 });
      const context = new Context(base, session, options);
      contexts.add(context);
      context.forget = () => contexts.delete(context);
      return context;
    },
    // Also the contexts a failed test left open: their pages stop asking, their browsers end.
    async close() {
      for (const context of contexts) await context.close().catch(() => {});
      driver.kill();
    },
  };
}

module.exports = {
  name: "webkit",
  // What the tests are told once where they touch the page.
  touchNote: "webkit: touches arrive as the mouse's left button, which the game takes as its finger",
  launch,
  lacks: {
    touch: "WebKit's WebDriver sends touches as the mouse",
    multitouch: "WebKit's WebDriver sends touches as the mouse, one pointer at a time",
    deviceScale: "WebKit's WebDriver emulates no device pixel ratio",
    cdp: "WebKit's WebDriver is plain W3C WebDriver",
    otherServer: "WebKit's WebDriver runs no script before the page's own, so only pages of the " +
      "tests' own server (support.cjs) report back",
  },
};
