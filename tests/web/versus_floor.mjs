// The shipped page's figures beside the floor page's (../shared/tools/frame-floor/floor.html: a
// clear and one blended full-screen textured quad a frame), in one Chromium run as a phone at
// pixel ratio 2: the machine is shared, so only figures taken side by side compare. Run by hand:
//
//   node tests/web/versus_floor.mjs [SHIPPED_SITE_DIR] [TEST_SITE_DIR] [FLOOR_DIR]
//
// Prints per page: frames per second on the easy play scene (the floor: its one frame), plain and
// with the CPU throttled 4x (Emulation.setCPUThrottlingRate, a low-end phone); the main thread's
// task and script time per frame (Performance.getMetrics); WebGL getError calls per frame
// (counted by a wrapper on WebGLRenderingContext.prototype.getError); bytes handed to the GL's
// buffers per frame (bufferData and bufferSubData, wrapped the same way); tap to changed picture (a
// tap on the level button and on PLAY, which loads a scene; the floor page is given a tap handler
// that changes its clear colour; a tenth of the picture changed counts); the cold
// first frame (fresh profile); and the download (gzip -9). The test build only says where PLAY is.
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { launchPhone } from "./browser.mjs";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const shipped = resolve(process.argv[2] || join(here, "../../build/web/site"));
const testSite = resolve(process.argv[3] || join(here, "../../build/web-test/site"));
const floorDir = resolve(process.argv[4] || [join(here, "../../../shared/tools/frame-floor"),
  "/work/shared/tools/frame-floor"].find((d) => existsSync(join(d, "floor.html"))) || ".");
const RATIO = 2;
const SAMPLE_MS = 4000;
const RUNS = Number(process.env.RUNS || 3);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => (bytes / 1024).toFixed(1);

// Counts getError calls and frames, marks the first frame that drew, and can snapshot the
// picture right after each animation frame's callbacks (while a tap waits for its answer).
function instrument() {
  const proto = WebGLRenderingContext.prototype;
  const probe = (window.__probe = { getError: 0, frames: 0, drew: false, first: null, uploaded: 0,
                                    tapAt: null, before: null, answer: null, snap: null });
  const getError = proto.getError;
  proto.getError = function () { probe.getError += 1; return getError.call(this); };
  for (const name of ["bufferData", "bufferSubData"]) {
    const upload = proto[name];
    proto[name] = function (target, sizeOrOffset, data, ...rest) {
      const sent = name === "bufferData" ? (typeof sizeOrOffset === "number" ? 0 : sizeOrOffset)
                                         : data;
      if (sent && sent.byteLength !== undefined) {
        // Emscripten's glue passes a view with a length, or the whole heap with an offset and one.
        const length = rest.length >= 2 ? rest[1] * (sent.BYTES_PER_ELEMENT || 1) : sent.byteLength;
        probe.uploaded += length;
      }
      return upload.call(this, target, sizeOrOffset, data, ...rest);
    };
  }
  for (const name of ["drawArrays", "drawElements"]) {
    const draw = proto[name];
    proto[name] = function (...args) { probe.drew = true; return draw.apply(this, args); };
  }
  const small = document.createElement("canvas");
  small.width = 48;
  small.height = 96;
  const snapshot = () => {
    const gl = document.querySelector("canvas");
    const c = small.getContext("2d", { willReadFrequently: true });
    c.drawImage(gl, 0, 0, small.width, small.height);
    return c.getImageData(0, 0, small.width, small.height).data;
  };
  probe.snap = snapshot;
  let framesSinceTap = 0;
  const afterFrame = () => {
    probe.frames += 1;
    if (probe.first === null && probe.drew) probe.first = performance.now();
    if (probe.tapAt !== null && probe.answer === null) {
      framesSinceTap += 1;
      const now = snapshot();
      let differ = 0;
      for (let i = 0; i < now.length; i += 4) {
        if ([0, 1, 2].some((k) => Math.abs(now[i + k] - probe.before[i + k]) > 24)) differ += 1;
      }
      if (differ / (now.length / 4) > 0.1) {
        probe.answer = { ms: performance.now() - probe.tapAt, frames: framesSinceTap };
      }
    }
    if (probe.tapAt === null) framesSinceTap = 0;
  };
  // Frame callbacks are wrapped one by one; the snapshot follows the last of a frame's (a
  // callback asked for during a frame runs in the next one).
  const raf = window.requestAnimationFrame.bind(window);
  let scheduled = 0, running = 0, frameTime = null;
  window.requestAnimationFrame = (callback) => {
    scheduled += 1;
    return raf((time) => {
      if (time !== frameTime) {
        frameTime = time;
        running = scheduled;
        scheduled = 0;
      }
      try { callback(time); } finally { if (--running === 0) afterFrame(); }
    });
  };
  window.addEventListener("touchstart", () => {
    if (probe.armed) {
      probe.armed = false;
      probe.tapAt = performance.now();
    }
  }, { capture: true, passive: true });
}

// The floor page answers a tap: its clear colour changes.
function floorAnswersTaps() {
  const proto = WebGLRenderingContext.prototype;
  const clearColor = proto.clearColor;
  let tapped = false;
  window.addEventListener("touchstart", () => { tapped = true; }, { passive: true });
  proto.clearColor = function (r, g, b, a) {
    return tapped ? clearColor.call(this, 0.9, 0.3, 0.1, a) : clearColor.call(this, r, g, b, a);
  };
}

async function open(url, { floor = false } = {}) {
  const phone = await launchPhone({ deviceScaleFactor: RATIO });
  await phone.context.addInitScript(instrument);
  if (floor) await phone.context.addInitScript(floorAnswersTaps);
  await phone.page.goto(url);
  await phone.page.waitForFunction(() => window.__probe && window.__probe.first !== null);
  return phone;
}

async function sample(phone) {
  const cdp = await phone.context.newCDPSession(phone.page);
  await cdp.send("Performance.enable");
  const metrics = async () => Object.fromEntries(
    (await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const result = {};
  for (const rate of [1, 4]) {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await phone.page.waitForTimeout(500);
    const a = await metrics();
    const start = await phone.page.evaluate(() => ({ f: __probe.frames, e: __probe.getError,
                                                     u: __probe.uploaded, t: performance.now() }));
    await phone.page.waitForTimeout(SAMPLE_MS);
    const end = await phone.page.evaluate(() => ({ f: __probe.frames, e: __probe.getError,
                                                   u: __probe.uploaded, t: performance.now() }));
    const b = await metrics();
    const frames = end.f - start.f;
    result[rate] = {
      fps: frames / ((end.t - start.t) / 1000),
      taskMs: ((b.TaskDuration - a.TaskDuration) * 1000) / frames,
      scriptMs: ((b.ScriptDuration - a.ScriptDuration) * 1000) / frames,
      getError: (end.e - start.e) / frames,
      uploaded: (end.u - start.u) / frames,
    };
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await cdp.detach();
  return result;
}

async function tapLatency(phone, x, y) {
  await phone.page.evaluate(() => {
    __probe.before = __probe.snap();
    __probe.answer = null;
    __probe.armed = true;
  });
  await phone.page.touchscreen.tap(x, y);
  await phone.page.waitForFunction(() => __probe.answer !== null, null, { timeout: 10000 });
  return phone.page.evaluate(() => __probe.answer);
}

// ---- download size of the shipped page
let download = 0;
for (const name of readdirSync(shipped)) {
  if (name === "build-hash.txt" || name.endsWith(".png")) continue;
  download += gzipSync(readFileSync(join(shipped, name)), { level: 9 }).length;
}
const floorDownload = gzipSync(readFileSync(join(floorDir, "floor.html")), { level: 9 }).length;

// ---- where PLAY is, from the test build
const probeServer = await serve(testSite);
const probeOne = await launchPhone({ deviceScaleFactor: RATIO });
await probeOne.page.goto(probeServer.url);
await probeOne.page.waitForFunction(() => window.mirrorstepTest && window.mirrorstepTest.state &&
  window.mirrorstepTest.state.buttons.PlayButton);
const { play, level } = await probeOne.page.evaluate(() => ({
  play: window.mirrorstepTest.state.buttons.PlayButton,
  level: window.mirrorstepTest.state.buttons.DifficultyButton,
}));
await probeOne.close();
await probeServer.close();

const gameServer = await serve(shipped);
const floorServer = await serve(floorDir);
const figures = { game: [], floor: [] };
for (let run = 0; run < RUNS; ++run) {
  // The floor page, then the game, each in a fresh profile (so the first frame is cold).
  {
    const phone = await open(`${floorServer.url}floor.html`, { floor: true });
    const first = await phone.page.evaluate(() => __probe.first);
    await phone.page.waitForTimeout(500);
    const frames = await sample(phone);
    const tap = await tapLatency(phone, 195, 422);
    figures.floor.push({ first, frames, tap });
    await phone.close();
  }
  {
    const phone = await open(gameServer.url);
    const first = await phone.page.evaluate(() =>
      performance.getEntriesByName("mirrorstep-first-frame")[0].startTime);
    await phone.page.waitForTimeout(1000);
    const tap = await tapLatency(phone, play.x, play.y);
    await phone.page.waitForFunction(
      () => document.getElementById("announcer").textContent.includes("Round 1"), null,
      { timeout: 10000 });
    await phone.page.waitForTimeout(1000);
    const frames = await sample(phone);
    if (phone.problems.length) console.log(`  page problems: ${phone.problems.join("; ")}`);
    await phone.close();
    // The level button changes the menu's picture within the scene (PLAY loads a scene).
    const again = await open(gameServer.url);
    await again.page.waitForTimeout(1000);
    // The first touch also starts the page's sound (an audio context, its worklet): the second
    // is timed.
    if (level) await again.page.touchscreen.tap(level.x, level.y);
    await again.page.waitForTimeout(1000);
    const tapLevel = level ? await tapLatency(again, level.x, level.y) : { ms: NaN, frames: NaN };
    await again.close();
    figures.game.push({ first, frames, tap, tapLevel });
  }
}
await gameServer.close();
await floorServer.close();

const row = (label, pick, digits = 1) => {
  const g = median(figures.game.map(pick)), f = median(figures.floor.map(pick));
  console.log(`${label.padEnd(36)} ${g.toFixed(digits).padStart(9)} ${f.toFixed(digits).padStart(9)}` +
              `   ${(g / f).toFixed(2)}x`);
};
console.log(`medians of ${RUNS} runs, Chromium as a phone 390x844 at pixel ratio ${RATIO}` +
            ` (game: the easy play scene)`);
console.log(`${"".padEnd(36)} ${"game".padStart(9)} ${"floor".padStart(9)}   game/floor`);
row("frames per second", (r) => r.frames[1].fps);
row("frames per second, CPU throttled 4x", (r) => r.frames[4].fps);
row("main-thread task ms per frame", (r) => r.frames[1].taskMs, 2);
row("  the same, throttled 4x", (r) => r.frames[4].taskMs, 2);
row("script ms per frame", (r) => r.frames[1].scriptMs, 2);
row("  the same, throttled 4x", (r) => r.frames[4].scriptMs, 2);
const errors = median(figures.game.map((r) => Math.max(r.frames[1].getError, r.frames[4].getError)));
console.log(`${"getError calls per frame".padEnd(36)} ${errors.toFixed(2).padStart(9)} ${"0.00".padStart(9)}`);
const tapRows = (label, pick) => {
  const g = median(figures.game.map((r) => pick(r).ms)), f = median(figures.floor.map((r) => r.tap.ms));
  const gf = median(figures.game.map((r) => pick(r).frames)), ff = median(figures.floor.map((r) => r.tap.frames));
  console.log(`${label.padEnd(36)} ${g.toFixed(1).padStart(9)} ${f.toFixed(1).padStart(9)}   ` +
              `(${gf} frame(s) against ${ff})`);
};
row("KB handed to GL buffers per frame", (r) => r.frames[1].uploaded / 1024, 1);
tapRows("tap level button (2nd touch), ms", (r) => r.tapLevel);
tapRows("tap PLAY (1st touch, loads a scene)", (r) => r.tap);
row("cold first frame, ms", (r) => r.first, 0);
console.log(`${"download, KB gzip -9".padEnd(36)} ${kb(download).padStart(9)} ${kb(floorDownload).padStart(9)}`);
for (const who of ["game", "floor"]) {
  console.log(`  ${who}: fps ${figures[who].map((r) => r.frames[1].fps.toFixed(1)).join(", ")}; ` +
              `throttled ${figures[who].map((r) => r.frames[4].fps.toFixed(1)).join(", ")}` +
              ` (task ms ${figures[who].map((r) => r.frames[4].taskMs.toFixed(1)).join(", ")}); ` +
              `tap ms ${figures[who].map((r) => r.tap.ms.toFixed(0)).join(", ")}` +
              (who === "game" ? ` (level ${figures.game.map((r) => r.tapLevel.ms.toFixed(0)).join(", ")})` : "") + "; " +
              `first frame ms ${figures[who].map((r) => r.first.toFixed(0)).join(", ")}`);
}
