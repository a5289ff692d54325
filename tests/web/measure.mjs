// Figures for the README: download size (gzip), first frame after navigation, frames per second
// on a play scene, all in Debian's headless Chromium as a phone, served from localhost.
//
//   node measure.mjs SHIPPED_SITE_DIR TEST_SITE_DIR
//
// The shipped build is measured; the test build only says where the PLAY button is.
import { readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launchPhone } from "./browser.mjs";
import { serve } from "./serve.mjs";

const shipped = resolve(process.argv[2] || "../../build/web/site");
const testSite = resolve(process.argv[3] || "../../build/web-test/site");

const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const kb = (bytes) => (bytes / 1024).toFixed(1);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// ---- download size
const groups = { game: [], page: [], icons: [] };
for (const name of readdirSync(shipped)) {
  if (name === "build-hash.txt") continue;
  const group = name.startsWith("mirrorstep.") ? "game" : name.endsWith(".png") ? "icons" : "page";
  groups[group].push([name, gz(join(shipped, name))]);
}
console.log("download (gzip -9):");
for (const [group, files] of Object.entries(groups)) {
  const total = files.reduce((sum, [, size]) => sum + size, 0);
  console.log(`  ${group}: ${kb(total)} KB (${files.map(([n, s]) => `${n} ${kb(s)}`).join(", ")})`);
}
const counted = [...groups.game, ...groups.page].reduce((sum, [, size]) => sum + size, 0);
console.log(`  game + page: ${kb(counted)} KB`);

// ---- where PLAY is, from the test build
const probeServer = await serve(testSite);
const probe = await launchPhone({ deviceScaleFactor: 2 });
await probe.page.goto(probeServer.url);
await probe.page.waitForFunction(() => window.mirrorstepTest && window.mirrorstepTest.state &&
  window.mirrorstepTest.state.buttons.PlayButton);
const play = await probe.page.evaluate(() => window.mirrorstepTest.state.buttons.PlayButton);
await probe.close();
await probeServer.close();

// ---- first frame, cold (fresh profile) and warm (the service worker's cache)
const server = await serve(shipped);
const cold = [];
const warm = [];
const firstFrame = (page) => page.evaluate(() =>
  new Promise((done) => {
    const look = () => {
      const mark = performance.getEntriesByName("mirrorstep-first-frame")[0];
      if (mark) done(mark.startTime);
      else setTimeout(look, 10);
    };
    look();
  }));
for (let run = 0; run < 5; ++run) {
  const phone = await launchPhone();
  await phone.page.goto(server.url);
  cold.push(await firstFrame(phone.page));
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.waitForFunction(() => !!navigator.serviceWorker.controller);
  await phone.page.reload();
  warm.push(await firstFrame(phone.page));
  await phone.close();
}
console.log(`first frame after navigation: cold median ${median(cold).toFixed(0)} ms ` +
            `(${cold.map((t) => t.toFixed(0)).join(", ")}), from the offline cache median ` +
            `${median(warm).toFixed(0)} ms (${warm.map((t) => t.toFixed(0)).join(", ")})`);

// ---- frames per second on the easy play scene, at pixel ratio 2 and 3 (rendered at 2)
for (const ratio of [2, 3]) {
  const phone = await launchPhone({ deviceScaleFactor: ratio });
  await phone.page.goto(server.url);
  await firstFrame(phone.page);
  await phone.page.waitForTimeout(500);
  await phone.page.touchscreen.tap(play.x, play.y);
  // The live region says the first round once the play scene is on.
  await phone.page.waitForFunction(
    () => document.getElementById("announcer").textContent.includes("Round 1"), null,
    { timeout: 10000 });
  await phone.page.waitForTimeout(1000);
  const fps = await phone.page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const gaps = [];
    let last = start;
    const tick = (now) => {
      frames += 1;
      gaps.push(now - last);
      last = now;
      if (now - start < 5000) requestAnimationFrame(tick);
      else {
        gaps.sort((a, b) => a - b);
        done({ fps: frames / ((now - start) / 1000), worst: gaps[Math.floor(gaps.length * 0.99)] });
      }
    };
    requestAnimationFrame(tick);
  }));
  const size = await phone.page.evaluate(() => [canvas.width, canvas.height]);
  console.log(`play scene at device pixel ratio ${ratio} (framebuffer ${size.join("x")}): ` +
              `${fps.fps.toFixed(1)} fps, 99th percentile frame gap ${fps.worst.toFixed(1)} ms`);
  // The page's memory after the start and six seconds of play: the WebAssembly memory only grows, so its
  // size is the peak; the JavaScript heap as Chromium counts it.
  const cdp = await phone.context.newCDPSession(phone.page);
  await cdp.send("Performance.enable");
  const { metrics } = await cdp.send("Performance.getMetrics");
  const metric = (name) => (metrics.find((m) => m.name === name) || { value: 0 }).value;
  const wasmBytes = await phone.page.evaluate(() => Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0);
  console.log(`  memory: WebAssembly ${(wasmBytes / 1048576).toFixed(1)} MB, JavaScript heap ` +
              `${(metric("JSHeapUsedSize") / 1048576).toFixed(1)} MB used of ` +
              `${(metric("JSHeapTotalSize") / 1048576).toFixed(1)} MB`);
  if (phone.problems.length) console.log(`  page problems: ${phone.problems.join("; ")}`);
  await phone.close();
}
await server.close();
