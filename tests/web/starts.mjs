// Loads the page many times in one engine and counts the starts: those that reached the menu at
// once, those the page's own retry rescued (it tells the tests what the first try met), and those that
// ended on the failure message, with its text. A load the driver lost (its browser went) is
// counted apart and the browser started afresh. A measurement, not a test: it always exits 0.
//
//   node starts.mjs ENGINE SITE_DIR [LOADS [LOADS_PER_BROWSER]]      (ENGINE: webkit, firefox)
// Every LOADS_PER_BROWSER loads (50) the browser starts afresh, so both first visits and later
// loads in the same browser are counted.
import { resolve } from "node:path";
import { launchEngine, engineMissing } from "./engines.mjs";
import { serve } from "./serve.mjs";

const [name, siteArg, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 500);
const perBrowser = Number(process.argv[5] || 50);
if (engineMissing(name)) {
  console.log(`SKIP ${name}: ${engineMissing(name)}`);
  process.exit(0);
}
const server = await serve(resolve(siteArg));
const counts = { started: 0, retried: 0, retriedTwice: 0, failed: 0, stuck: 0, lost: 0 };
const failures = [];
let engine = null;
// A browser that will not start (no display free, a hung session) is tried once more.
async function launch() {
  for (let attempt = 0; attempt < 2; ++attempt) {
    try {
      const e = await launchEngine(name, { pixelRatio: 2 });
      if (e) return e;
    } catch (e) {
      console.log(`${name} did not start: ${e.message}`);
    }
  }
  return null;
}
for (let load = 0; load < loads; ++load) {
  if (load % perBrowser === 0) {
    if (engine) await engine.close();
    engine = await launch();
    if (!engine) {
      console.log(`${name} could not start`);
      break;
    }
  }
  const { page } = engine;
  try {
    await page.goto(`${server.url}?load=${load}`);
  } catch (e) {
    // The driver lost its browser (it does, rarely, under load): not a start of ours to count.
    ++counts.lost;
    console.log(`load ${load} lost: ${e.message}`);
    await engine.close().catch(() => {});
    engine = await launch();
    if (!engine) break;
    continue;
  }
  const outcome = await page.waitForFunction(() => {
    const failure = document.getElementById("failure");
    if (failure && !failure.hidden) return { failed: document.getElementById("failure-text").textContent };
    const s = window.mirrorstepTest && window.mirrorstepTest.state;
    if (s && s.scene === "Menu") {
      return Module.mirrorstepStartRetries ? { retried: Module.mirrorstepRetriedStart,
                                               retries: Module.mirrorstepStartRetries } : {};
    }
    return null;
  }, null, { timeout: 30000 }).catch(() => ({ stuck: true }));
  if (outcome.stuck) ++counts.stuck;
  else if (outcome.failed) {
    ++counts.failed;
    failures.push(`load ${load}: ${outcome.failed}`);
  } else if (outcome.retried) {
    ++counts.retried;
    if (outcome.retries > 1) ++counts.retriedTwice;
    failures.push(`load ${load} retried ${outcome.retries}×, last met: ${outcome.retried}`);
  } else ++counts.started;
  if ((load + 1) % 50 === 0) console.log(`${load + 1} loads: ${JSON.stringify(counts)}`);
}
if (engine) await engine.close();
await server.close();
const done = counts.started + counts.retried + counts.failed + counts.stuck;
console.log(`${name}: ${JSON.stringify(counts)} of ${done} loads (${loads} asked)`);
for (const line of failures) console.log(`  ${line}`);
process.exit(0);
