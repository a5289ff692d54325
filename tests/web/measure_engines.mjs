// Figures for the README in the other engines (engines.mjs), as measure.mjs gives Chromium's:
// the first frame after navigation in a fresh browser, and frames per second on the easy play
// scene at pixel ratio 2 and 3 (the game renders at most at 2), served from localhost.
//
//   node measure_engines.mjs ENGINE SHIPPED_SITE_DIR TEST_SITE_DIR     (ENGINE: webkit, firefox)
//
// The shipped build is measured; the test build only says where the PLAY button is.
import { resolve } from "node:path";
import { ENGINES, engineMissing, launchEngine } from "./engines.mjs";
import { serve } from "./serve.mjs";

const [name, shippedArg, testArg] = process.argv.slice(2);
const label = ENGINES[name].label;
if (engineMissing(name)) {
  console.log(`SKIP ${label}: ${engineMissing(name)}`);
  process.exit(0);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrame = (page) => page.waitForFunction(() => {
  const mark = performance.getEntriesByName("mirrorstep-first-frame")[0];
  return mark ? mark.startTime : null;
}, null, { timeout: 30000 });

const probeServer = await serve(resolve(testArg));
const probe = await launchEngine(name, { pixelRatio: 2 });
await probe.page.goto(probeServer.url);
const play = await probe.page.waitForFunction(() => window.mirrorstepTest &&
  window.mirrorstepTest.state && window.mirrorstepTest.state.buttons.PlayButton);
await probe.close();
await probeServer.close();

const server = await serve(resolve(shippedArg));
const cold = [];
for (let run = 0; run < 5; ++run) {
  const engine = await launchEngine(name, { pixelRatio: 3 });
  await engine.page.goto(server.url);
  cold.push(await firstFrame(engine.page));
  await engine.close();
}
console.log(`${label}: first frame after navigation, cold median ${median(cold).toFixed(0)} ms ` +
            `(${cold.map((t) => t.toFixed(0)).join(", ")})`);

for (const ratio of [2, 3]) {
  const engine = await launchEngine(name, { pixelRatio: ratio });
  const { page } = engine;
  await page.goto(server.url);
  await firstFrame(page);
  await page.waitForTimeout(500);
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(
    () => document.getElementById("announcer").textContent.includes("Round 1"), null,
    { timeout: 10000 });
  await page.waitForTimeout(1000);
  const fps = await page.evaluate(() => new Promise((done) => {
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
  const size = await page.evaluate(() => [devicePixelRatio, canvas.width, canvas.height]);
  console.log(`${label}: play scene at device pixel ratio ${size[0]} (framebuffer ` +
              `${size[1]}x${size[2]}): ${fps.fps.toFixed(1)} fps, 99th percentile frame gap ` +
              `${fps.worst.toFixed(1)} ms`);
  await engine.close();
}
await server.close();
