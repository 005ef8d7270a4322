// The game as `scripts/web.sh serve` delivers it, in every engine: it plays under the server's
// content policy (WebAssembly, the service worker, the manifest and the photos' blob: addresses
// included) and the big files come compressed.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");

const { serve, freePort } = require("./site_server.cjs");
const { launchBrowser, needs, openGame } = require("./support.cjs");

const session = {};
test.before(async () => {
  session.server = await serve(process.env.MAKEOVER_SITE, await freePort());
  session.browser = await launchBrowser();
});
test.after(async () => {
  await session.browser.close();
  await session.server.stop();
});

// A page the policy stops never draws: the test ends on its own time rather than the suite's.
test("the game plays under the site's content policy, its program and list compressed",
  { timeout: 120000, ...needs("otherServer") }, async () => {
  const context = await session.browser.newContext({ viewport: { width: 390, height: 844 } });
  const { page, errors } = await openGame(context, session.server.url);
  const scenes = await page.evaluate(() =>
    window.makeover.events().filter((e) => e.type === "scene").map((e) => e.name));
  assert.deepEqual(scenes.slice(0, 1), ["HelloWorld"]);
  // A photo shown in the gallery is a blob: address the policy lets in.
  const shown = await page.evaluate(async () => {
    const canvas = Object.assign(document.createElement("canvas"), { width: 4, height: 4 });
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    const img = new Image();
    img.src = URL.createObjectURL(blob);
    await img.decode();
    return img.naturalWidth;
  });
  assert.equal(shown, 4);
  const sizes = await page.evaluate(() => performance.getEntriesByType("resource")
    .filter((r) => /\/(game\.(js|wasm)|site\.json)(\?|$)/.test(r.name))
    .map((r) => ({ name: r.name.split("/").pop(), wire: r.encodedBodySize, file: r.decodedBodySize })));
  assert.equal(sizes.length, 3, JSON.stringify(sizes));
  for (const { name, wire, file } of sizes) {
    assert.ok(wire > 0 && wire < file * 0.7, `${name}: ${wire} bytes for ${file}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
