// Browser tests of keyboard play: a player with only a keyboard, on a phone-sized page and on a
// laptop-sized one. Tab reaches PLAY and the live region names it, Enter starts a game, the
// board's keys (by their place: KeyQ, Numpad7, ...) clear a round and a wrong one ends the game,
// Tab reaches the game over's buttons, Escape leaves for the menu. Nothing is touched or clicked.
//
//   node keyboard.mjs SITE_DIR [SCREENSHOT_DIR]
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { findChromium, launchPhone, PHONE, runSteps } from "./browser.mjs";
import { gamePage, keepLiveRegion } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });
if (!findChromium()) {
  console.log("SKIP keyboard tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const LAPTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false,
                 hasTouch: false };
const KEYS = {
  3: ["KeyQ", "KeyW", "KeyE", "KeyA", "KeyS", "KeyD", "KeyZ", "KeyX", "KeyC"],
  4: ["Digit1", "Digit2", "Digit3", "Digit4", "KeyQ", "KeyW", "KeyE", "KeyR",
      "KeyA", "KeyS", "KeyD", "KeyF", "KeyZ", "KeyX", "KeyC", "KeyV"],
};

// The board's keys lie on the tiles as the screen shows them: rows from the top, each from the
// left. Returns the key over the tile at (x, y) in CSS pixels.
function keyAt(play, x, y) {
  const n = play.boardSize;
  const tiles = Object.values(play.tiles).sort((a, b) => a[1] - b[1]);
  const grid = [];
  for (let row = 0; row < n; ++row) {
    grid.push(...tiles.slice(row * n, row * n + n).sort((a, b) => a[0] - b[0]));
  }
  const i = grid.findIndex((t) => Math.abs(t[0] - x) < 1 && Math.abs(t[1] - y) < 1);
  if (i < 0) throw new Error(`no key over the tile at ${x},${y}`);
  return KEYS[n][i];
}

const server = await serve(site);
let failed = 0;
for (const [label, device] of [["390x844", PHONE], ["1280x720", LAPTOP]]) {
  const browser = await launchPhone(device);
  const { page, context } = browser;
  await keepLiveRegion(context);
  const game = gamePage(page);
  const { until, heard, heardLine } = game;
  const steps = [];
  const step = (name, run) => steps.push({ name: `${label}: ${name}`, run });
  const shot = (name) => shots && page.screenshot({ path: join(shots, `keyboard-${label}-${name}.png`) });
  const pressKey = async (code) => {
    await page.keyboard.press(code);
    await game.framesPass(3);
  };
  // Tabs until the live region names the button.
  async function tabTo(name) {
    for (let i = 0; i < 16; ++i) {
      const from = (await heard()).length;
      await pressKey("Tab");
      const said = (await heard()).slice(from);
      if (said.some((line) => line.includes(`${name}, button`))) return;
    }
    throw new Error(`Tab never reached ${name}; the live region said ${JSON.stringify(await heard())}`);
  }

  step("the canvas takes the page's focus and Tab reaches PLAY, named in the live region", async () => {
    await page.goto(server.url);
    await until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { tabIndex: c.tabIndex, focused: document.activeElement === c };
    });
    if (canvas.tabIndex !== 0 || !canvas.focused) {
      throw new Error(`the canvas is not the page's focus: ${JSON.stringify(canvas)}`);
    }
    await tabTo("PLAY");
    // The game keeps Tab: the focus stays on the canvas.
    const still = await page.evaluate(() => document.activeElement === document.getElementById("canvas"));
    if (!still) throw new Error("Tab left the canvas");
    await shot("menu-focus");
  });

  step("Enter starts a game and the tile keys clear a round", async () => {
    await pressKey("Enter");
    await until((s) => s.scene === "SampleScene", "the easy play scene after Enter on PLAY");
    const s = await until(game.playersTurn, "the player's turn", 30000);
    await game.playRound((x, y) => pressKey(keyAt(s.play, x, y)));
    await heardLine("Score 1");
  });

  step("a wrong tile key ends the game; Tab reaches its buttons; Escape leaves for the menu", async () => {
    const s = await until(game.playersTurn, "the player's turn", 30000);
    await game.tapWrongTile((x, y) => pressKey(keyAt(s.play, x, y)));
    await until((s) => game.pressable(s, "MenuButton"), "the game over's MENU button");
    await tabTo("MENU");
    await shot("gameover-focus");
    await pressKey("Escape");
    await until((s) => s.scene === "Menu", "the menu after Escape");
  });

  step("keys the game does not use stay the browser's", async () => {
    const kept = await page.evaluate(() => {
      const seen = {};
      const listen = (e) => { seen[e.code] = e.defaultPrevented; };
      window.addEventListener("keydown", listen);
      for (const code of ["KeyQ", "KeyL", "F5"]) {
        document.getElementById("canvas").dispatchEvent(
          new KeyboardEvent("keydown", { code, key: code, bubbles: true, cancelable: true }));
      }
      window.removeEventListener("keydown", listen);
      return seen;
    });
    if (kept.KeyL || kept.F5 || !kept.KeyQ) {
      throw new Error(`the wrong keys were kept from the browser: ${JSON.stringify(kept)}`);
    }
  });

  failed += await runSteps(steps, { stopAtFirstFailure: true });
  if (browser.problems.length > 0) {
    failed += 1;
    console.log(`not ok - ${label}: the page logged errors:\n  ${browser.problems.join("\n  ")}`);
  }
  await browser.close();
}
await server.close();
process.exit(failed ? 1 : 0);
