// Loading what the program needs, for the page and for the browser's benchmark page alike: the
// site's list, each file fetched with its bytes counted and fetched again when the network fails,
// and the packs' assets put in place.

const TRIES = 4; // a fetch and three more
const FIRST_WAIT = 500; // ms before the first retry; each retry waits twice as long as the last

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs `attempt()` until it succeeds, up to `tries` times in all, waiting between tries a time
// that doubles; the last failure is thrown, naming the file.
async function retrying(name, { tries = TRIES, wait = FIRST_WAIT, failed = () => {},
  doing = "fetching" }, attempt) {
  for (let count = 1; ; count++) {
    try {
      return await attempt();
    } catch (error) {
      failed();
      if (count >= tries) {
        throw Object.assign(new Error(`${name}: ${error.message || error}`), { file: name });
      }
      console.info(`makeover: ${doing} ${name} failed (${error.message || error}); ` +
        `trying again (${count + 1} of ${tries})`);
      await sleep(wait * 2 ** (count - 1));
    }
  }
}

async function fetchOk(url, init) {
  const response = await fetch(url, init);
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
  return response;
}

// Reads a body to its end, with `pieces(received)` told the bytes so far; returns its chunks.
async function readBody(reader, pieces) {
  const parts = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return { parts, received };
    parts.push(value);
    received += value.length;
    pieces(received);
  }
}

// Fetches `url` whole, with `pieces(received)` told the bytes of this try so far. A failure (no
// answer, an answer that is not a success, a body cut short) is tried again after a wait that
// doubles, up to `tries` times in all; the last one's error is thrown, naming the file.
export function fetchBytes(url, { name = url, pieces = () => {}, tries, wait, init = {} } = {}) {
  return retrying(name, { tries, wait, failed: () => pieces(0) }, async () => {
    const response = await fetchOk(url, init);
    const { parts, received } = await readBody(response.body.getReader(), pieces);
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  });
}

// Fetches the program at `url` and compiles it as its bytes arrive, with `pieces(received)` told
// the bytes so far; resolves to the compiled module. Compiled from the answer itself, the browser
// may keep the compiled code under its address, so a later visit need not compile it again. A
// browser without streaming compilation, or an answer not sent as WebAssembly (which streaming
// refuses), is compiled from its bytes. Tried again as fetchBytes is.
export function compileProgram(url, { name = url, pieces = () => {}, tries, wait } = {}) {
  return retrying(name, { tries, wait, failed: () => pieces(0) }, async () => {
    const response = await fetchOk(url);
    const type = response.headers.get("content-type") || "";
    if (typeof WebAssembly.compileStreaming !== "function" || !/^application\/wasm\b/.test(type)) {
      const { parts } = await readBody(response.body.getReader(), pieces);
      return WebAssembly.compile(await new Blob(parts).arrayBuffer());
    }
    // A copy of the stream counts the bytes for the bar while the other half is compiled; it
    // stops with a failed compile, so a retry counts afresh.
    const copy = response.clone().body.getReader();
    try {
      const [compiled] = await Promise.all([WebAssembly.compileStreaming(response),
        readBody(copy, pieces)]);
      return compiled;
    } catch (error) {
      copy.cancel().catch(() => {});
      throw error;
    }
  });
}

// Imports the module at `url` (the page's own, so the page's policy lets it run), tried again as
// a fetch is; a retry asks at an address of its own, as a browser may keep a failed import.
export function importRetrying(url, { name = url, tries, wait } = {}) {
  let count = 0;
  return retrying(name, { tries, wait, doing: "importing" }, () => {
    count += 1;
    return import(count === 1 ? url : `${url}&try=${count}`);
  });
}

// site.json: every file of the site with its size and version, what the title waits for, the
// packs in the order they are fetched, and the build's version.
export async function fetchSiteList(base = "", options = {}) {
  const bytes = await fetchBytes(`${base}site.json`,
    { ...options, name: "site.json", init: { cache: "no-cache" } });
  return JSON.parse(new TextDecoder().decode(bytes));
}

// The list's entry for one file of the site.
export function siteFile(site, name) {
  const file = site.files.find((f) => f.name === name);
  if (!file) throw new Error(`site.json lists no ${name}`);
  return file;
}

// Where a file of this build is: its address carries the build's version, which a server keeps
// for good (a new build is a new address).
export const versioned = (site, name, base = "") => `${base}${name}?v=${site.version}`;

// Fetches the site's files together (the list's entries), telling `progress(bytes)` the bytes of
// all of them received so far.
export function fetchAll(site, files, { progress = () => {}, base = "", ...options } = {}) {
  const received = files.map(() => 0);
  return Promise.all(files.map((file, i) => fetchBytes(versioned(site, file.name, base), {
    ...options,
    name: file.name,
    pieces: (bytes) => {
      received[i] = bytes;
      progress(received.reduce((a, b) => a + b, 0));
    },
  })));
}

// Fetches the packs one after another in their order once `resume()` is called, each handed to
// `arrived(pack, bytes)` as it comes. The first that fails after its retries stops the rest and
// is told to `failed(pack, error)`; `resume()` then goes on from it. `done` resolves once every
// pack has arrived.
export function fetchInTurn(site, packs, { arrived, failed, base = "", ...options }) {
  let next = 0;
  let running = false;
  let finished;
  const done = new Promise((resolve) => { finished = resolve; });
  const run = async () => {
    if (running) return;
    running = true;
    while (next < packs.length) {
      const pack = packs[next];
      let bytes;
      try {
        bytes = await fetchBytes(versioned(site, pack.name, base), { ...options, name: pack.name });
      } catch (error) {
        running = false;
        failed(pack, error);
        return;
      }
      next += 1;
      arrived(pack, bytes);
    }
    running = false;
    finished();
  };
  return { done, resume: run };
}

// The pictures, sounds and particle files of one pack as the game reads them: /assets/NAME.
export function unpackAssets(FS, pack, entries) {
  if (!FS.analyzePath("/assets").exists) FS.mkdir("/assets");
  let at = 0;
  for (const [name, bytes] of entries) {
    // The file keeps its part of the pack as it is: the pack is never written to again.
    FS.writeFile(`/assets/${name}`, pack.subarray(at, at + bytes), { canOwn: true });
    at += bytes;
  }
}

// The engine's lines start with their priority letter; each goes to the console's own level, so
// the game's chatter (V/, D/) stays out of sight unless the console is asked for it.
const CONSOLE_LEVELS = { V: "debug", D: "debug", I: "info", W: "warn", E: "error" };

export function logLine(text) {
  const level = /^([VDIWE])\//.exec(text);
  console[level ? CONSOLE_LEVELS[level[1]] : "log"](text);
}
