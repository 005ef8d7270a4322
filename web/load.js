// Loading what the program needs, for the page and for the browser's benchmark page alike: the
// site's list, the big files with one count of their bytes, and the assets in place.

// site.json: the files to load with their sizes, the assets in the pack, the build's version.
export async function fetchSiteList(base = "") {
  const response = await fetch(`${base}site.json`, { cache: "no-cache" });
  if (!response.ok) throw new Error(`site.json: ${response.status} ${response.statusText}`);
  return response.json();
}

// Fetches every file of the list, telling `progress(fraction)` over all their bytes together.
export async function fetchAll(files, version, progress = () => {}, base = "") {
  const total = files.reduce((sum, file) => sum + file.bytes, 0) || 1;
  let loaded = 0;
  return Promise.all(files.map(async (file) => {
    const response = await fetch(`${base}${file.name}?v=${version}`);
    if (!response.ok) throw new Error(`${file.name}: ${response.status} ${response.statusText}`);
    const parts = [];
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      loaded += value.length;
      progress(Math.min(loaded / total, 1));
    }
    const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }));
}

// The pictures, sounds and particle files as the game reads them: /assets/NAME.
export function unpackAssets(FS, pack, entries) {
  FS.mkdir("/assets");
  let at = 0;
  for (const [name, bytes] of entries) {
    FS.writeFile(`/assets/${name}`, pack.subarray(at, at + bytes));
    at += bytes;
  }
}

// The engine's lines start with their priority: W/ and E/ are worth a warning, the rest not.
export function logLine(text) {
  if (/^[WE]\//.test(text)) console.warn(text);
  else console.log(text);
}
