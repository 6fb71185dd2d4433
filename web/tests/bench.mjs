// The browser build's figures: node web/tests/bench.mjs --native PATH/velmora [--minutes 10]
//   download: every file the page loads, gzip-compressed as a server would send it
//   first menu: navigation to the first frame of the main menu, in headless chromium here
//   level 20 frame: the simulated frame (headless: no drawing) with the autopilot playing, timed in
//   the page and natively, after the same 6.5 s of warm-up
//   memory: the wasm heap in use after the first minute of autoplay and after the last
import {readdirSync, readFileSync} from "node:fs";
import {execFileSync} from "node:child_process";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {start, open, siteDir, waitForState} from "./browser.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const native = option("--native", null);
const minutes = Number(option("--minutes", 10));
const frameStep = "0.0166667";
const MB = 1024 * 1024;

let download = 0;
for (const f of readdirSync(siteDir)) download += gzipSync(readFileSync(join(siteDir, f)), {level: 9}).length;
console.log(`download (gzip, all of build-web/site): ${(download / MB).toFixed(2)} MB (target <= 8 MB)`);

const session = await start();
try {
  {
    const {page} = await open(session, "");
    const ms = await page.evaluate(() => new Promise((done) => {
      (function look() {
        const state = window.velmora && window.velmora.state();
        if (state && state.activeScene === "MainMenu") done(performance.now());
        else requestAnimationFrame(look);
      })();
    }));
    console.log(`first menu frame: ${(ms / 1000).toFixed(2)} s after navigation (target <= 3 s; the splash holds 1 s of it)`);
    await page.close();
  }
  const framesTimed = 1000;
  let webFrame = 0;
  {
    const {page} = await open(session, `?scene=Level20&headless=1&autoplay=1000&fixed-dt=${frameStep}&seed=1`);
    await waitForState(page, (s) => s.activeScene === "Level20", 60000, "Level 20");
    await page.evaluate(() => window.velmora.runFrames(390));  // as the native bench: 6.5 s to warm up
    const ms = await page.evaluate((n) => { const t = performance.now(); window.velmora.runFrames(n); return performance.now() - t; }, framesTimed);
    webFrame = ms / framesTimed;
    await page.close();
  }
  if (native) {
    const run = (frames) => {
      const t = process.hrtime.bigint();
      execFileSync(native, ["--headless", "--scene", "Level20", "--autoplay", "1000", "--fixed-dt", frameStep, "--seed", "1",
                                    "--frames", String(frames)],
                   {stdio: "ignore"});
      return Number(process.hrtime.bigint() - t) / 1e6;
    };
    const nativeFrame = (run(390 + framesTimed) - run(390)) / framesTimed;
    console.log(`level 20 simulated frame: ${webFrame.toFixed(3)} ms in the page, ${nativeFrame.toFixed(3)} ms native: ` +
                `${(webFrame / nativeFrame).toFixed(2)}x (target <= 3x)`);
  } else {
    console.log(`level 20 simulated frame: ${webFrame.toFixed(3)} ms in the page (no --native program to compare)`);
  }
  {
    const {page} = await open(session, `?autoplay=1000000&headless=1&fixed-dt=${frameStep}&seed=1`);
    await waitForState(page, (s) => /^Level/.test(s.activeScene), 60000, "autoplay's first level");
    const minute = 3600;
    await page.evaluate((n) => window.velmora.runFrames(n), minute);
    const first = await page.evaluate(() => [window.velmora.heapInUse(), window.velmora.memoryBytes()]);
    for (let m = 1; m < minutes; ++m) await page.evaluate((n) => window.velmora.runFrames(n), minute);
    const last = await page.evaluate(() => [window.velmora.heapInUse(), window.velmora.memoryBytes()]);
    const level = (await page.evaluate(() => window.velmora.state())).activeScene;
    console.log(`wasm heap in use after 1 min of autoplay: ${(first[0] / MB).toFixed(2)} MB (memory ${(first[1] / MB).toFixed(0)} MB); ` +
                `after ${minutes} min: ${(last[0] / MB).toFixed(2)} MB (memory ${(last[1] / MB).toFixed(0)} MB), now in ${level}`);
    await page.close();
  }
} finally {
  await session.close();
}
