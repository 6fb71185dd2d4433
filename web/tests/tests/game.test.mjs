// The browser build in Debian's chromium, headless: the same game as on the desktop, driven by
// touches through the DevTools protocol, its saves in IndexedDB, its site cached for offline starts.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {PNG} from "./png.mjs";
import {start, openFresh, waitForState} from "../browser.mjs";
import {touchSession} from "../touch.mjs";

const portrait = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const landscape = {width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const creature = (state) => state.objects.find((o) => o.path === "Creature" && o.scene === "Level1");
const inMenu = (s) => s.activeScene === "MainMenu" && s.frame > 30;

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

// Each case starts as a first visit.
async function freshPage(query = "", viewport = portrait) {
  const {page, errors} = await openFresh(session, query, viewport);
  return {page, errors, context: page};
}

test("the page reaches the main menu with no console error", async () => {
  const {page, errors, context} = await freshPage();
  const state = await waitForState(page, inMenu, 30000, "the main menu");
  assert.equal(state.activeScene, "MainMenu");
  await sleep(1000);
  assert.deepEqual(errors, []);
  await context.close();
});

test("touches press play and steer the creature in slow motion", async () => {
  const {page, errors, context} = await freshPage();
  await waitForState(page, inMenu, 30000, "the main menu");
  await sleep(1500);  // the menu's buttons take presses once it has faded in
  const touch = await touchSession(page);
  await touch.tap(195, 540);  // Play
  await waitForState(page, (s) => s.activeScene === "Level1" && creature(s), 30000, "Level 1");
  await sleep(2500);
  const start = creature(await page.evaluate(() => window.velmora.state())).position;
  await touch.down([[195, 420]]);
  let slowMotion = false, moved = 0;
  for (let i = 1; i <= 15; ++i) {
    await touch.move([[195, 420 - i * 6]]);
    await sleep(60);
    const state = await page.evaluate(() => window.velmora.state());
    slowMotion ||= state.timeScale < 1;
    const at = creature(state)?.position;
    if (at) moved = Math.max(moved, Math.hypot(at[0] - start[0], at[2] - start[2]));
  }
  await touch.up();
  assert.ok(moved > 0.5, `the creature moved ${moved} m from ${start}`);
  assert.ok(slowMotion, "the world ran in slow motion while the creature was steered");
  assert.deepEqual(errors, []);
  await context.close();
});

test("autoplay wins Level 1 in the page, and the won level's save survives a reload", async () => {
  const {page, errors, context} = await freshPage("?autoplay=1&seed=1");
  await waitForState(page, (s) => s.activeScene === "Level1", 60000, "Level 1");
  let ended = null;
  for (let waited = 0; ended === null && waited < 600; ++waited) {  // up to ten minutes on a slow machine
    await sleep(1000);
    ended = await page.evaluate(() => window.velmora.ended());
  }
  assert.equal(ended, 0, "the run ended with status 0");
  const output = await page.evaluate(() => window.velmora.output());
  assert.ok(output.some((l) => /^autoplay: Level1 won/.test(l)), output.join("\n"));
  // The reload is an ordinary visit: no autoplay, the saved files read back from IndexedDB.
  await page.goto(page.url().replace(/\?.*$/, ""), {waitUntil: "load"});
  const state = await waitForState(page, inMenu, 30000, "the main menu after the reload");
  assert.ok(state.save && state.save.Cash > 0, `the reloaded save keeps the level's cash: ${JSON.stringify(state.save)}`);
  assert.deepEqual(errors, []);
  await context.close();
});

// The HUD's text and icons are near-white; the level under the unsafe strips has none that bright.
function brightPixels(png, x0, y0, x1, y1) {
  let n = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * png.width + x) * 4;
      if (png.data[i] >= 245 && png.data[i + 1] >= 245 && png.data[i + 2] >= 245) ++n;
    }
  return n;
}

for (const [name, viewport, insets] of [["portrait 390x844", portrait, [0, 47, 0, 34]],
                                         ["landscape 844x390", landscape, [47, 0, 47, 21]]]) {
  test(`a ${name} phone keeps the HUD inside the safe area`, async () => {
    const [l, t, r, b] = insets;
    const {page, errors, context} = await freshPage(`?scene=Level1&safe-area=${insets.join(",")}`, viewport);
    await waitForState(page, (s) => s.activeScene === "Level1" && s.frame > 240, 60000, "Level 1");
    const png = PNG.read(await page.screenshot({type: "png"}));
    const {width: w, height: h} = png;
    const outside = brightPixels(png, 0, 0, w, t) + brightPixels(png, 0, h - b, w, h) +
                    brightPixels(png, 0, 0, l, h) + brightPixels(png, w - r, 0, w, h);
    const inside = brightPixels(png, l, t, w - r, h - b);
    assert.ok(inside > 200, `the HUD shows inside the safe area (${inside} bright pixels)`);
    assert.equal(outside, 0, `no HUD pixel outside the safe area (${outside} bright pixels there)`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("with the network cut, a reload still starts the game from the service worker's cache", async () => {
  const {page, errors, context} = await freshPage();
  await waitForState(page, inMenu, 30000, "the main menu");
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.reload({waitUntil: "load"});
  const state = await waitForState(page, inMenu, 30000, "the main menu offline");
  assert.equal(state.activeScene, "MainMenu");
  const online = await page.evaluate(() => fetch("index.html", {cache: "no-store"}).then(() => "cache", () => "failed"));
  assert.equal(online, "cache", "the page's files come from the cache");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a browser that refuses storage gets a message on the page, and the game plays on", async () => {
  const page = await session.browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", {get() { throw new DOMException("refused", "SecurityError"); }});
  });
  await page.bringToFront();
  await page.setViewport(portrait);
  await page.goto(session.url + "index.html", {waitUntil: "load"});
  const state = await waitForState(page, inMenu, 30000, "the main menu without storage");
  assert.equal(state.activeScene, "MainMenu");
  const notice = await page.$eval("#notice", (n) => (n.hidden ? "" : n.textContent));
  assert.match(notice, /does not let the game keep its progress/);
  assert.deepEqual(errors, []);
  await page.close();
});
