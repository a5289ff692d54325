// Browser tests of the mouse, on a laptop with a touch screen (1000x800 CSS pixels at pixel
// ratio 1, mouse and touch; the canvas fills it, laid out as a landscape screen):
//   - a mouse press is one finger: each click on a button presses it once, each click on a tile
//     is one step of the path;
//   - a press dragged off the canvas and released outside it presses nothing, and the next click
//     works;
//   - a mouse press within 800 ms of a touch is that touch again (some browsers send one after
//     every touch) and is dropped; after that, the mouse presses again;
//   - the mouse resting on a button lifts it and shows a hand, and presses nothing.
//
//   node mouse.mjs SITE_DIR
import { resolve } from "node:path";
import { findChromium, launchPhone, runSteps } from "./browser.mjs";
import { gamePage, keepLiveRegion } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
if (!findChromium()) {
  console.log("SKIP mouse tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const MOUSE_AFTER_TOUCH_MS = 800;
const LAPTOP = { viewport: { width: 1000, height: 800 }, deviceScaleFactor: 1, isMobile: false,
                 hasTouch: true };

const server = await serve(site);
const laptop = await launchPhone(LAPTOP);
const { page } = laptop;
await keepLiveRegion(laptop.context);
const game = gamePage(page);
const { state, until } = game;
const steps = [];
const step = (name, run) => steps.push({ name, run });

// Presses the level button and returns what the live region says once the game has had frames
// enough to show every press (a press counted twice says two levels).
async function pressLevel(press) {
  const from = (await game.heard()).length;
  const s = await until((s) => s.buttons.DifficultyButton &&
                        s.buttons.DifficultyButton.interactable, "the level button");
  const { x, y } = s.buttons.DifficultyButton;
  const pressedAt = await press(x, y);
  await page.waitForFunction((n) => window.heard.length > n, from, { timeout: 5000 })
    .catch(() => { throw new Error("the press changed no level"); });
  await game.framesPass(10);
  return { said: (await game.heard()).slice(from), pressedAt };
}
const pageNow = () => page.evaluate(() => performance.now());
function expectLevel({ said }, level) {
  if (said.length !== 1 || !said[0].includes(`Level ${level}`)) {
    throw new Error(`expected the one line of level ${level}, heard ${JSON.stringify(said)}`);
  }
}

step("the menu shows", async () => {
  await page.goto(server.url);
  await until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
  await game.heardLine("Menu. Level BASIC. 0 stars.");
});

step("the mouse resting on a button lifts it and shows a hand; beside it, neither", async () => {
  const s = await until((s) => s.buttons.PlayButton && s.buttons.PlayButton.interactable,
                        "the PLAY button");
  const button = s.buttons.PlayButton;
  const box = await page.locator("#canvas").boundingBox();
  const clip = { x: box.x + button.x - button.width / 2, y: box.y + button.y - button.height / 2,
                 width: button.width, height: button.height };
  const cursor = () => page.evaluate(() => document.getElementById("canvas").style.cursor);
  const resting = async (x, y) => {
    await page.mouse.move(x, y);
    await game.framesPass(3);
    return { cursor: await cursor(), look: await page.screenshot({ clip }) };
  };
  const beside = await resting(box.x + 4, box.y + box.height / 2);
  const over = await resting(box.x + button.x, box.y + button.y);
  if (over.cursor !== "pointer") throw new Error(`over PLAY the cursor is "${over.cursor}"`);
  if (over.look.equals(beside.look)) throw new Error("PLAY looks the same with the mouse on it");
  const away = await resting(box.x + 4, box.y + box.height / 2);
  if (away.cursor !== "") throw new Error(`beside the buttons the cursor is "${away.cursor}"`);
  if ((await state()).scene !== "Menu") throw new Error("resting on PLAY pressed it");
});

step("a mouse click presses a button once", async () => {
  for (const level of ["MEDIUM", "HARD", "BASIC"]) expectLevel(await pressLevel(game.click), level);
});

let touchedAt = 0;
step("a mouse press right after a touch is the touch's own and dropped", async () => {
  const pressed = await pressLevel(async (x, y) => {
    await game.tap(x, y);
    const touched = await pageNow();
    await game.click(x, y);
    const clicked = await pageNow();
    if (clicked - touched >= MOUSE_AFTER_TOUCH_MS) {
      throw new Error(`the click came ${clicked - touched} ms after the touch: too late to tell`);
    }
    return touched;
  });
  expectLevel(pressed, "MEDIUM");
  touchedAt = pressed.pressedAt;
});

step(`${MOUSE_AFTER_TOUCH_MS} ms after the touch the mouse presses again`, async () => {
  await page.waitForFunction((t) => performance.now() > t, touchedAt + MOUSE_AFTER_TOUCH_MS);
  expectLevel(await pressLevel(game.click), "HARD");
  expectLevel(await pressLevel(game.click), "BASIC");
});

step("a press dragged off the canvas and released outside it presses nothing", async () => {
  const before = await until((s) => s.buttons.DifficultyButton &&
                             s.buttons.DifficultyButton.interactable, "the level button");
  const from = (await game.heard()).length;
  // The canvas fills the window: the press leaves it past the window's left edge.
  const box = await page.locator("#canvas").boundingBox();
  const { x, y } = before.buttons.DifficultyButton;
  await page.mouse.move(box.x + x, box.y + y);
  await page.mouse.down();
  await page.mouse.move(box.x - 40, box.y + y, { steps: 4 });
  await page.mouse.up();
  const after = await game.framesPass(10);
  const said = (await game.heard()).slice(from);
  if (said.length > 0 || after.sceneLoads !== before.sceneLoads) {
    throw new Error(`the press released outside the canvas pressed: ${JSON.stringify(said)}`);
  }
  // The press has ended: a click on another button presses that one.
  await game.tapButton("PlayButton", game.click);
  await until((s) => s.scene === "SampleScene", "the easy play scene after a click on PLAY");
});

step("a round played with the mouse: each click on a tile is one step", async () => {
  await game.playRound(game.click);
  await game.heardLine("Score 1");
});

let failed = await runSteps(steps, { stopAtFirstFailure: true });
if (!failed && laptop.problems.length > 0) {
  failed = 1;
  console.log(`not ok - the page logged errors:\n  ${laptop.problems.join("\n  ")}`);
} else if (!failed) {
  console.log("ok - the page logged no errors");
}
await laptop.close();
await server.close();
process.exit(failed);
