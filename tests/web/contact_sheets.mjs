// Contact sheets of the phone build: every scene and panel photographed at the screen shapes a
// player brings (tall phones, a small phone, a tablet, a phone held sideways, a laptop window),
// one picture per state, for a person to look at. Not a test: it fails only when a state cannot
// be reached.
//
//   node contact_sheets.mjs SITE_DIR OUT_DIR
//
// Writes OUT_DIR/WxH/NN-state.png; scripts/contact_sheets.sh lays them out in one sheet per shape.
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { findChromium, launchPhone } from "./browser.mjs";
import { gamePage } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
const out = resolve(process.argv[3] || "contact-sheets");
if (!findChromium()) {
  console.log("SKIP contact sheets: no Chromium at /usr/bin/chromium");
  process.exit(0);
}

const SHAPES = [
  { width: 390, height: 844, ratio: 3, phone: true },
  { width: 360, height: 640, ratio: 2, phone: true },
  { width: 768, height: 1024, ratio: 2, phone: true },
  { width: 844, height: 390, ratio: 3, phone: true },
  { width: 1280, height: 720, ratio: 1, phone: false },
];
// Enough stars to unlock both levels, and a best on each, so every menu look can be shown.
const RICH = JSON.stringify({
  version: 1,
  ints: { starsscore: 180, highscore: 12, highscore2: 7, highscore3: 3 },
  floats: { volume: 1 },
});

const server = await serve(site);
let failed = false;

for (const shape of SHAPES) {
  const folder = join(out, `${shape.width}x${shape.height}`);
  mkdirSync(folder, { recursive: true });
  const phone = await launchPhone({
    viewport: { width: shape.width, height: shape.height },
    deviceScaleFactor: shape.ratio,
    isMobile: shape.phone,
    hasTouch: true,
  });
  const { page } = phone;
  const game = gamePage(page);
  const { until, framesPass, tapButton, pressable } = game;
  let count = 0;
  const shot = async (name) => {
    await framesPass(20);
    count += 1;
    await page.screenshot({ path: join(folder, `${String(count).padStart(2, "0")}-${name}.png`) });
  };
  const tryState = async (name, run) => {
    try {
      await run();
    } catch (error) {
      failed = true;
      console.log(`not ok ${shape.width}x${shape.height} ${name}: ${error.message.split("\n")[0]}`);
    }
  };
  // Every button whose name says it steps on through the tutorial's cards.
  const stepName = (s) => Object.keys(s.buttons).find((n) => /next/i.test(n) && pressable(s, n));

  await tryState("menu and its panels", async () => {
    await page.goto(server.url);
    await until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
    await shot("menu-first-visit");
    await tapButton("TutorialButton");
    await shot("tutorial-1");
    for (let card = 2; card <= 5; ++card) {
      const s = await until(() => true, "a state");
      const next = stepName(s);
      if (!next) break;
      await tapButton(next);
      await shot(`tutorial-${card}`);
    }
    // Closed by the card's own close button, else by a tap on the panel.
    const open = await until(() => true, "a state");
    const close = Object.keys(open.buttons).find((n) => /close|done|exit/i.test(n) &&
                                                 pressable(open, n));
    if (!close) throw new Error("no way to close the tutorial");
    await tapButton(close);
    await framesPass(30);
    await tapButton("ResetButton");
    await shot("reset-question");
    await tapButton("ResetCancelButton");
  });
  await tryState("a game and its game over", async () => {
    await tapButton("PlayButton");
    await until((s) => s.scene === "SampleScene", "the easy level");
    await until((s) => s.play && s.play.canMove, "the player's turn", 30000);
    await shot("play-turn");
    await game.playRound();
    await game.tapWrongTile();
    await framesPass(40);
    await shot("game-over");
    await tapButton("ReviveButton");
    await until((s) => s.advert.video, "the advert");
    await shot("advert");
  });
  await tryState("the other levels' menus", async () => {
    await page.evaluate((text) => localStorage.setItem("mirrorstep.settings", text), RICH);
    await page.goto(`${server.url}?seed=2`);
    await until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
    await shot("menu-basic-with-best");
    for (const level of ["medium", "hard"]) {
      for (const unlock of ["UnlockHardButton", "UnlockCrazyButton"]) {
        const s = await until(() => true, "a state");
        if (pressable(s, unlock)) {
          await tapButton(unlock);
          await framesPass(90);
        }
      }
      await tapButton("DifficultyButton");
      await shot(`menu-${level}`);
    }
    await tapButton("PlayButton");
    await until((s) => s.scene === "CrazyScene", "the hard level");
    await until((s) => s.play && s.play.canMove, "the player's turn", 30000);
    await shot("play-hard-level");
  });
  await phone.close();
  console.log(`${folder}: ${count} pictures`);
}
await server.close();
process.exit(failed ? 1 : 0);
