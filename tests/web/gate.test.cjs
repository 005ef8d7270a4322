// The parental gate stands before every link out: a new sum in words each time, a wrong answer
// opens nothing, a right one opens the page's address, and without an address the gate says so.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");

const { Finger, sleep } = require("./touch.cjs");
const { answerGate: reply, gateSum, openGame, shownGate: gate, siteSession } =
  require("./support.cjs");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };
const MORE_GAMES = [70, 70];
const RATE = [700, 70];

// The windows the page asks to open, instead of opening them.
function recordOpenedWindows() {
  window.opened = [];
  window.open = (...args) => {
    window.opened.push(args);
    return null;
  };
}

const session = siteSession();

const answerOf = async (dialog) => gateSum(await dialog.locator("p").textContent());

test("every link out waits for a grown-up's sum, and a wrong one opens nothing", async () => {
  const context = await session.browser.newContext(PHONE);
  await context.addInitScript(recordOpenedWindows);
  const { page, errors } = await openGame(context, session.server.url);
  await sleep(3500); // the title's buttons settle
  const finger = await Finger.on(page);
  const opened = () => page.evaluate(() => window.opened);
  const questions = [];

  // A wrong answer: nothing opens, and the gate says why before it closes.
  await finger.tap(MORE_GAMES);
  let dialog = await gate(page);
  let sum = await answerOf(dialog);
  questions.push(sum.question);
  await reply(dialog, sum.answer + 1);
  assert.match(await dialog.locator("p").textContent(), /not the answer/);
  assert.equal(await dialog.locator("input").isVisible(), false);
  await dialog.locator("button").click();
  await dialog.waitFor({ state: "hidden" });
  assert.deepEqual(await opened(), []);

  // The right answer, but the page names no address (as by default): nothing to open, said so.
  await finger.tap(RATE);
  dialog = await gate(page);
  sum = await answerOf(dialog);
  questions.push(sum.question);
  await reply(dialog, sum.answer);
  assert.match(await dialog.locator("p").textContent(), /no page where the game is rated/);
  await dialog.locator("button").click();
  assert.deepEqual(await opened(), []);

  // With an address the right answer opens it, in a window of its own that cannot reach back.
  await page.evaluate(() => {
    document.body.dataset.moreGamesUrl = "https://games.example/more";
  });
  await finger.tap(MORE_GAMES);
  dialog = await gate(page);
  sum = await answerOf(dialog);
  questions.push(sum.question);
  await reply(dialog, sum.answer);
  await dialog.waitFor({ state: "hidden" });
  assert.deepEqual(await opened(), [["https://games.example/more", "_blank", "noopener,noreferrer"]]);

  // Closing the gate with Escape is a no, and does not reach the game as its back key.
  await finger.tap(RATE);
  dialog = await gate(page);
  questions.push((await answerOf(dialog)).question);
  await page.keyboard.press("Escape");
  await dialog.waitFor({ state: "hidden" });
  assert.equal((await opened()).length, 1);

  const log = await page.evaluate(() => window.makeover.events());
  assert.deepEqual(log.filter((e) => e.type === "host").map((e) => e.method),
    ["OpenMoreGame", "openRateGame", "OpenMoreGame", "openRateGame"]);
  assert.equal(log.filter((e) => e.type === "host" && e.method === "BackButtonClicked").length, 0);
  // Asked afresh each time: four asks, not one question repeated.
  assert.ok(new Set(questions).size > 1, questions.join(" / "));
  assert.deepEqual(errors, []);
  await context.close();
});
