// The phone walk-through and the storage faults in another browser engine (engines.mjs), with
// the same page helpers as Chromium's (game.mjs): a shorter walk, since the soaks stay Chromium's.
//
//   node engine_walk.mjs ENGINE SITE_DIR      (ENGINE: webkit, firefox)
//
// Menu → the first press unlocks the sound → PLAY → a round played on the mirrored tiles (touch
// in Firefox; WebKit's driver sends touches as mouse events) → a wrong tile ends the game → MENU
// → a reload keeps the best score → a damaged stored value is kept aside → a full quota mid-game:
// the game plays on → offline, the page reloads from the service worker; no errors on the way.
// Without the engine's browser it says so in one line and passes.
import { resolve } from "node:path";
import { runSteps } from "./browser.mjs";
import { ENGINES, engineMissing, launchEngine } from "./engines.mjs";
import { gamePage } from "./game.mjs";
import { serve } from "./serve.mjs";

const name = process.argv[2];
const site = resolve(process.argv[3] || "../../build/web-test/site");
const label = ENGINES[name].label;
const KEY = "mirrorstep.settings";

if (engineMissing(name)) {
  console.log(`SKIP ${label} tests: ${engineMissing(name)}`);
  process.exit(0);
}
const server = await serve(site);
const engine = await launchEngine(name);
if (!engine) {
  console.log(`SKIP ${label} tests: the browser did not start`);
  await server.close();
  process.exit(0);
}
const { page } = engine;
// Everything the live region says, kept from the page's load on (what it said before this runs
// is still among the region's last lines).
engine.afterLoad(() => {
  const announcer = document.getElementById("announcer");
  window.heard = Array.from(announcer.children, (p) => p.textContent);
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) window.heard.push(node.textContent);
    }
  }).observe(announcer, { childList: true });
});
const game = gamePage(page);
const { state, until, tapButton, playRound, tapWrongTile, heardLine } = game;
const menuShown = (s) => s.scene === "Menu" && s.frame > 5;
const steps = [];
const step = (title, run) => steps.push({ name: `${label}: ${title}`, run });
let best = 0;

step("the page loads, hides its loading view and shows the menu", async () => {
  await page.goto(server.url);
  await until(menuShown, "the menu", 30000);
  await page.waitForFunction(() => document.getElementById("loading").hidden);
  await heardLine("Menu. Level BASIC. 0 stars.");
  const size = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: c.clientWidth, ratio: devicePixelRatio };
  });
  // Rendered at a pixel ratio of at most 2.
  if (size.width !== size.css * Math.min(2, size.ratio)) {
    throw new Error(`framebuffer ${JSON.stringify(size)}`);
  }
});

// Presses a button and waits until the live region says `line` anew (a slow engine's frames come
// far apart: the next press waits for this one's answer, as a player's would).
async function pressAndHear(name, line) {
  const from = (await game.heard()).length;
  await tapButton(name);
  await page.waitForFunction(([n, l]) => window.heard.slice(n).some((said) => said.includes(l)),
                             [from, line], { timeout: 10000 })
    .catch(async () => {
      throw new Error(`after ${name} the live region never said "${line}"; it said ` +
                      JSON.stringify((await game.heard()).slice(from)));
    });
}

step("the first press unlocks the sound", async () => {
  await pressAndHear("DifficultyButton", "Menu. Level MEDIUM, locked. 0 stars.");
  await page.waitForFunction(() => Module.mirrorstepSoundState() === "running", null,
                             { timeout: 5000 });
  await pressAndHear("DifficultyButton", "Menu. Level ");
  await pressAndHear("DifficultyButton", "Menu. Level BASIC. 0 stars.");
});

step("PLAY, a round on the mirrored tiles, a wrong tile ends the game, MENU", async () => {
  await tapButton("PlayButton");
  await until((s) => s.scene === "SampleScene", "the easy play scene");
  await heardLine("Round 1");
  await playRound();
  await heardLine("Score 1");
  const over = await tapWrongTile();
  if (!over.play.wrongStep) throw new Error("the game over was not the wrong tile's");
  await heardLine("Game over: wrong tile. Score 1.");
  best = (await state()).settings.ints.highscore;
  if (best !== 1) throw new Error(`best score ${best}, expected 1`);
  await tapButton("MenuButton");
  await until((s) => s.scene === "Menu", "the menu");
});

step("a reload keeps the best score", async () => {
  await game.untilAllStored("before the reload");
  await page.reload();
  const s = await until(menuShown, "the menu after the reload", 30000);
  if (s.settings.ints.highscore !== best) throw new Error(`best ${s.settings.ints.highscore}`);
});

step("a damaged stored value is kept aside under a key of its own", async () => {
  const damaged = '{"version": 1, "ints": {"highscore": 4';
  await page.evaluate(([k, text]) => localStorage.setItem(k, text), [KEY, damaged]);
  await page.reload();
  await until(menuShown, "the menu after the damage", 30000);
  const kept = await page.evaluate((k) => localStorage.getItem(`${k}.damaged`), KEY);
  if (kept !== damaged) throw new Error(`kept aside: ${kept}`);
  await tapButton("SoundButton");  // play goes on from defaults and is stored again
  await page.waitForFunction((k) => {
    try { return JSON.parse(localStorage.getItem(k)).version === 1; } catch { return false; }
  }, KEY, { timeout: 5000 });
});

step("a full quota mid-game: the game plays on", async () => {
  await page.evaluate(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  await tapButton("SoundButton");  // a change to write, which fails
  await tapButton("PlayButton");
  await until((s) => s.scene === "SampleScene", "the play scene");
  await game.gameSecondsPass(1.1);  // the write is tried again meanwhile
  await tapWrongTile();
  await tapButton("MenuButton");
  await until((s) => s.scene === "Menu", "the menu");
});

step("offline, the page reloads from the service worker", async () => {
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 10000 });
  await server.close();
  const before = server.served.length;
  await page.reload();
  await until(menuShown, "the menu offline", 30000);
  if (server.served.length !== before) throw new Error("the offline reload reached the server");
});

let failed = await runSteps(steps, { stopAtFirstFailure: true });
await engine.gather();
// Warnings are expected (the full quota's); shown, so a new one is seen.
for (const line of engine.warnings) console.log(`# ${label}: ${line}`);
if (!failed && engine.problems.length > 0) {
  failed = 1;
  console.log(`not ok - ${label}: the page logged errors:\n  ${engine.problems.join("\n  ")}`);
} else if (!failed) {
  console.log(`ok - ${label}: the page logged no errors`);
}
await engine.close();
await server.close().catch(() => {});
process.exit(failed);
