// The page: checks that this browser can play, fits the canvas to the window, loads the game and
// its pictures behind a progress bar, then plays (no query) or waits for a scripted run (?test).
// window.makeover is the page's interface for scripts (docs/web.md, "The test interface").
import { showGallery } from "./gallery.js";
import { createWebHost } from "./host.js";
import { fitCanvas, followTurns, launchAspect, surfacePixels } from "./layout.js";
import {
  compileProgram, fetchAll, fetchInTurn, fetchSiteList, importRetrying, logLine, siteFile,
  unpackAssets, versioned,
} from "./load.js";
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

// The bar is a picture: it fills with the bytes the title waits for and reaches its end as the
// title draws; the words are for a screen reader only.
function progress(fraction) {
  const percent = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
  loading.style.setProperty("--filled", `${percent}%`);
  loading.setAttribute("aria-valuenow", String(percent));
}

// What this browser may lack to play, in words for the person holding it.
const NO_WEBASSEMBLY = "This browser cannot run the game: it has no WebAssembly. " +
  "A current Chrome, Firefox, Safari or Edge can.";
const NO_WEBGL = "This browser cannot draw the game: WebGL is missing or switched off. " +
  "Turning on hardware acceleration in its settings, or another browser, may help.";

const hasWebAssembly = () =>
  typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";

function hasWebGl() {
  const probe = document.createElement("canvas");
  return Boolean(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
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

// Resolves once the later packs are all in.
let everyPackIn = null;

// The part of the bar the bytes fill; the rest is the program starting, until the title draws.
const BYTES_SHARE = 0.9;

async function start() {
  const forPlayer = (text) => Object.assign(new Error(text), { forPlayer: true });
  if (!hasWebAssembly()) throw forPlayer(NO_WEBASSEMBLY);
  progress(0);
  const site = await fetchSiteList();
  const packs = site.packs.map((pack) => ({ ...siteFile(site, pack.name), ...pack }));
  const [title, ...later] = packs;
  // The program's script is imported as the page's own (the page's policy runs no other); its
  // bytes count once it is in. The program itself is compiled as it comes.
  const [script, wasm] = ["game.js", "game.wasm"].map((name) => siteFile(site, name));
  const fetched = site.title.filter((n) => n !== script.name && n !== wasm.name)
    .map((n) => siteFile(site, n));
  const total = site.title.reduce((sum, name) => sum + siteFile(site, name).bytes, 0) || 1;
  let received = 0;
  let wasmIn = 0;
  let scriptIn = 0;
  const tell = () => progress(Math.min((received + wasmIn + scriptIn) / total, 1) * BYTES_SHARE);
  const compiled = compileProgram(`./${versioned(site, wasm.name)}`, {
    name: wasm.name,
    pieces: (bytes) => {
      wasmIn = bytes;
      tell();
    },
  });
  const address = `./${versioned(site, script.name)}`;
  const program = importRetrying(address, { name: script.name }).then((m) => {
    scriptIn = script.bytes;
    tell();
    return m.default;
  });
  const downloads = fetchAll(site, fetched, {
    progress: (bytes) => {
      received = bytes;
      tell();
    },
  });
  // Asked while the bytes come: a first WebGL context takes a while to make. A start from the
  // kept build has its bytes at once and has drawn here before, so it does not ask; should the
  // game then find no WebGL, it is said when the game cannot start.
  if (!navigator.serviceWorker?.controller && !hasWebGl()) throw forPlayer(NO_WEBGL);
  const [[titlePack], wasmModule, createGame] = await Promise.all([downloads, compiled, program]);

  // The later scenes' packs come in turn while the title plays; a scripted run waits for all.
  const arrivals = laterPacks(site, later);
  everyPackIn = arrivals.all;
  if (testMode) await arrivals.all;

  // A scripted run draws at the size its screen gives (768 x 1024 unless it says otherwise).
  [canvas.width, canvas.height] = testMode ? [768, 1024] : surfacePixels(launchAspect());
  refit();
  window.addEventListener("resize", refit);
  window.addEventListener("orientationchange", refit);

  let failToStart;
  const startFailed = new Promise((_, reject) => { failToStart = reject; });
  const module = await Promise.race([startFailed, createGame({
    canvas,
    // The program compiled already; only its instance is made here.
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule),
        (error) => failToStart(new Error(`the program could not start: ${error.message || error}`)));
      return {};
    },
    noInitialRun: true,
    print: logLine,
    printErr: logLine,
    preRun: [(m) => {
      unpackAssets(m.FS, titlePack, title.assets);
      arrivals.unpackInto(m);
      if (!testMode) mountDataFolder(m);
    }],
  })]);
  // The program names the photo it writes in its folder; the page takes the name from it.
  const photoFile = module.ccall("makeover_photo_file", "string", [], []);
  arrivals.tellGame(module);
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

// The packs after the title's, fetched one after another. Each is put in the game's asset folder
// as it arrives, and the game told, once it runs, which are still on their way and when each is in.
function laterPacks(site, packs) {
  let module = null;
  let told = false;
  const waiting = []; // arrived before the game's folder was there: [pack, bytes]
  const unpacked = new Set();
  const put = (pack, bytes) => {
    unpackAssets(module.FS, bytes, pack.assets);
    unpacked.add(pack.group);
    if (told) module.ccall("makeover_assets_arrived", null, ["string"], [pack.group]);
  };
  const fetching = fetchInTurn(site, packs, {
    arrived: (pack, bytes) => {
      loadFailed.hide();
      if (module) put(pack, bytes);
      else waiting.push([pack, bytes]);
    },
    failed: (pack, error) => {
      console.warn(`makeover: ${error.message}`);
      loadFailed.show(() => fetching.resume());
    },
  });
  // A scripted run waits for every pack at once; play fetches them once the title is drawn, so
  // nothing competes with what the title waits for.
  if (testMode) fetching.resume();
  else canvas.addEventListener("makeover-first-frame", () => fetching.resume(), { once: true });
  return {
    all: fetching.done,
    unpackInto(m) {
      module = m;
      for (const [pack, bytes] of waiting.splice(0)) put(pack, bytes);
    },
    tellGame(m) {
      module = m;
      for (const pack of packs) {
        if (!unpacked.has(pack.group)) {
          m.ccall("makeover_assets_expected", null, ["string"], [pack.group]);
        }
      }
      told = true;
    },
  };
}

// Said in plain words for the grown-up when a later pack could not be fetched after its retries:
// what is in plays on, and a tap tries again.
const loadFailed = (() => {
  let notice = null;
  let retry = null;
  const onTap = () => {
    const again = retry;
    hide();
    if (again) again();
  };
  function hide() {
    if (!notice) return;
    notice.removeEventListener("click", onTap);
    notice.remove();
    notice = null;
    retry = null;
  }
  function show(tryAgain) {
    retry = tryAgain;
    if (notice) return;
    notice = document.createElement("div");
    notice.id = "load-failed";
    notice.setAttribute("role", "alert");
    const text = document.createElement("p");
    text.textContent = "Part of the game could not be loaded. Check the connection; what is " +
      "here plays on. Tap here to try again.";
    notice.append(text);
    notice.addEventListener("click", onTap);
    document.body.append(notice);
  }
  return { show, hide };
})();

// While the game waits at a button for a scene's pictures, dots bounce over it: a picture for the
// child, no words.
function showWaitingWhenTheGameWaits() {
  const picture = document.createElement("div");
  picture.id = "waiting";
  picture.hidden = true;
  picture.setAttribute("aria-label", "loading the next part of the game");
  for (let i = 0; i < 3; i++) picture.append(document.createElement("span"));
  document.body.append(picture);
  window.addEventListener("makeover-assets-wait", (event) => {
    picture.hidden = !event.detail;
  });
}

// The canvas keeps the shape of its surface; only its place and size on the page change.
function refit() {
  fitCanvas(canvas, canvas.width / canvas.height);
}

showWaitingWhenTheGameWaits();
const loaded = start();
window.makeover = testMode ? testInterface(loaded) : playInterface(loaded);
watchLostPicture();
loaded.catch((error) => {
  if (error.forPlayer) {
    console.info(`makeover: ${error.message}`);
    showMessage(error.message);
  } else {
    console.error(`makeover: the game could not be loaded: ${error.message}`, error);
    showMessage(error.file
      ? "The game could not be loaded: the connection seems to be gone. Check it, then reload " +
        `the page. (${error.message})`
      : `The game could not be loaded (${error.message}). Reloading the page may help.`);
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
      progress(1);
      loading.hidden = true;
    }, { once: true });
    keepForOffline(canvas, say, everyPackIn);
    const code = module.callMain(["--out", "/play", "--data", "/data"]);
    if (code) {
      showMessage(hasWebGl() ? "The game could not start here. Reloading the page may help."
        : NO_WEBGL);
    }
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
