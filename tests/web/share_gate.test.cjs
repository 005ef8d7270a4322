// Sharing the photo waits for a grown-up's sum, as every link out does: refused before the sum
// and after a wrong one, the share sheet opened from the right answer's own tap, the download
// offered where the browser refuses the sheet. Three wrong answers close the gate for a minute.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");
const { pathToFileURL } = require("node:url");

const { Finger, eventually, playScript, sleep } = require("./touch.cjs");
const { answerGate: reply, gateSum, openGame, shownGate: gate, siteSession } =
  require("./support.cjs");

const DEMO = fs.readFileSync(process.env.MAKEOVER_DEMO_SCRIPT, "utf8");
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };
const SHARE = [700, 560];
const MORE_GAMES = [70, 70];

// A share sheet that records what it was given and whether a fresh tap opened it, and refuses
// when told to; the windows the page opens, recorded instead.
function fakeShareSheet() {
  window.shared = [];
  window.refuseSheet = false;
  navigator.canShare = (data) => !!(data && data.files && data.files.length);
  navigator.share = (data) => {
    const fresh = !navigator.userActivation || navigator.userActivation.isActive;
    window.shared.push({ names: data.files.map((f) => f.name), types: data.files.map((f) => f.type),
      fresh });
    return window.refuseSheet ? Promise.reject(new DOMException("refused", "NotAllowedError"))
      : Promise.resolve();
  };
  window.opened = [];
  window.open = (...args) => {
    window.opened.push(args);
    return null;
  };
}

const session = siteSession();

const question = async (dialog) => dialog.locator("p").textContent();

async function closeAfterSaying(dialog) {
  const said = await question(dialog);
  await dialog.locator("button").click();
  await dialog.waitFor({ state: "hidden" });
  return said;
}

test("the gate's sums are of two numbers in words with a two-digit answer", async () => {
  const { newSum } = await import(pathToFileURL(path.join(__dirname, "../../web/gate.js")));
  const seen = new Set();
  for (let a = 0; a < 20; a++) {
    for (let b = 0; b < 20; b++) {
      const draws = [a / 20, b / 20];
      const sum = newSum(() => draws.shift());
      const asked = gateSum(sum.question);
      assert.equal(asked.answer, sum.answer, sum.question);
      assert.ok(sum.answer >= 10 && sum.answer <= 24, sum.question);
      seen.add(sum.answer);
    }
  }
  assert.equal(seen.size, 15); // every answer from 10 to 24 can come
});

test("share waits for the grown-up's sum and opens the sheet from the answer's own tap",
  async () => {
    const context = await session.browser.newContext({ ...PHONE, acceptDownloads: true });
    await context.addInitScript(fakeShareSheet);
    const { page, errors } = await openGame(context, session.server.url);
    const downloads = [];
    page.on("download", (d) => downloads.push(d.suggestedFilename()));
    // The demo's walk to the showcase, where its photo is taken (offered without the gate).
    await playScript(page, DEMO.slice(0, DEMO.indexOf(`tap ${SHARE.join(" ")}`)));
    await eventually(page, (log) => log.some((e) => e.type === "file" && e.path === "Image_Save.png"),
      "no photo was taken");
    await sleep(1000);
    assert.equal(downloads.length, 1, "the camera's photo is saved with no gate");
    const shared = () => page.evaluate(() => window.shared);
    const finger = await Finger.on(page);

    // Before the sum, and after a wrong one, nothing is shared.
    await finger.tap(SHARE);
    let dialog = await gate(page);
    assert.match(await question(dialog), /to share the photo/);
    assert.deepEqual(await shared(), []);
    await reply(dialog, gateSum(await question(dialog)).answer + 1);
    assert.match(await closeAfterSaying(dialog), /not the answer/);
    assert.deepEqual(await shared(), []);

    // The right answer opens the sheet at once, inside the grown-up's tap, with the photo.
    await finger.tap(SHARE);
    dialog = await gate(page);
    await reply(dialog, gateSum(await question(dialog)).answer);
    await dialog.waitFor({ state: "hidden" });
    const sheets = await shared();
    assert.equal(sheets.length, 1);
    assert.match(sheets[0].names[0], /^makeover-\d{8}-\d{6}(-\d+)?\.png$/);
    assert.deepEqual(sheets[0].types, ["image/png"]);
    assert.equal(sheets[0].fresh, true, "the sheet was not opened from the answer's tap");
    assert.equal(downloads.length, 1);

    // A browser that refuses the sheet: the photo is offered as a download instead.
    await page.evaluate(() => { window.refuseSheet = true; });
    await finger.tap(SHARE);
    dialog = await gate(page);
    await reply(dialog, gateSum(await question(dialog)).answer);
    await dialog.waitFor({ state: "hidden" });
    await eventually(page, () => downloads.length === 2, "no download after the refusal");
    assert.match(downloads[1], /^makeover-\d{8}-\d{6}(-\d+)?\.png$/);

    const hosted = (await page.evaluate(() => window.makeover.events()))
      .filter((e) => e.type === "host").map((e) => e.method);
    assert.deepEqual(hosted.filter((m) => m === "shareGame").length, 3);
    assert.deepEqual(errors, []);
    await context.close();
  });

test("three wrong answers close the gate for a minute, said in words, then it asks again",
  async () => {
    const context = await session.browser.newContext(PHONE);
    await context.addInitScript(fakeShareSheet);
    const { page, errors } = await openGame(context, session.server.url);
    await sleep(3500); // the title's buttons settle
    await page.evaluate(() => {
      document.body.dataset.moreGamesUrl = "https://games.example/more";
    });
    const finger = await Finger.on(page);
    for (let i = 0; i < 3; i++) {
      await finger.tap(MORE_GAMES);
      const dialog = await gate(page);
      await reply(dialog, gateSum(await question(dialog)).answer + 1);
      const said = await closeAfterSaying(dialog);
      assert.match(said, /not the answer/);
      assert.equal(/closed for a minute/.test(said), i === 2, said);
    }
    // Closed: no sum and no place to answer, however right the answer would be.
    await finger.tap(MORE_GAMES);
    let dialog = await gate(page);
    assert.match(await question(dialog), /closed for a minute\. Try again in \d+ seconds?\./);
    assert.equal(await dialog.locator("input").isVisible(), false);
    await closeAfterSaying(dialog);
    assert.deepEqual(await page.evaluate(() => window.opened), []);

    // A minute on, it asks again, and the right answer goes through.
    await page.evaluate(() => {
      const now = Date.now.bind(Date);
      Date.now = () => now() + 61 * 1000;
    });
    await finger.tap(MORE_GAMES);
    dialog = await gate(page);
    await reply(dialog, gateSum(await question(dialog)).answer);
    await dialog.waitFor({ state: "hidden" });
    assert.equal((await page.evaluate(() => window.opened)).length, 1);
    assert.deepEqual(errors, []);
    await context.close();
  });
