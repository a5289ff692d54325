// Browser tests of reduced motion (Chromium, phone 390x844, touch): the menu's pixels that change
// over one second, with prefers-reduced-motion asked for while the menu runs and after a reload
// under it, are under a tenth of those without it; and asking for motion again brings it back.
// Then a round and a game over under it still play.
//
//   node motion.mjs SITE_DIR [SCREENSHOT_DIR]
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { findChromium, launchPhone, runSteps } from "./browser.mjs";
import { gamePage, keepLiveRegion } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });
if (!findChromium()) {
  console.log("SKIP motion tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const server = await serve(site);
const phone = await launchPhone();
const { page } = phone;
await keepLiveRegion(phone.context);
const game = gamePage(page);
const { until, picture, pressable, tapButton, playRound, tapWrongTile } = game;
const steps = [];
const step = (name, run) => steps.push({ name, run });
async function shot(name) {
  if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
}

// Pixels of the canvas (at half its CSS size) that change from one picture to the next, summed
// over ten pictures a tenth of a second apart: what moves on the screen over one second.
const WIDTH = 195, HEIGHT = 422;
async function changedPixelsOverOneSecond() {
  let last = await picture(WIDTH, HEIGHT);
  let changed = 0;
  for (let i = 0; i < 10; ++i) {
    await page.waitForTimeout(100);
    const now = await picture(WIDTH, HEIGHT);
    for (let p = 0; p < now.length; p += 4) {
      if (Math.abs(now[p] - last[p]) > 8 || Math.abs(now[p + 1] - last[p + 1]) > 8 ||
          Math.abs(now[p + 2] - last[p + 2]) > 8) {
        ++changed;
      }
    }
    last = now;
  }
  return changed;
}

let moving = 0;
const settled = () => until((s) => s.scene === "Menu" && pressable(s, "PlayButton"), "the menu");

step("without the wish the menu sphere swings", async () => {
  await page.emulateMedia({ reducedMotion: "no-preference" });
  await page.goto(server.url);
  await settled();
  await game.gameSecondsPass(0.5);
  moving = await changedPixelsOverOneSecond();
  console.log(`# the menu without reduced motion: ${moving} changed pixels over 1 s`);
  if (moving < 2000) throw new Error(`only ${moving} pixels changed: the measure sees no motion`);
});

step("asked for while the menu runs, less than a tenth of that moves", async () => {
  await page.emulateMedia({ reducedMotion: "reduce" });
  await game.framesPass(10);
  const still = await changedPixelsOverOneSecond();
  console.log(`# the menu under reduced motion: ${still} changed pixels over 1 s`);
  if (still * 10 >= moving) throw new Error(`${still} changed pixels, against ${moving} without`);
  await shot("motion-01-menu-reduced");
});

step("asked for motion again, the sphere swings again", async () => {
  await page.emulateMedia({ reducedMotion: "no-preference" });
  await game.framesPass(10);
  const again = await changedPixelsOverOneSecond();
  if (again * 2 < moving) throw new Error(`${again} changed pixels, against ${moving} before`);
});

step("a page that starts under it moves less than a tenth as well", async () => {
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.reload();
  await settled();
  await game.gameSecondsPass(0.5);
  const still = await changedPixelsOverOneSecond();
  if (still * 10 >= moving) throw new Error(`${still} changed pixels, against ${moving} without`);
});

step("under it a round and a game over play as ever", async () => {
  await tapButton("PlayButton");
  await until((s) => s.scene === "SampleScene" && s.play, "the easy level");
  await playRound();
  await game.gameSecondsPass(0.3);
  await shot("motion-02-round-cleared");
  await tapWrongTile();
  await until((s) => pressable(s, "RetryButton") && pressable(s, "MenuButton"),
              "the game-over panel");
  await shot("motion-03-game-over");
});

let failed = await runSteps(steps, { stopAtFirstFailure: true, onFailure: () => shot("motion-failure") });
if (!failed && phone.problems.length > 0) {
  failed = 1;
  console.log(`not ok - the page logged errors:\n  ${phone.problems.join("\n  ")}`);
}
await phone.close();
await server.close().catch(() => {});
process.exit(failed);
