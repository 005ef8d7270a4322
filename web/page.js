// The page: checks that this browser can play, fits the canvas to the window, loads the game and
// its pictures behind a progress bar, then plays (no query) or waits for a scripted run (?test).
// window.makeover is the page's interface for scripts (docs/web.md, "The test interface").
import { showGallery } from "./gallery.js";
import { createWebHost } from "./host.js";
import { fitCanvas, followTurns, launchAspect, surfacePixels } from "./layout.js";
import { fetchAll, fetchSiteList, logLine, unpackAssets } from "./load.js";
import { keepForOffline } from "./offline.js";

const testMode = new URLSearchParams(location.search).has("test");
const canvas = document.getElementById("canvas");
const loading = document.getElementById("loading");
const say = (text) => console.info(`web host: ${text}`);

function showMessage(text) {
  loading.hidden = true;
  const message = document.getElementById("message");
  message.querySelector("p").textContent = text;
  message.hidden = false;
}

function progress(fraction, status) {
  const percent = Math.round(fraction * 100);
  loading.querySelector(".fill").style.width = `${percent}%`;
  loading.setAttribute("aria-valuenow", String(percent));
  loading.querySelector(".status").textContent = status.replace("%", `${percent}%`);
}

// What this browser lacks to play, in words for the person holding it; null when nothing.
function missingFeature() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    return "This browser cannot run the game: it has no WebAssembly. " +
      "A current Chrome, Firefox, Safari or Edge can.";
  }
  const probe = document.createElement("canvas");
  if (!(probe.getContext("webgl") || probe.getContext("experimental-webgl"))) {
    return "This browser cannot draw the game: WebGL is missing or switched off. " +
      "Turning on hardware acceleration in its settings, or another browser, may help.";
  }
  return null;
}

// The game's own folder, kept in this browser's storage (IndexedDB) between visits.
function mountDataFolder(module) {
  const { FS, IDBFS } = module;
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  module.addRunDependency("data-folder");
  FS.syncfs(true, (error) => {
    if (error) {
      console.warn(`storage: the game's folder in this browser cannot be read (${error}); ` +
        "the game starts afresh");
    }
    module.removeRunDependency("data-folder");
  });
}

function readFile(FS, path) {
  try {
    return FS.readFile(path);
  } catch {
    return null;
  }
}

async function start() {
  const missing = missingFeature();
  if (missing) throw Object.assign(new Error(missing), { forPlayer: true });
  progress(0, "Loading the game… %");
  const site = await fetchSiteList();
  const [wasm, pack] = await fetchAll(site.load, site.version,
    (fraction) => progress(fraction, "Loading the game… %"));
  progress(1, "Starting…");
  const createGame = (await import(`./game.js?v=${site.version}`)).default;

  // A scripted run draws at the size its screen gives (768 x 1024 unless it says otherwise).
  [canvas.width, canvas.height] = testMode ? [768, 1024] : surfacePixels(launchAspect());
  refit();
  window.addEventListener("resize", refit);
  window.addEventListener("orientationchange", refit);

  const module = await createGame({
    canvas,
    wasmBinary: wasm,
    noInitialRun: true,
    print: logLine,
    printErr: logLine,
    preRun: [(m) => {
      unpackAssets(m.FS, pack, site.assets);
      if (!testMode) mountDataFolder(m);
    }],
  });
  // The program names the photo it writes in its folder; the page takes the name from it.
  const photoFile = module.ccall("makeover_photo_file", "string", [], []);
  module.webHost = createWebHost({
    photoFile,
    readPhoto: () => readFile(module.FS, `${testMode ? "/run/data" : "/data"}/${photoFile}`),
    report: (method, signature, args) =>
      module.ccall("makeover_host_report", null, ["string", "string", "string"],
        [method, signature, args]),
    say,
    interactive: !testMode,
  });
  return module;
}

// The canvas keeps the shape of its surface; only its place and size on the page change.
function refit() {
  fitCanvas(canvas, canvas.width / canvas.height);
}

const loaded = start();
window.makeover = testMode ? testInterface(loaded) : playInterface(loaded);
watchLostPicture();
loaded.catch((error) => {
  if (error.forPlayer) {
    console.info(`makeover: ${error.message}`);
    showMessage(error.message);
  } else {
    console.error(error);
    showMessage(`The game could not be loaded (${error.message}). Reloading the page may help.`);
  }
});

// A phone short of memory may take a page's WebGL away. The game holds the loss back and waits,
// and draws where it was when the browser gives it back; only a browser that keeps it for good
// (this long while the page is shown) gets the offer to start again.
const PICTURE_WAIT_MS = 5000;

function watchLostPicture() {
  let lost = false;
  let offered = false; // the message shown is the offer to start again
  let timer = 0;
  const message = document.getElementById("message");
  const offerRestart = () => {
    offered = true;
    showMessage("The browser took the game's picture away, as a busy phone sometimes does, " +
      "and has not given it back. Tap here to start again.");
  };
  const wait = () => {
    clearTimeout(timer);
    timer = lost && !offered && !document.hidden ? setTimeout(offerRestart, PICTURE_WAIT_MS) : 0;
  };
  canvas.addEventListener("webglcontextlost", () => {
    lost = true;
    wait();
  });
  canvas.addEventListener("webglcontextrestored", () => {
    lost = false;
    wait();
    if (offered) message.hidden = true;
    offered = false;
  });
  document.addEventListener("visibilitychange", wait);
  message.addEventListener("click", () => {
    if (offered) location.reload();
  });
}

// ---- playing for real: the game starts at once, window.makeover.events() is its event log

// What keeps the game off the screen, as the browser backend numbers it: a phone on its side.
const HOLD_PHONE_TURNED = 4;

function playInterface(loaded) {
  let module = null;
  let playing = false;
  let sideways = false;
  // A phone on its side is covered from the start; the game waits like one gone to the background.
  const holdWhileTurned = () => {
    if (playing) {
      module.ccall("makeover_browser_hold", null, ["number", "number"],
        [HOLD_PHONE_TURNED, sideways ? 1 : 0]);
    }
  };
  followTurns((turned) => {
    sideways = turned;
    holdWhileTurned();
  });
  loaded.then((m) => {
    module = m;
    canvas.addEventListener("makeover-first-frame", () => {
      loading.hidden = true;
    }, { once: true });
    keepForOffline(canvas, say);
    const code = module.callMain(["--out", "/play", "--data", "/data"]);
    if (code) showMessage("The game could not start here. Reloading the page may help.");
    playing = !code;
    if (sideways) holdWhileTurned();
    showGallery(say);
    document.getElementById("photos-button").addEventListener("click", () => {
      showGallery(say).then(() => document.getElementById("photos").showModal());
    });
  }).catch((error) => {
    // A failed load has said so already; a failure of the game itself is shown here.
    if (module) {
      console.error(error);
      showMessage(`The game stopped (${error.message || error}). Reloading the page may help.`);
    }
  });
  return {
    events() {
      return module ? parseEvents(readFile(module.FS, "/play/events.jsonl")) : [];
    },
  };
}

function parseEvents(bytes) {
  if (!bytes) return [];
  return new TextDecoder().decode(bytes).split("\n").filter((line) => line)
    .map((line) => JSON.parse(line));
}

// ---- ?test: nothing starts by itself; run() plays one script as `makeover --headless` would

function testInterface(loaded) {
  let ran = false;
  loaded.then(() => {
    loading.hidden = true;
  }, () => {});
  return {
    ready: loaded.then(() => undefined),
    async run({ script, screen = "768x1024", seed = 1, host = "web" } = {}) {
      if (ran) throw new Error("run() plays once per page load; load the page again for another");
      ran = true;
      const module = await loaded;
      const { FS } = module;
      if (typeof script !== "string") throw new TypeError("run() needs {script: the script's text}");
      if (host !== "web" && host !== "none") {
        console.info(`makeover: host "${host}" is not one of web, none`);
        return { code: 2, events: [], files: {} };
      }
      const size = /^(\d+)x(\d+)$/.exec(String(screen));
      if (size) {
        [canvas.width, canvas.height] = [Number(size[1]), Number(size[2])];
        refit();
      }
      for (const folder of ["/run", "/run/out", "/run/data"]) FS.mkdir(folder);
      FS.writeFile("/run/script.txt", script);
      const args = ["--headless", "--script", "/run/script.txt", "--out", "/run/out",
        "--data", "/run/data", "--screen", String(screen), "--seed", String(seed)];
      if (host === "none") args.push("--host", "none");
      const code = module.callMain(args);
      const files = {};
      for (const name of FS.readdir("/run/out")) {
        if (name === "." || name === ".." || name === "events.jsonl") continue;
        files[name] = FS.readFile(`/run/out/${name}`);
      }
      return { code, events: parseEvents(readFile(FS, "/run/out/events.jsonl")), files };
    },
  };
}
