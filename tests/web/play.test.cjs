// The game played for real in a phone's page: the demo's touches in real time take the title to
// the make-up, the dress-up and a photo, which is offered as a download and kept in the gallery;
// sound waits for the first touch; a reload keeps the first-run record.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");

const { Finger, eventually, pagePoint, playScript, sleep } = require("./touch.cjs");
const { countSounds, gateSum, needs, openGame: open, siteSession } = require("./support.cjs");

const DEMO = fs.readFileSync(process.env.MAKEOVER_DEMO_SCRIPT, "utf8");
const PICTURES = process.env.MAKEOVER_WEB_PICTURES; // where shots of the page go, to look at
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };

const session = siteSession();

const openGame = (context) => open(context, session.server.url);

const events = (page) => page.evaluate(() => window.makeover.events());

test("touches on a phone play title, make-up, dress-up and a photo", async () => {
  const context = await session.browser.newContext({ ...PHONE, acceptDownloads: true });
  await context.addInitScript(countSounds);
  const { page, errors } = await openGame(context);
  await sleep(1000);
  assert.deepEqual(await page.evaluate(() => window.soundsStarted), [],
    "no sound before the first touch");
  const downloads = [];
  page.on("download", (d) => downloads.push(d.suggestedFilename()));
  const chatter = []; // the console levels of the game's debug lines
  page.on("console", (m) => { if (/^D\//.test(m.text())) chatter.push(m.type()); });

  const shot = PICTURES && (async (name) => {
    fs.mkdirSync(PICTURES, { recursive: true });
    await page.screenshot({ path: path.join(PICTURES, `phone-${name}`) });
  });
  // The demo's walk, cut where the photo is taken.
  await playScript(page, DEMO.slice(0, DEMO.indexOf("tap 700 560")), { shot });
  await eventually(page, (log) => log.some((e) => e.type === "file" && e.path === "Image_Save.png"),
    "no photo was written");

  const log = await events(page);
  const scenes = log.filter((e) => e.type === "scene").map((e) => e.name);
  assert.deepEqual(scenes.slice(0, 3), ["HelloWorld", "Ozi_MakeUp", "Ozi_DressUp"]);
  const hosted = log.filter((e) => e.type === "host").map((e) => e.method);
  assert.ok(hosted.includes("SaveImageAndroidJNI"), hosted.join(", "));
  assert.ok(log.some((e) => e.type === "file" && e.path === "Image_Save.png"));
  // The title's music starts as at launch, looping, with the first touch; effects with it.
  const sounds = await page.evaluate(() => window.soundsStarted);
  assert.equal(sounds.filter((s) => s.loop).length, 1, JSON.stringify(sounds));
  assert.ok(sounds.find((s) => s.loop).seconds > 10);
  assert.ok(sounds.length > 5);

  // The game's debug lines are there for whoever asks the console for them, and only there.
  assert.ok(chatter.length > 0);
  assert.deepEqual([...new Set(chatter)], ["debug"]);

  assert.equal(downloads.length, 1);
  assert.match(downloads[0], /^makeover-\d{8}-\d{6}\.png$/);
  await page.waitForFunction(() => document.querySelectorAll("#gallery img").length === 1);

  // A parent finds the photo behind the Photos button, and only a grown-up's sum deletes it.
  await page.locator("#photos-button").click();
  await page.locator("#photos").waitFor({ state: "visible" });
  await page.locator("#gallery button", { hasText: "Delete" }).click();
  const gate = page.locator("#parental-gate");
  await gate.locator("input").fill("1");
  await gate.locator("button").click();
  await gate.locator("button").click();
  assert.equal(await page.locator("#gallery img").count(), 1);
  await page.locator("#gallery button", { hasText: "Delete" }).click();
  const { answer } = gateSum(await gate.locator("p").textContent());
  await gate.locator("input").fill(String(answer));
  await gate.locator("button").click();
  await page.waitForFunction(() => document.querySelectorAll("#gallery img").length === 0);
  assert.equal(await page.locator("#photos-button").isVisible(), false);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a second finger does nothing while the first is down", needs("multitouch"), async () => {
  const context = await session.browser.newContext(PHONE);
  const { page, errors } = await openGame(context);
  await sleep(3500);
  const finger = await Finger.on(page);
  // The first finger rests on empty sky; a second one taps the sound button meanwhile.
  await finger.send("touchStart", [{ ...(await pagePoint(page, [600, 900])), id: 1 }]);
  await finger.send("touchStart", [{ ...(await pagePoint(page, [600, 900])), id: 1 },
    { ...(await pagePoint(page, [384, 70])), id: 2 }]);
  await finger.send("touchEnd", [{ ...(await pagePoint(page, [600, 900])), id: 1 }]);
  await finger.send("touchEnd", []);
  await sleep(300);
  const touchedSound = (await events(page)).some((e) => e.type === "music" && e.op === "pause");
  assert.equal(touchedSound, false);
  // Once it has lifted, a finger on the sound button turns the sound off.
  await finger.tap([384, 70]);
  await eventually(page, (log) => log.some((e) => e.type === "music" && e.op === "pause"), "the sound button did not answer");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the back key goes home from the make-up, and on the title closes nothing", async () => {
  const context = await session.browser.newContext(PHONE);
  const { page, errors } = await openGame(context);
  await sleep(3500);
  const finger = await Finger.on(page);
  const sceneNames = (log) => log.filter((e) => e.type === "scene").map((e) => e.name);
  const scenes = async () => sceneNames(await events(page));
  await finger.tap([550, 300]); // play
  await eventually(page, (log) => sceneNames(log).length >= 2, "play led nowhere");
  assert.deepEqual(await scenes(), ["HelloWorld", "Ozi_MakeUp"]);
  // Escape is the phone's back key: the make-up goes home to a new title. The make-up takes
  // touches and keys once its own fade is over.
  await sleep(1500);
  await page.keyboard.press("Escape");
  await eventually(page, (log) => sceneNames(log).length >= 3, "the back key led nowhere");
  assert.deepEqual(await scenes(), ["HelloWorld", "Ozi_MakeUp", "HelloWorld"]);
  await sleep(1500); // the new title's buttons settle
  // On the title the browser's own back reaches the game as its back key too; the host is told
  // and nothing leaves the page.
  const address = page.url();
  await page.goBack();
  await sleep(500);
  assert.equal(page.url(), address);
  const hosted = (await events(page)).filter((e) => e.type === "host").map((e) => e.method);
  assert.deepEqual(hosted, ["BackButtonClicked"]);
  await finger.tap([384, 70]);
  await eventually(page, (log) => log.some((e) => e.type === "music" && e.op === "pause"), "the game still plays");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a reload keeps the first-run record, and a storage that fails lets play go on", async () => {
  const context = await session.browser.newContext(PHONE);
  const first = await openGame(context);
  const settings = (log) => log.filter((e) => e.type === "settings");
  assert.deepEqual(settings(await events(first.page)).map((e) => e.op), ["set", "flush"]);
  assert.equal(settings(await events(first.page))[0].key, "ONE_TIME_LOAD_KEY");
  // The record reaches the browser's storage (IndexedDB, the database of the folder /data) soon
  // after it is written.
  const stored = () => first.page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open("/data");
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(false);
      const keys = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = () => resolve(keys.result.includes("/data/settings.txt"));
      keys.onerror = () => resolve(false);
    };
    request.onerror = () => resolve(false);
  }));
  for (const end = Date.now() + 15000; !(await stored());) {
    assert.ok(Date.now() < end, "the first-run record never reached the browser's storage");
    await sleep(100);
  }
  await first.reload();
  assert.deepEqual(settings(await events(first.page)), []);
  assert.deepEqual(first.errors, []);
  await context.close();

  const broken = await session.browser.newContext(PHONE);
  await broken.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("storage is off", "SecurityError"); };
  });
  const warnings = [];
  broken.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  const { page, errors } = await openGame(broken);
  await sleep(500);
  // Both the folder that cannot be read and the record that cannot be kept say so.
  assert.ok(warnings.some((w) => w.startsWith("storage:")), warnings.join("\n"));
  assert.ok(warnings.some((w) => w.includes("W/engine: storage:")), warnings.join("\n"));
  assert.ok((await events(page)).some((e) => e.type === "scene" && e.name === "HelloWorld"));
  assert.deepEqual(errors, []);
  await broken.close();
});

// The IndexedDB record of the folder /data: which of its files the browser has kept.
const keptFiles = (page) => page.evaluate(() => new Promise((resolve) => {
  const request = indexedDB.open("/data");
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) return resolve([]);
    const keys = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
    keys.onsuccess = () => resolve(keys.result);
    keys.onerror = () => resolve([]);
  };
  request.onerror = () => resolve([]);
}));

test("a store the browser aborts for a full quota is said once, and the next write is kept",
  needs("cdp"), async () => {
    const context = await session.browser.newContext(PHONE);
    const origin = new URL(session.server.url).origin;
    // The origin's quota capped before the game's first store, from a page of the same origin.
    const blank = await context.newPage();
    await blank.goto(`${origin}/__makeover-test/blank`);
    const cdp = await context.newCDPSession(blank);
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 20000 });
    const warnings = [];
    context.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
    const { page, errors, reload } = await openGame(context);
    const said = () => warnings.filter((w) => w.includes("W/engine: storage:"));
    for (const end = Date.now() + 15000; said().length === 0;) {
      assert.ok(Date.now() < end, `the aborted store was not said:\n${warnings.join("\n")}`);
      await sleep(100);
    }
    assert.equal(said().length, 1, said().join("\n"));
    assert.match(said()[0], /quota/i);
    assert.ok(!(await keptFiles(page)).includes("/data/settings.txt"));

    // With room again, the photo's write stores the folder, the first-run record with it.
    await cdp.send("Storage.overrideQuotaForOrigin", { origin });
    await playScript(page, DEMO.slice(0, DEMO.indexOf("tap 700 560")));
    await eventually(page, (log) => log.some((e) => e.type === "file" && e.path === "Image_Save.png"),
      "no photo was written");
    for (const end = Date.now() + 15000; !(await keptFiles(page)).includes("/data/settings.txt");) {
      assert.ok(Date.now() < end, `the folder was not stored again: ${await keptFiles(page)}`);
      await sleep(200);
    }
    assert.equal(said().length, 1, said().join("\n"));
    await reload();
    assert.deepEqual((await events(page)).filter((e) => e.type === "settings"), [],
      "the first run came again");
    assert.deepEqual(errors, []);
    await context.close();
  });
