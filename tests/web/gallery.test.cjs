// The gallery keeps each photo the game saves, under a name of its own even when two come in the
// same second; a browser that stores no Blob (WebKit's private sessions) keeps them all the same;
// photos kept by earlier versions still show; a browser that keeps none says so once, and the
// download still comes.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");

const { openGame, siteSession } = require("./support.cjs");

const session = siteSession();

const PHONE = { viewport: { width: 390, height: 844 }, acceptDownloads: true };
// A 1x1 PNG, the picture the game "wrote".
const PICTURE = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==";

// The page's own host, saving the picture `count` times at 12:50:37 on 3 January 2027: what the
// game's camera does, without playing to it.
function savePhotos(page, count) {
  return page.evaluate(async ({ picture, count: n }) => {
    const RealDate = Date;
    window.Date = class extends RealDate {
      constructor(...args) {
        if (args.length) super(...args);
        else super(2027, 0, 3, 12, 50, 37);
      }
    };
    const { createWebHost } = await import(new URL("host.js", location.href).href);
    const bytes = Uint8Array.from(atob(picture), (c) => c.charCodeAt(0));
    const host = createWebHost({ readPhoto: () => bytes, report() {}, say() {}, interactive: true });
    for (let i = 0; i < n; i++) host.call("SaveImageAndroidJNI", "(Z)V", [true]);
    window.Date = RealDate;
  }, { picture: PICTURE, count });
}

const shownPhotos = (page) => page.evaluate(() =>
  [...document.querySelectorAll("#gallery img")].map((img) => img.alt).sort());

async function until(what, holds) {
  for (const end = Date.now() + 15000; ;) {
    const value = await what();
    if (holds(value)) return value;
    if (Date.now() > end) throw new Error(`still ${JSON.stringify(value)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// As a private session in WebKit does: a value holding a Blob is refused.
function refuseBlobs() {
  const add = IDBObjectStore.prototype.add;
  IDBObjectStore.prototype.add = function (value, ...rest) {
    if (value && Object.values(value).some((v) => v instanceof Blob)) {
      throw new DOMException("Error preparing Blob/File data to be stored in object store",
        "UnknownError");
    }
    return add.call(this, value, ...rest);
  };
}

test("photos of one second get names of their own, kept where Blobs are not", async () => {
  const context = await session.browser.newContext(PHONE);
  await context.addInitScript(refuseBlobs);
  const { page, errors, reload } = await openGame(context, session.server.url);
  const downloads = [];
  page.on("download", (d) => downloads.push(d.suggestedFilename()));

  await savePhotos(page, 2);
  const two = ["makeover-20270103-125037-2.png", "makeover-20270103-125037.png"];
  assert.deepEqual(await until(() => shownPhotos(page), (names) => names.length === 2), two);
  assert.deepEqual(await until(async () => downloads.slice().sort(), (d) => d.length === 2), two);
  assert.equal(await page.locator("#photos-button").isVisible(), true);
  // Each shows its picture, read back from the bytes kept.
  assert.deepEqual(await page.evaluate(() => Promise.all([...document.querySelectorAll("#gallery img")]
    .map((img) => img.decode().then(() => img.naturalWidth)))), [1, 1]);

  // After a reload the names already in the gallery are taken too.
  await reload();
  assert.deepEqual(await until(() => shownPhotos(page), (names) => names.length === 2), two);
  await savePhotos(page, 1);
  assert.deepEqual(await until(() => shownPhotos(page), (names) => names.length === 3),
    [...two, "makeover-20270103-125037-3.png"].sort());
  assert.equal(await page.locator("#photo-notice").count(), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a photo an earlier version kept as a Blob still shows and downloads", async (t) => {
  const context = await session.browser.newContext(PHONE);
  const { page, errors, reload } = await openGame(context, session.server.url);
  const stored = await page.evaluate((picture) => new Promise((resolve) => {
    const request = indexedDB.open("makeover-photos", 1);
    request.onupgradeneeded = () =>
      request.result.createObjectStore("photos", { keyPath: "id", autoIncrement: true });
    request.onsuccess = () => {
      const bytes = Uint8Array.from(atob(picture), (c) => c.charCodeAt(0));
      const blob = new Blob([bytes], { type: "image/png" });
      try {
        const tx = request.result.transaction("photos", "readwrite");
        const add = tx.objectStore("photos").add({ name: "makeover-20260101-101010.png", blob,
          saved: 1 });
        tx.oncomplete = () => resolve("kept");
        tx.onerror = () => resolve(String(tx.error || add.error));
      } catch (error) {
        resolve(String(error));
      }
    };
    request.onerror = () => resolve(String(request.error));
  }), PICTURE);
  if (stored !== "kept") {
    t.skip(`${session.engine} keeps no Blob here, so it has no such photos: ${stored}`);
    await context.close();
    return;
  }
  await reload();
  const downloads = [];
  page.on("download", (d) => downloads.push(d.suggestedFilename()));
  assert.deepEqual(await until(() => shownPhotos(page), (names) => names.length === 1),
    ["makeover-20260101-101010.png"]);
  await page.locator("#photos-button").click();
  await page.locator("#gallery button", { hasText: "Download" }).click();
  assert.deepEqual(await until(async () => downloads, (d) => d.length === 1),
    ["makeover-20260101-101010.png"]);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a browser that keeps no photo says so once, and the download still comes", async () => {
  const context = await session.browser.newContext(PHONE);
  await context.addInitScript(() => {
    IDBObjectStore.prototype.add = () => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  const warnings = [];
  context.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  const { page, errors } = await openGame(context, session.server.url);
  const downloads = [];
  page.on("download", (d) => downloads.push(d.suggestedFilename()));

  await savePhotos(page, 2);
  await until(async () => downloads, (d) => d.length === 2);
  const notice = page.locator("#photo-notice");
  await notice.waitFor({ state: "visible" });
  assert.equal(await notice.textContent(), "This browser will not keep photos; download them.");
  await until(async () => warnings.filter((w) => w.startsWith("photos:")), (w) => w.length === 2);
  assert.equal(await notice.count(), 1);
  // A tap puts it away, and the next photo that is not kept leaves it away.
  await notice.click();
  await notice.waitFor({ state: "hidden" });
  await savePhotos(page, 1);
  await until(async () => warnings.filter((w) => w.startsWith("photos:")), (w) => w.length === 3);
  assert.equal(await notice.count(), 0);
  // The warning is said before the download reaches the browser; wait for the file itself.
  await until(async () => downloads, (d) => d.length === 3);
  assert.deepEqual(await shownPhotos(page), []);
  assert.equal(await page.locator("#photos-button").isVisible(), false);
  assert.deepEqual(errors, []);
  await context.close();
});
