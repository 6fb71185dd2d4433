// What a phone's browser adds around the game: the reminders' permission asked from the settings,
// two fingers on the joystick, a storage quota that runs out, the install icons.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {PNG} from "./png.mjs";
import {start, open, openFresh, origin, waitForState, centerOf} from "../browser.mjs";
import {touchSession} from "../touch.mjs";

const portrait = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const inMenu = (s) => s.activeScene === "MainMenu" && s.frame > 30;
const card = "UIManager/MainMenuCanvas/SettingsPopup/Card";
const find = (state, path) => state.objects.find((o) => o.path === path);

let session, browserCdp;
before(async () => {
  session = await start();
  browserCdp = await session.browser.target().createCDPSession();
});
after(async () => { await session?.close(); });

const setNotifications = (setting) => browserCdp.send("Browser.setPermission",
  {origin: origin(session), permission: {name: "notifications"}, setting});

// The page's notifications recorded instead of shown; the browser's permission prompt answered
// "Allow" through the DevTools protocol, as a player's tap on it would.
async function recordNotifications(page) {
  await page.exposeFunction("velmoraTestAllow", () => setNotifications("granted"));
  await page.evaluateOnNewDocument(() => {
    const Real = window.Notification;
    window.testNotifications = {shown: [], asks: 0};
    class Recorded {
      constructor(title, options) { window.testNotifications.shown.push({title, body: options?.body}); }
      close() {}
      static get permission() { return Real.permission; }
      static async requestPermission() {
        ++window.testNotifications.asks;
        await window.velmoraTestAllow();
        return Real.requestPermission();
      }
    }
    window.Notification = Recorded;
  });
}

test("the settings' Reminders switch asks the browser from a tap, and a due reminder is shown", async () => {
  await setNotifications("prompt");
  const {page, errors} = await openFresh(session, "", portrait, recordNotifications);
  const touch = await touchSession(page);
  const tapOn = async (path) => touch.tap(...centerOf(await page.evaluate(() => window.velmora.state()), path, portrait));
  const reminders = (s) => find(s, card + "/Settings/Reminders/State")?.play?.Text?.text;
  const recorded = () => page.evaluate(() => window.testNotifications);

  await waitForState(page, inMenu, 30000, "the main menu");
  await sleep(1500);
  assert.equal((await recorded()).asks, 0, "nothing is asked at start");
  await tapOn("UIManager/MainMenuCanvas/Background/SettingsRow/Settings");
  await waitForState(page, (s) => find(s, card + "/Settings/Reminders")?.interactive && reminders(s) === "Off", 10000,
                     "the Reminders row, off");
  await sleep(600);  // the card's fade-in
  const row = card + "/Settings/Reminders";
  // Each tap and what the row then says; only the first one asks the browser.
  for (const [step, state, asks] of [["allow", "On", 1], ["the game's own off", "Off", 1], ["on again", "On", 1]]) {
    await tapOn(row);
    await waitForState(page, (s) => reminders(s) === state, 10000, `the row at ${state} after ${step}`);
    assert.equal((await recorded()).asks, asks, `browser asked ${asks} time(s) after ${step}`);
  }

  // A week on: the return reminder falls due and the page shows it, as the schedule has it.
  const later = (days) => page.evaluate((d) => {
    const now = Date.now.bind(Date);
    Date.now = () => now() + d * 86400000;
  }, days);
  await later(9);
  for (let i = 0; i < 50 && (await recorded()).shown.length === 0; ++i) await sleep(200);
  const {shown} = await recorded();
  assert.equal(shown.length, 1, `one reminder shown: ${JSON.stringify(shown)}`);
  const schedule = await page.evaluate(() => new TextDecoder().decode(window.velmora.readSave("notifications.json")));
  assert.ok(shown[0].title && schedule.includes(JSON.stringify(shown[0].title)) && schedule.includes(JSON.stringify(shown[0].body)),
            `the shown reminder ${JSON.stringify(shown[0])} is the scheduled one: ${schedule}`);

  // Switched off in the game, the next week's reminder stays away.
  await tapOn(row);
  await waitForState(page, (s) => reminders(s) === "Off", 10000, "the row off");
  await later(9 + 7);
  await sleep(2500);
  assert.equal((await recorded()).shown.length, 1, "no reminder while the game's switch is off");

  // Blocked in the browser's site settings: the row says so and a tap asks nothing.
  await setNotifications("denied");
  await waitForState(page, (s) => reminders(s) === "Blocked", 10000, "the row blocked");
  await tapOn(row);
  await sleep(500);
  assert.equal(reminders(await page.evaluate(() => window.velmora.state())), "Blocked");
  assert.equal((await recorded()).asks, 1, "a blocked browser is not asked");
  assert.deepEqual(errors, []);
  await page.close();
  await browserCdp.send("Browser.resetPermissions");
});

// The first finger steers; a second one is a further touch the joystick leaves alone. Lifting the
// first while the second stays lets go of the joystick (the second does not take it over), and once
// both are up nothing is held: a new finger steers afresh.
test("two fingers: the first steers, the second is ignored, nothing stays held after both lift", async () => {
  const {page, errors} = await openFresh(session, "?scene=Level1", portrait);
  const state = () => page.evaluate(() => window.velmora.state());
  const creature = (s) => s.objects.find((o) => o.path === "Creature" && o.scene === "Level1");
  const stickX = (s) => centerOf(s, "JoystickCanvas/Joystick/Stick", portrait)[0];
  const at = async () => { const c = creature(await state()); return {x: c.position[0], z: c.position[2], slow: c.play.PlayerController.isSlowMo}; };
  const distance = (a, b) => Math.hypot(a.x - b.x, a.z - b.z);
  await waitForState(page, (s) => s.activeScene === "Level1" && creature(s) && s.frame > 240, 60000, "Level 1");
  await sleep(1000);
  const touch = await touchSession(page);
  const first = [195, 420, 0];

  await touch.down([first]);
  await touch.down([first, [100, 650, 1]]);
  const before = await at();
  for (let i = 1; i <= 8; ++i) {  // only the second finger moves: nothing steers
    await touch.move([first, [100 - i * 7, 650 - i * 4, 1]]);
    await sleep(50);
  }
  assert.ok(distance(await at(), before) < 0.1, "the second finger's moves steer nothing");
  let slowMotion = false, sideways = 0;
  for (let i = 1; i <= 12; ++i) {  // the first finger drags up, the second crosses the screen
    await touch.move([[195, 420 - i * 6, 0], [44 + i * 20, 618, 1]]);
    await sleep(60);
    const s = await state();
    slowMotion ||= creature(s).play.PlayerController.isSlowMo;
    sideways = Math.max(sideways, Math.abs(stickX(s) - 195));
  }
  const steered = await at();
  assert.ok(distance(steered, before) > 0.5, `the first finger steered the creature ${distance(steered, before)} m`);
  assert.ok(slowMotion, "steering slowed the world");
  assert.ok(sideways < 4, `the stick stayed over the first finger, ${sideways} px to the side at most`);

  // The first finger lifts, the second stays and moves: the joystick lets go and stays let go.
  await touch.lift([[195, 348, 0]]);
  await sleep(400);
  const released = await at();
  for (let i = 1; i <= 8; ++i) {
    await touch.move([[284 - i * 8, 618 - i * 10, 1]]);
    await sleep(60);
  }
  const after = await at();
  assert.equal(after.slow, false, "no slow motion once the first finger is up");
  assert.ok(distance(after, released) < 0.1, `the second finger did not take the joystick over (${distance(after, released)} m)`);

  await touch.up();
  await sleep(400);
  const rest = await at();
  await sleep(600);
  assert.ok(distance(await at(), rest) < 0.05 && !rest.slow, "nothing is held once both fingers are up");
  const s = await state();
  assert.equal(s.timeScale, 1, "the world runs at full speed again");

  // A new finger steers afresh.
  await touch.down([[195, 420, 2]]);
  for (let i = 1; i <= 10; ++i) {
    await touch.move([[195 + i * 6, 420, 2]]);
    await sleep(60);
  }
  const again = await at();
  await touch.up();
  assert.ok(distance(again, rest) > 0.3 && again.slow, `a new first finger steers (${distance(again, rest)} m)`);
  assert.deepEqual(errors, []);
  await page.close();
});

// The saved files as IndexedDB holds them, read by a page of the same site.
const storedFiles = (page) => page.evaluate(() => new Promise((done, fail) => {
  const request = indexedDB.open("/velmora-data");
  request.onerror = () => fail(request.error);
  request.onsuccess = () => {
    const files = {};
    const store = request.result.transaction("FILE_DATA").objectStore("FILE_DATA");
    store.openCursor().onsuccess = (e) => {
      const cursor = e.target.result;
      if (!cursor) return done(files);
      if (cursor.value.contents) files[cursor.key] = Array.from(cursor.value.contents).join(",");
      cursor.continue();
    };
  };
}));

test("a full storage quota is a message on the page, play goes on, and what was saved before stays", async () => {
  const {page, errors} = await openFresh(session, "", portrait);
  await waitForState(page, inMenu, 30000, "the main menu");
  // A focus loss saves the game; the files then reach IndexedDB.
  await page.evaluate(() => { Module._velmora_page_visible(0); Module._velmora_page_visible(1); });
  assert.equal(await page.evaluate(() => window.velmora.syncSaves()), "");
  const saved = await storedFiles(page);
  assert.ok(Object.keys(saved).some((f) => f.endsWith("/gameData.tbx")), `the save is stored: ${Object.keys(saved)}`);

  // As a full quota fails a write: the transaction that writes aborts when it commits, with
  // QuotaExceededError; reading goes on. (DevTools' Storage.overrideQuotaForOrigin leaves this
  // chromium's quota as it is.)
  const full = await page.evaluateOnNewDocument(() => {
    const put = IDBObjectStore.prototype.put;
    const failing = new WeakSet();
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const transaction = this.transaction;
      if (!failing.has(transaction)) {
        failing.add(transaction);
        Object.defineProperty(transaction, "error", {get: () => new DOMException("Quota exceeded", "QuotaExceededError")});
        setTimeout(() => transaction.abort());
      }
      return request;
    };
  });
  await page.reload({waitUntil: "load"});
  const started = await waitForState(page, inMenu, 30000, "the main menu with a full quota");
  // The game writes at start (its reminder, its analytics) and at a focus loss; none of it fits.
  await page.evaluate(() => { Module._velmora_page_visible(0); Module._velmora_page_visible(1); });
  const notice = await page.waitForFunction(() => !document.getElementById("notice").hidden &&
                                            document.getElementById("notice").textContent, {timeout: 15000});
  assert.match(await notice.jsonValue(), /storage for the game is full/);
  const later = await waitForState(page, (s) => s.frame > started.frame + 120, 15000, "frames after the message");
  assert.equal(later.activeScene, "MainMenu", "the game plays on");

  await page.removeScriptToEvaluateOnNewDocument(full.identifier);
  await page.reload({waitUntil: "load"});
  await waitForState(page, inMenu, 30000, "the main menu after the quota came back");
  const kept = await storedFiles(page);
  for (const [file, contents] of Object.entries(saved))
    if (!file.endsWith(".jsonl")) assert.equal(kept[file], contents, `${file} is as it was saved before the quota ran out`);
  const analytics = Object.keys(saved).find((f) => f.endsWith("analytics.jsonl"));
  if (analytics) assert.ok(kept[analytics]?.startsWith(saved[analytics]), "the analytics kept their earlier lines");
  assert.deepEqual(errors.filter((e) => !/quota/i.test(e)), []);
  await page.close();
});

test("the manifest's icons are the sizes it names, and the service worker keeps them", async () => {
  const {page, errors} = await openFresh(session, "", portrait);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const manifest = await (await fetch(session.url + "manifest.webmanifest")).json();
  const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
  for (const wanted of ["192x192 any", "512x512 any", "512x512 maskable"]) assert.ok(sizes.includes(wanted), `${wanted} in ${sizes}`);
  for (const icon of manifest.icons) {
    const png = PNG.read(Buffer.from(await (await fetch(session.url + icon.src)).arrayBuffer()));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    const cached = await page.evaluate((src) => caches.match(src).then((r) => (r ? r.status : 0)), icon.src);
    assert.equal(cached, 200, `${icon.src} is in the service worker's cache`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});
