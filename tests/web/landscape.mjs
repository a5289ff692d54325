// Browser tests of a phone held sideways (844x390 CSS pixels at pixel ratio 3, touch): the game
// fills the screen rather than a portrait column, and every button of the menu and of the game
// over is at least 44x44 CSS pixels, on the screen and clear of every other button; the board's
// tiles take their taps; the test advert's close is a fingertip. Then the same page turned
// upright lays out as a portrait phone again.
//
//   node landscape.mjs SITE_DIR [SCREENSHOT_DIR]
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { findChromium, launchPhone, runSteps } from "./browser.mjs";
import { gamePage, keepLiveRegion } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });
if (!findChromium()) {
  console.log("SKIP landscape tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const SIDEWAYS = { width: 844, height: 390 };
const MIN_TARGET = 44;  // CSS pixels

const server = await serve(site);
const phone = await launchPhone({ viewport: SIDEWAYS });
const { page } = phone;
await keepLiveRegion(phone.context);
const game = gamePage(page);
const { until, tapButton, pressable, playRound, tapWrongTile, heardLine } = game;
const steps = [];
const step = (name, run) => steps.push({ name, run });
async function shot(name) {
  if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
}

// The buttons a person can press now (shown, pressable, nothing over their centre), each checked
// for size, for lying on the canvas and for not overlapping another; returns their names.
function checkButtons(s, size, where) {
  const shown = Object.entries(s.buttons).filter(([, b]) => b.interactable && b.reachable);
  const problems = [];
  for (const [name, b] of shown) {
    if (b.width < MIN_TARGET || b.height < MIN_TARGET) {
      problems.push(`${name} is ${b.width.toFixed(1)}x${b.height.toFixed(1)} CSS px`);
    }
    if (b.x - b.width / 2 < -0.5 || b.y - b.height / 2 < -0.5 ||
        b.x + b.width / 2 > size.width + 0.5 || b.y + b.height / 2 > size.height + 0.5) {
      problems.push(`${name} leaves the canvas: ${JSON.stringify(b)}`);
    }
  }
  for (let i = 0; i < shown.length; ++i) {
    for (let j = i + 1; j < shown.length; ++j) {
      const [an, a] = shown[i];
      const [bn, b] = shown[j];
      if (Math.abs(a.x - b.x) * 2 < a.width + b.width && Math.abs(a.y - b.y) * 2 < a.height + b.height) {
        problems.push(`${an} overlaps ${bn}`);
      }
    }
  }
  if (problems.length > 0) throw new Error(`${where}: ${problems.join("; ")}`);
  return shown.map(([name]) => name);
}

async function canvasSize() {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.clientWidth, height: c.clientHeight };
  });
}

step("the menu fills the sideways screen", async () => {
  await page.goto(server.url);
  await until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
  await heardLine("Menu. Level BASIC. 0 stars.");
  const size = await canvasSize();
  if (Math.abs(size.width - SIDEWAYS.width) > 1 || Math.abs(size.height - SIDEWAYS.height) > 1) {
    throw new Error(`the canvas is ${JSON.stringify(size)}, not the whole screen`);
  }
  await shot("landscape-01-menu");
});

step("every menu button is at least 44x44 CSS px, on the screen and clear of the others", async () => {
  const s = await until((s) => pressable(s, "PlayButton"), "the menu's buttons");
  const names = checkButtons(s, await canvasSize(), "the menu");
  for (const needed of ["SoundButton", "TutorialButton", "ResetButton", "DifficultyButton",
                        "UnlockHardButton", "UnlockCrazyButton", "PlayButton"]) {
    if (!names.includes(needed)) throw new Error(`${needed} cannot be pressed: ${names.join(", ")}`);
  }
  // The top row and the play button sit on the right; the sphere and title have the left.
  for (const name of names) {
    if (s.buttons[name].x - s.buttons[name].width / 2 < SIDEWAYS.width / 2) {
      throw new Error(`${name} reaches into the left half: ${JSON.stringify(s.buttons[name])}`);
    }
  }
});

step("PLAY opens the board, whose tiles lie on the left and take their taps", async () => {
  await tapButton("PlayButton");
  const s = await until((s) => s.scene === "SampleScene" && s.play, "the easy level");
  for (const [key, [x, y]] of Object.entries(s.play.tiles)) {
    if (x < 0 || x > SIDEWAYS.width / 2 || y < 0 || y > SIDEWAYS.height) {
      throw new Error(`tile ${key} at ${x},${y} is not on the left half`);
    }
  }
  await playRound();
  await heardLine("Score 1");
  await shot("landscape-02-play");
});

step("every game-over button is at least 44x44 CSS px, on the screen and clear of the others", async () => {
  await tapWrongTile();
  const s = await until((s) => pressable(s, "RetryButton") && pressable(s, "MenuButton") &&
                        (pressable(s, "ReviveButton") || pressable(s, "TryAgainButton")),
                        "the settled game-over panel");
  checkButtons(s, await canvasSize(), "the game over");
  await shot("landscape-03-game-over");
});

step("the test advert fits the sideways screen, with a close target of at least 44 CSS px", async () => {
  await tapButton("ReviveButton");
  const s = await until((s) => s.advert.video, "the advert's video");
  await shot("landscape-04-advert");
  const close = s.advert.close;
  if (close.width < MIN_TARGET || close.height < MIN_TARGET) {
    throw new Error(`the advert's close target is ${close.width}x${close.height} CSS px`);
  }
  await game.tap(close.x, close.y);
  await until((s) => !s.advert.video && pressable(s, "MenuButton"), "the game over again");
});

step("MENU from the game over goes back to the menu", async () => {
  await tapButton("MenuButton");
  await until((s) => s.scene === "Menu" && pressable(s, "PlayButton"), "the menu again");
});

step("turned upright the page lays out as a portrait phone", async () => {
  await page.setViewportSize({ width: 390, height: 844 });
  const s = await until((s) => pressable(s, "PlayButton") && s.buttons.PlayButton.x < 200 &&
                        s.buttons.PlayButton.y > 422, "the portrait menu");
  checkButtons(s, await canvasSize(), "the portrait menu");
});

let failed = await runSteps(steps, { stopAtFirstFailure: true, onFailure: () => shot("landscape-failure") });
if (!failed && phone.problems.length > 0) {
  failed = 1;
  console.log(`not ok - the page logged errors:\n  ${phone.problems.join("\n  ")}`);
}
await phone.close();
await server.close().catch(() => {});
process.exit(failed);
