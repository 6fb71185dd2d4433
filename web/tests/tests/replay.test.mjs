// examples/level1-win.json replayed in the page gives the desktop's outcome: the same events in
// the same order, the same kills, the won level, the saved level and cash. The desktop program is
// VELMORA_NATIVE (./build.sh web-test builds build/src/velmora).
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {start, openFresh} from "../browser.mjs";

const native = process.env.VELMORA_NATIVE;
const root = resolve(import.meta.dirname, "..", "..", "..");
const replay = ["--scene", "Level1", "--fixed-dt", "0.02", "--seed", "1", "--input", "examples/level1-win.json"];

// Each trace line without its clock readings: the event, its arguments, the frame it fell in.
const events = (text) => text.split("\n").filter((l) => l.trim()).map((l) => {
  const {frame, event, args} = JSON.parse(l);
  return JSON.stringify({frame, event, args});
});

const phone540 = {width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true};

// The page's run's exit status, once it has ended (null after ten minutes: a two-core machine under
// load plays the long Level 1 script in about two).
async function runEnd(page) {
  for (let waited = 0; waited < 3000; ++waited) {
    const ended = await page.evaluate(() => window.velmora && window.velmora.ended());
    if (ended !== null) return ended;
    await new Promise((r) => setTimeout(r, 200));
  }
  return null;
}

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

test("the level 1 win replays in the page as on the desktop", {skip: native ? false : "VELMORA_NATIVE is not set"}, async () => {
  const dir = mkdtempSync(join(tmpdir(), "velmora-replay-"));
  execFileSync(native, ["--headless", ...replay, "--data-dir", dir, "--trace", join(dir, "trace.jsonl"),
                        "--dump-state", join(dir, "state.json")], {cwd: root, stdio: "ignore"});
  const desktopTrace = events(readFileSync(join(dir, "trace.jsonl"), "utf8"));
  const desktopState = JSON.parse(readFileSync(join(dir, "state.json"), "utf8"));

  // The script's touches are in pixels of the desktop's default 540x960 window: the page is that size.
  const {page, errors} = await openFresh(session, "?scene=Level1&fixed-dt=0.02&seed=1&input=examples/level1-win.json&trace=1&dump-state=1",
                                    phone540);
  assert.equal(await runEnd(page), 0, "the page's run ended with status 0");
  const pageTrace = events(await page.evaluate(() => window.velmora.trace()));
  const pageState = await page.evaluate(() => window.velmora.endState());

  const kills = (trace) => trace.filter((l) => /Died|Killed|Death/.test(JSON.parse(l).event)).length;
  assert.ok(desktopTrace.length > 50, `the desktop trace has ${desktopTrace.length} lines`);
  assert.equal(kills(pageTrace), kills(desktopTrace), "the same kills");
  assert.deepEqual(pageTrace, desktopTrace, "the same events in the same order and frames");
  assert.equal(pageState.activeScene, desktopState.activeScene);
  assert.equal(pageState.frame, desktopState.frame);
  assert.equal(pageState.save.LevelNumber, desktopState.save.LevelNumber, "the same saved level");
  assert.equal(pageState.save.Cash, desktopState.save.Cash, "the same cash");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a fixed frame of Level 1 drawn in the page matches the desktop's offscreen frame", {skip: native ? false : "VELMORA_NATIVE is not set"}, async () => {
  const {PNG} = await import("./png.mjs");
  const dir = mkdtempSync(join(tmpdir(), "velmora-frame-"));
  const frame = ["--scene", "Level1", "--fixed-dt", "0.02", "--seed", "1", "--frames", "150"];
  execFileSync(native, ["--headless", ...frame, "--window", "540x960", "--data-dir", dir, "--screenshot", join(dir, "frame.png")],
               {cwd: root, stdio: "ignore"});
  const desktop = PNG.read(readFileSync(join(dir, "frame.png")));

  const {page, errors} = await openFresh(session, "?scene=Level1&fixed-dt=0.02&seed=1&frames=150&screenshot=1",
                                    phone540);
  assert.equal(await runEnd(page), 0, "the page's run ended with status 0");
  const browser = PNG.read(Buffer.from(await page.evaluate(() => window.velmora.screenshot())));
  assert.equal(`${browser.width}x${browser.height}`, `${desktop.width}x${desktop.height}`);
  let close = 0;
  const pixels = desktop.width * desktop.height;
  for (let i = 0; i < pixels * 4; i += 4) {
    const d = Math.max(Math.abs(browser.data[i] - desktop.data[i]), Math.abs(browser.data[i + 1] - desktop.data[i + 1]),
                       Math.abs(browser.data[i + 2] - desktop.data[i + 2]));
    if (d <= 8) ++close;
  }
  const share = close / pixels;
  console.log(`pixels within 8 of 255 per channel: ${(share * 100).toFixed(2)} %`);
  assert.ok(share >= 0.99, `only ${(share * 100).toFixed(2)} % of the pixels match the desktop's within 8 of 255`);
  assert.deepEqual(errors, []);
  await page.close();
});
