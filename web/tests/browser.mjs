// Shared by the browser tests: the site served on 127.0.0.1 and Debian's chromium, headless,
// through puppeteer-core (never a browser of its own).
import puppeteer from "puppeteer-core";
import {fileURLToPath} from "node:url";
import {dirname, join} from "node:path";
import {serve} from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.VELMORA_SITE || join(here, "..", "..", "build-web", "site");
export const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

export async function start() {
  const {server, url} = await serve(siteDir, 0);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=user-gesture-required",
      "--disable-gpu-sandbox"],
  });
  return {
    url, browser,
    async close() { await browser.close(); server.close(); },
  };
}

// A page that records console errors and uncaught exceptions; `prepare(page)` runs before it loads.
export async function open(session, query = "", viewport = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true},
                           prepare = async () => {}) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await prepare(page);
  await page.bringToFront();  // a page in the background gets no animation frames
  await page.setViewport(viewport);
  await page.goto(session.url + "index.html" + query, {waitUntil: "load"});
  return {page, errors};
}

// A page on a first visit, as the desktop runs with a fresh data folder: the site's stored data
// (saves, caches, service worker) cleared first, so no earlier case's save shows in this one.
export async function openFresh(session, query = "", viewport, prepare) {
  const blank = await session.browser.newPage();
  const cdp = await blank.target().createCDPSession();
  await cdp.send("Storage.clearDataForOrigin", {origin: origin(session), storageTypes: "all"});
  await blank.close();
  return open(session, query, viewport, prepare);
}

export const origin = (session) => session.url.replace(/\/$/, "");

// Waits for the state hook to answer `test(state)` truthy; the last state on time-out.
export async function waitForState(page, test, timeoutMs = 30000, what = "the state") {
  const started = Date.now();
  let state = null;
  while (Date.now() - started < timeoutMs) {
    state = await page.evaluate(() => window.velmora && window.velmora.state());
    if (state && test(state)) return state;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; last state: ${JSON.stringify(state)?.slice(0, 600)}`);
}

// The middle of a live UI element of the state, in the page's CSS pixels (the game counts window
// pixels from the bottom left).
export function centerOf(state, path, viewport, ratio = 1) {
  const o = state.objects.find((x) => x.path === path);
  if (!o || !o.screenRect) throw new Error(`no UI element ${path} on the screen`);
  const [x, y, w, h] = o.screenRect;
  return [(x + w / 2) / ratio, viewport.height - (y + h / 2) / ratio];
}
