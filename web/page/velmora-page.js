// The page around the game: turns the address's parameters into the game's command line, keeps the
// saved files in IndexedDB, sizes the canvas, feeds the safe area, the page's visibility and the
// first touch (audio) to the game, and exposes a small hook for tests: window.velmora.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const dataDir = "/velmora-data";
  const traceFile = "/tmp/trace.jsonl";
  const stateFile = "/tmp/state.json";
  const screenshotFile = "/tmp/screenshot.png";
  const maxPixelRatio = 2;  // sharper costs more than it shows on a phone
  const canvas = document.getElementById("canvas");
  const notice = document.getElementById("notice");
  const consoleLines = [];

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  function canvasSize() {
    const ratio = Math.min(window.devicePixelRatio || 1, maxPixelRatio);
    const w = Math.max(64, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(64, Math.round(canvas.clientHeight * ratio));
    return {w, h, ratio};
  }

  // The game's command line: the same options as the desktop's, from ?input=, ?seed=, ...
  function gameArguments() {
    const size = canvasSize();
    const args = ["--assets", "/assets", "--data-dir", dataDir, "--window", size.w + "x" + size.h];
    const valued = {"input": "--input", "seed": "--seed", "fixed-dt": "--fixed-dt", "scene": "--scene",
                    "level": "--level", "frames": "--frames", "autoplay": "--autoplay", "safe-area": "--safe-area",
                    "ads": "--ads"};
    for (const [name, option] of Object.entries(valued)) {
      if (params.has(name)) args.push(option, params.get(name));
    }
    if (params.has("trace")) args.push("--trace", traceFile);
    if (params.has("dump-state")) args.push("--dump-state", stateFile);
    if (params.has("screenshot")) args.push("--screenshot", screenshotFile);
    if (params.has("verbose")) args.push("--verbose");
    if (params.has("headless")) args.push("--headless");
    return args;
  }

  // Saved files: IndexedDB through Emscripten's IDBFS, read before the game starts, written back
  // after the game writes (at most every two seconds) and when the page is hidden or closed.
  // One write at a time; `done(error)` is called after a write that began after the call.
  let syncing = false, syncAgain = false, storageBroken = false;
  const afterSync = [];
  function syncSaves(done) {
    if (done) afterSync.push(done);
    if (storageBroken) return afterSync.splice(0).forEach((f) => f("the saved files cannot be written"));
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    const answered = afterSync.splice(0);
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) storageFailed(error);
      answered.forEach((f) => f(error ? String(error) : ""));
      if (syncAgain) { syncAgain = false; syncSaves(); }
    });
  }
  function storageFailed(error) {
    if (storageBroken) return;
    storageBroken = true;
    const full = error && (error.name === "QuotaExceededError" || /quota/i.test(String(error)));
    say(full ? "This browser's storage for the game is full: progress from now on is not kept. Free some space and reload."
             : "This browser does not let the game keep its progress (storage refused). You can play on; progress is lost when the page closes.");
    console.warn("velmora: saved files cannot be written to IndexedDB:", error);
  }

  // Emscripten's IDBFS hears neither a failed request nor an aborted transaction (a full quota aborts
  // the write when it commits): its callback would never come, and the page would stop saving
  // without a word. Each write's transaction is watched here, and its first failure is the answer.
  function watchWrites() {
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      const db = src.type === "remote" ? src.db : dst.db;
      let answered = false;
      const answer = (error) => { if (!answered) { answered = true; callback(error || null); } };
      db.transaction = function () {
        const transaction = IDBDatabase.prototype.transaction.apply(this, arguments);
        const failed = (e) => answer(transaction.error || (e.target && e.target.error) || new Error("the saved files were not written"));
        transaction.addEventListener("abort", failed);
        transaction.addEventListener("error", failed);
        return transaction;
      };
      try { reconcile.call(this, src, dst, answer); } finally { delete db.transaction; }
    };
  }

  function mountSaves() {
    FS.mkdir(dataDir);
    let available = false;
    try { available = typeof indexedDB !== "undefined" && indexedDB !== null; } catch (e) { available = false; }
    if (!available) { storageFailed(new Error("no IndexedDB")); return; }
    watchWrites();
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("saves");
    FS.syncfs(true, function (error) {
      if (error) storageFailed(error);
      removeRunDependency("saves");
    });
  }

  let lastSize = "";
  function followCanvas() {
    const size = canvasSize();
    const key = size.w + "x" + size.h + "@" + size.ratio;
    if (key !== lastSize && Module.calledRun) {
      lastSize = key;
      canvas.width = size.w;
      canvas.height = size.h;
      Module._velmora_page_resized(size.w, size.h, size.ratio);
      if (!params.has("safe-area")) {
        const probe = getComputedStyle(document.getElementById("safe-area-probe"));
        const px = (v) => (parseFloat(v) || 0) * size.ratio;
        Module._velmora_page_safe_area(px(probe.paddingLeft), px(probe.paddingTop), px(probe.paddingRight), px(probe.paddingBottom));
      }
    }
    requestAnimationFrame(followCanvas);
  }

  // A hidden tab runs no frames, so no frame looks at the reminders' schedule: a timer does (browsers
  // let a hidden tab's timers run about once a minute).
  const hiddenPollMs = 60000;
  let hiddenPoll = 0;
  function pageHidden() {
    if (!Module.calledRun) return;
    Module._velmora_page_visible(0);
    syncSaves();
    if (!hiddenPoll) hiddenPoll = setInterval(() => { if (runEnded === null) Module._velmora_page_poll_notifications(); }, hiddenPollMs);
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") return pageHidden();
    clearInterval(hiddenPoll);
    hiddenPoll = 0;
    if (Module.calledRun) Module._velmora_page_visible(1);
  });
  window.addEventListener("pagehide", pageHidden);

  // Browsers start audio only after a gesture: the first touch, click or key resumes it.
  function startAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume();
  }
  for (const kind of ["touchstart", "touchend", "pointerdown", "keydown"])
    window.addEventListener(kind, startAudio, {capture: true, passive: true});
  for (const kind of ["contextmenu", "selectstart", "dragstart", "gesturestart"])
    window.addEventListener(kind, (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});

  let runEnded = null;
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    preRun: [mountSaves],
    print: (text) => { consoleLines.push(text); console.log(text); },
    printErr: (text) => { consoleLines.push(text); console.error(text); },
    onRuntimeInitialized: function () {
      requestAnimationFrame(followCanvas);
      setInterval(() => { if (Module.calledRun) syncSaves(); }, 2000);
    },
    onRunEnded: function (status) { runEnded = status; syncSaves(); },
    locateFile: (path) => path,
  };

  // The test hook: the state of the frame just run, the trace so far, the run's exit status.
  window.velmora = {
    state: () => {
      if (!Module.calledRun) return null;
      const text = UTF8ToString(Module._velmora_state_dump());
      return text ? JSON.parse(text) : null;
    },
    trace: () => {
      try { return FS.readFile(traceFile, {encoding: "utf8"}); } catch (e) { return ""; }
    },
    ended: () => runEnded,
    // The --dump-state record written when the run ended (?dump-state).
    endState: () => {
      try { return JSON.parse(FS.readFile(stateFile, {encoding: "utf8"})); } catch (e) { return null; }
    },
    output: () => consoleLines.slice(),
    syncSaves: () => new Promise((done) => syncSaves(done)),
    runFrames: (count) => Module._velmora_run_frames(count),
    heapInUse: () => Module._velmora_heap_in_use(),
    memoryBytes: () => HEAP8.length,
    // The --screenshot PNG of the run's last frame (?screenshot with ?frames=N), as bytes.
    screenshot: () => { try { return Array.from(FS.readFile(screenshotFile)); } catch (e) { return null; } },
    readSave: (name) => { try { return FS.readFile(dataDir + "/" + name); } catch (e) { return null; } },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("service-worker.js").catch((e) => console.warn("velmora: no offline copy:", e));
})();
