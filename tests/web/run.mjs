// Browser tests of the phone build: the test build (window.mirrorstepTest) played in Debian's
// Chromium as a phone, through real touches on the canvas.
//
//   node run.mjs SITE_DIR [SCREENSHOT_DIR]
//
// Menu → a refused unlock seen to shake → the page hidden (no frames) and the GL context lost and
// restored (the same picture drawn again) in the first round → three rounds by tapping the
// mirrored tiles → a wrong tile, and a stray tap just after it that the game-over panel does not
// take → the test advert (closed early: skipped; then watched to the end) → a round in the revive
// scene → MENU, whose first words carry the stored stars → reload: best score and stars kept →
// offline reload from the service worker; the live region's words along the way; no console or
// page errors, and no information lines on the console unless the address asks (?verbose); under
// a notch no seam between the page and the game.
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { findChromium, launchPhone, runSteps } from "./browser.mjs";
import { gamePage, keepLiveRegion } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });

if (!findChromium()) {
  console.log("SKIP browser tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const ROUNDS = 3;
const steps = [];
const step = (name, run) => steps.push({ name, run });

const server = await serve(site);
const phone = await launchPhone();
const { page, context } = phone;
await keepLiveRegion(context);
const game = gamePage(page);
const { state, until, tap: tapCanvas, tapButton, pressable, playRound, tapWrongTile, heard,
        heardLine } = game;
async function shot(name) {
  if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
}
// The share of two pictures' pixels (RGBA bytes) that differ visibly in some channel.
function differingPixels(a, b) {
  let differ = 0;
  for (let i = 0; i < a.length; i += 4) {
    if ([0, 1, 2, 3].some((c) => Math.abs(a[i + c] - b[i + c]) > 24)) ++differ;
  }
  return differ / (a.length / 4);
}

let best = 0;
let stars = 0;

step("the page loads, hides its loading view and shows the menu", async () => {
  await page.goto(server.url);
  await until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
  await page.waitForFunction(() => document.getElementById("loading").hidden);
  await heardLine("Menu. Level BASIC. 0 stars.");
  const label = await page.locator("#canvas").getAttribute("aria-label");
  if (!label || !label.includes("mirror")) throw new Error("the canvas has no useful label");
  const size = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: c.clientWidth };
  });
  // Pixel ratio 3, rendered at 2: 390 CSS pixels make 780 framebuffer pixels.
  if (size.width !== size.css * 2) throw new Error(`framebuffer ${JSON.stringify(size)}`);
  const banner = (await until((s) => s.advert.banner, "the test banner on the menu")).advert;
  if (Math.abs(banner.bannerRect.width - size.css) > 1) throw new Error("the banner is not full width");
  await shot("01-menu");
});

step("the first touch unlocks the sound", async () => {
  await tapButton("DifficultyButton");
  await heardLine("Menu. Level MEDIUM, locked. 0 stars.");
  await page.waitForFunction(() => Module.mirrorstepSoundState() === "running");
  await tapButton("DifficultyButton");
  await tapButton("DifficultyButton");
  await heardLine("Menu. Level BASIC. 0 stars.");
});

step("the tutorial steps from the rule to the turned line and DONE closes it", async () => {
  await tapButton("TutorialButton");
  const opened = await until((s) => pressable(s, "TutorialNextButton"), "the first card's NEXT");
  if (!pressable(opened, "ExitTutorialButton")) throw new Error("the open tutorial has no close control");
  await shot("01a-tutorial-rule");
  await heardLine("How to play, card 1 of 2");
  await tapButton("TutorialNextButton");
  await heardLine("the line can turn");
  await until((s) => pressable(s, "TutorialDoneButton"), "the last card's DONE");
  await shot("01a-tutorial-turn");
  await tapButton("TutorialDoneButton");
  await until((s) => !s.buttons.ExitTutorialButton?.interactable && pressable(s, "PlayButton"),
              "the menu again, the tutorial closed");
});

step("SOUND says what it switched", async () => {
  await tapButton("SoundButton");
  await heardLine("Sound off.");
  await tapButton("SoundButton");
  await heardLine("Sound on.");
});

step("a refused unlock changes the button's pixels within 0.4 s", async () => {
  const s = await until((s) => s.scene === "Menu" && s.buttons.UnlockHardButton &&
                        s.buttons.UnlockHardButton.interactable, "the unlock button");
  if (s.stars >= 50) throw new Error(`${s.stars} stars: the unlock would not be refused`);
  const button = s.buttons.UnlockHardButton;
  const box = await page.locator("#canvas").boundingBox();
  const clip = { x: box.x + button.x - button.width / 2, y: box.y + button.y - button.height / 2,
                 width: button.width, height: button.height };
  const look = () => page.screenshot({ clip });
  // Still before the tap (the selector's last change may be fading out), so a change after it is
  // the answer's, not something passing behind.
  let before = await look();
  for (const settling = Date.now(); ;) {
    const again = await look();
    if (again.equals(before)) break;
    if (Date.now() - settling > 3000) throw new Error("the button's pixels change untouched");
    before = again;
  }
  await tapCanvas(button.x, button.y);
  const tapped = Date.now();
  let during = null;
  while (!during && Date.now() - tapped < 400) {
    const now = await look();
    if (!now.equals(before)) during = now;
  }
  if (!during) throw new Error("the refused unlock changed none of the button's pixels in 0.4 s");
  await heardLine("Not enough stars: MEDIUM needs 50, you have");
  if (shots) writeFileSync(join(shots, "01b-refused-unlock.png"), during);
  // The shake ends where it began (in game time: a slow machine's frames take longer), and
  // nothing was sold.
  for (const shaken = Date.now(); !(await look()).equals(before);) {
    if (Date.now() - shaken > 5000) throw new Error("the button did not come back to rest");
    await page.waitForTimeout(50);
  }
  const after = await state();
  if (after.stars !== s.stars || after.settings.ints.unlocked === 0) {
    throw new Error("a refused unlock changed the stars or the lock");
  }
});


step("PLAY opens the easy level", async () => {
  await tapButton("PlayButton");
  await until((s) => s.scene === "SampleScene", "the easy play scene");
  await heardLine("Round 1");
});

step("while the page is hidden no frame runs and the sound pauses", async () => {
  const before = await until((s) => s.play && s.play.canMove && s.play.touchytouchy,
                             "the player's turn", 30000);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                         get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const hiddenAt = (await state()).frame;
  await game.browserFrames(30);  // each would have been a frame of the game
  const during = await state();
  if (during.frame !== hiddenAt) throw new Error(`${during.frame - hiddenAt} frames ran hidden`);
  await page.waitForFunction(() => Module.mirrorstepSoundState() === "suspended", null,
                             { timeout: 5000 })
    .catch(() => { throw new Error("the sound did not pause"); });
  await setHidden(false);
  await until((s) => s.frame > hiddenAt + 5, "frames after the page came back");
  const after = await state();
  if (after.play.gameOver || after.play.moves !== before.play.moves) {
    throw new Error("the turn did not wait for the player");
  }
  await page.waitForFunction(() => Module.mirrorstepSoundState() === "running");
});

step("a lost WebGL context that comes back: the game draws the same picture again and plays on", async () => {
  const before = await until(game.playersTurn, "the player's turn", 30000);
  const drawn = await game.picture();
  await page.evaluate(() => {
    const gl = document.getElementById("canvas").getContext("webgl");
    window.loseContext = gl.getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => document.getElementById("canvas").getContext("webgl")
    .isContextLost());
  const lostAt = (await state()).frame;
  const warningsBefore = phone.warnings.length;
  await game.browserFrames(10);
  const lost = await state();
  if (lost.frame !== lostAt) throw new Error(`${lost.frame - lostAt} frames ran without a context`);
  await page.evaluate(() => window.loseContext.restoreContext());
  const back = await until((s) => s.frame > lostAt + 5, "frames after the context came back");
  if (back.play.gameOver || back.play.moves !== before.play.moves) {
    throw new Error("the turn did not wait while the context was lost");
  }
  // The board, its tiles and the bar drawn again from the new context's textures and buffers: the
  // same picture as before, but for the bar's few pixels of countdown.
  const again = await game.picture();
  const differ = differingPixels(drawn, again);
  if (differ > 0.05) {
    throw new Error(`${(differ * 100).toFixed(1)}% of the picture differs after the context came back`);
  }
  if (differingPixels(drawn, new Array(drawn.length).fill(0)) < 0.5) {
    throw new Error("the picture before the loss was mostly blank");
  }
  // Nothing of the lost context is named on the new one (deleting the old renderer's objects there
  // would be refused, one warning each).
  const refused = phone.warnings.slice(warningsBefore).filter((w) => /WebGL: INVALID/.test(w.text));
  if (refused.length > 0) throw new Error(`WebGL refused calls: ${refused[0].text}`);
});

step(`${ROUNDS} rounds played by tapping the mirrored tiles`, async () => {
  for (let round = 1; round <= ROUNDS; ++round) {
    await playRound();
    await heardLine(`Score ${round}`);
    if (round === 2) await shot("02-play");
  }
  await heardLine(`Round ${ROUNDS + 1}`, 10000);
});

step("a wrong tile ends the game; a tap at CONTINUE's place 80 ms after it opens nothing", async () => {
  // Where CONTINUE sits on the settled panel: below the middle of the layout, which is fitted to
  // the screen from a 1080x1920 reference.
  const box = await page.locator("#canvas").boundingBox();
  const place = { x: box.width / 2,
                  y: box.height / 2 + 270 * Math.min(box.width / 1080, box.height / 1920) };
  const before = await state();
  // The stray tap is timed in the page, 80 ms after the wrong tile's touch begins: a round trip
  // from here may take longer than the whole guard on a busy machine.
  await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById("canvas");
    window.strayTapAfter = null;
    canvas.addEventListener("touchstart", () => {
      const firstAt = performance.now();
      setTimeout(() => {
        const r = canvas.getBoundingClientRect();
        const touch = new Touch({ identifier: 90, target: canvas, clientX: r.left + x,
                                  clientY: r.top + y, pageX: r.left + x, pageY: r.top + y });
        const event = (type, down) => new TouchEvent(type, {
          touches: down ? [touch] : [], targetTouches: down ? [touch] : [],
          changedTouches: [touch], bubbles: true, cancelable: true });
        canvas.dispatchEvent(event("touchstart", true));
        window.strayTapAfter = performance.now() - firstAt;
        setTimeout(() => canvas.dispatchEvent(event("touchend", false)), 40);
      }, 80);
    }, { once: true });
  }, place);
  await tapWrongTile(tapCanvas, false);
  const s = await until((s) => s.play.gameOver, "the game over");
  await page.waitForFunction(() => window.strayTapAfter !== null);
  const after80 = await page.evaluate(() => window.strayTapAfter);
  if (after80 > 250) throw new Error(`the stray tap came ${after80} ms after the wrong tile`);
  await game.gameSecondsPass(0.3);  // time enough for a tap that got through to open something
  const after = await state();
  if (after.advert.video || after.scene !== before.scene || after.sceneLoads !== before.sceneLoads) {
    throw new Error(`the stray tap reached the panel: ${after.scene}, video ${after.advert.video}`);
  }
  if (!s.play.wrongStep) throw new Error("the game over was not the wrong tile's");
  await heardLine(`Game over: wrong tile. Score ${ROUNDS}.`);
  const offered = await until((s) => pressable(s, "ReviveButton"), "the revive offer");
  const button = offered.buttons.ReviveButton;
  if (Math.abs(place.x - button.x) > button.width / 2 ||
      Math.abs(place.y - button.y) > button.height / 2) {
    throw new Error(`the stray tap at ${JSON.stringify(place)} missed CONTINUE ${JSON.stringify(button)}`);
  }

  await page.waitForFunction(() => window.heard.some((l) => l.includes("Watch a video")));
  await shot("03-game-over");
});

step("the test advert: full screen, the game gets no touches under it, closing early skips", async () => {
  const before = await state();
  const menu = before.buttons.MenuButton;
  if (!menu) throw new Error("no MENU button on the game over panel");
  await tapButton("ReviveButton");
  const shown = await until((s) => s.advert.video, "the advert's video");
  await heardLine("Test advert, 5 seconds.");
  await shot("04-advert");
  // The MENU button lies under the advert: a tap there is the advert's, not the game's.
  await tapCanvas(menu.x, menu.y);
  const under = await game.framesPass(10);  // a press reaching MENU would load the menu by then
  if (under.scene !== before.scene || !under.advert.video) {
    throw new Error(`a tap under the advert reached the game: ${under.scene}`);
  }
  if (!(under.advert.secondsLeft < shown.advert.secondsLeft)) {
    throw new Error("the advert's countdown does not run");
  }
  await tapCanvas(under.advert.close.x, under.advert.close.y);
  const closed = await until((s) => !s.advert.video, "the advert to close");
  await heardLine("Advert closed early: no reward.");
  if (closed.scene !== before.scene || closed.sceneLoads !== before.sceneLoads) {
    throw new Error("a skipped video changed the scene");
  }
  // Skipped is no reward: the offer stands, the game is still over.
  await until((s) => s.buttons.ReviveButton && s.buttons.ReviveButton.interactable,
              "the offer again after skipping");
});

step("the advert watched to the end continues in the revive scene with the score carried", async () => {
  await tapButton("ReviveButton");
  await until((s) => s.advert.video, "the advert's video");
  const s = await until((s) => s.scene === "ReviveScene", "the revive scene", 15000);
  if (s.play && s.play.score !== ROUNDS) throw new Error(`score ${s.play.score} not carried`);
  if (s.advert.video) throw new Error("the advert still shows in the revive scene");
  await heardLine("Advert watched: you play on.");
  await playRound();
  await heardLine(`Score ${ROUNDS + 1}`);
  await tapWrongTile();
  const after = await state();
  best = after.settings.ints.highscore;
  stars = after.stars;
  if (best !== ROUNDS + 1) throw new Error(`best score ${best}, expected ${ROUNDS + 1}`);
  await shot("05-revive-game-over");
});

step("the menu's first announcement after a game over carries the stored stars", async () => {
  const s = await state();
  const stored = s.settings.ints.starsscore;
  if (!(stored >= ROUNDS + 1)) throw new Error(`stored stars ${stored}`);
  const from = (await heard()).length;
  await tapButton("MenuButton");
  await until((s) => s.scene === "Menu", "the menu");
  await page.waitForFunction((n) => window.heard.slice(n).some((l) => l.includes("Menu.")), from);
  const first = (await heard()).slice(from).find((l) => l.includes("Menu."));
  if (!first.includes(`${stored} stars.`)) {
    throw new Error(`the menu first said "${first}", not the stored ${stored} stars`);
  }
});


step("a reload keeps the best score and the stars", async () => {
  await game.untilAllStored("before the reload");  // written at most once a second
  await page.reload();
  const s = await until((s) => s.scene === "Menu" && s.frame > 5, "the menu after the reload");
  if (s.settings.ints.highscore !== best) throw new Error(`best ${s.settings.ints.highscore}`);
  if (s.stars !== stars || stars < ROUNDS + 1) throw new Error(`stars ${s.stars}, were ${stars}`);
  await heardLine(`Menu. Level BASIC. ${stars} stars.`);
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("mirrorstep.settings")));
  if (stored.ints.highscore !== best) throw new Error("localStorage lacks the best score");
});

step("offline, the page reloads from the service worker", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller);
  await server.close();
  await context.setOffline(true);
  const before = server.served.length;
  await page.reload();
  await until((s) => s.scene === "Menu" && s.frame > 5, "the menu offline");
  if (server.served.length !== before) throw new Error("the offline reload reached the server");
  await heardLine(`Menu. Level BASIC. ${stars} stars.`);
  await shot("06-offline-menu");
});

step("under a notch the band above the canvas is the game's top colour, in the menu and in play", async () => {
  const other = await launchPhone();
  try {
    const again = await serve(site);
    const cdp = await other.context.newCDPSession(other.page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34 } });
    const otherGame = gamePage(other.page);
    // One column of the page's pixels, read back through the page's own image decoder.
    const column = async () => {
      const png = await other.page.screenshot({ clip: { x: 195, y: 0, width: 1, height: 60 },
                                                scale: "css" });
      return other.page.evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const c = document.createElement("canvas");
        c.width = image.width;
        c.height = image.height;
        c.getContext("2d").drawImage(image, 0, 0);
        return Array.from(c.getContext("2d").getImageData(0, 0, 1, image.height).data);
      }, png.toString("base64"));
    };
    const seamless = async (where) => {
      const top = await other.page.evaluate(() => document.getElementById("stage").offsetTop);
      if (top !== 47) throw new Error(`the stage starts ${top} px down, not under the 47 px notch`);
      const px = await column();
      const band = px.slice(20 * 4, 20 * 4 + 3), game = px.slice(49 * 4, 49 * 4 + 3);
      if (band.some((v, i) => Math.abs(v - game[i]) > 8)) {
        throw new Error(`${where}: the band is rgb(${band}), the game's top rgb(${game})`);
      }
      const theme = await other.page.evaluate(() =>
        [document.querySelector('meta[name="theme-color"]').content,
         document.documentElement.style.getPropertyValue("--page-top")]);
      if (!theme[0] || theme[0] !== theme[1]) throw new Error(`theme colour ${theme}`);
    };
    await other.page.goto(again.url);
    await otherGame.until((s) => s.scene === "Menu" && s.frame > 40, "the menu");
    await seamless("menu");
    if (shots) await other.page.screenshot({ path: join(shots, "08-notch-menu.png") });
    await otherGame.tapButton("PlayButton");
    await otherGame.until((s) => s.scene === "SampleScene" && s.frame > 40, "the play scene");
    await otherGame.framesPass(40);
    await seamless("play");
    if (shots) await other.page.screenshot({ path: join(shots, "09-notch-play.png") });
    await again.close();
  } finally {
    await other.close();
  }
});

step("with ?verbose in the address the console shows the information lines", async () => {
  const other = await launchPhone();
  try {
    const again = await serve(site);
    await other.page.goto(`${again.url}?verbose&seed=7`);
    await other.page.waitForFunction(() => window.mirrorstepTest && window.mirrorstepTest.state,
                                     null, { timeout: 20000 });
    const deadline = Date.now() + 10000;
    while (!other.infos.includes("seed 7")) {
      if (Date.now() > deadline) throw new Error(`no "seed 7" line: ${JSON.stringify(other.infos)}`);
      await other.page.waitForTimeout(50);
    }
    await again.close();
  } finally {
    await other.close();
  }
});

step("a game that cannot load shows a readable message instead of a blank canvas", async () => {
  // Without the offline cache, which would fetch the game's files around the route below when
  // the page tries the start again.
  const other = await launchPhone({ serviceWorkers: "block" });
  try {
    const again = await serve(site);
    await other.page.route("**/mirrorstep.wasm", (route) => route.fulfill({ status: 404 }));
    await other.page.goto(again.url);
    await other.page.waitForSelector("#failure:not([hidden])", { timeout: 20000 });
    const text = await other.page.locator("#failure-text").textContent();
    if (!/could not be downloaded/.test(text)) throw new Error(`failure text: ${text}`);
    if (shots) await other.page.screenshot({ path: join(shots, "07-failure.png") });
    await again.close();
  } finally {
    await other.close();
  }
});

// A start that traps (as one engine's wasm compiler rarely made it) is tried again by the page,
// at most twice; a third failure shows a message for a player, without the engine's words. The
// trap is forced in the glue's call of main, the place the real one came from.
async function startFailing(times) {
  const other = await launchPhone({ serviceWorkers: "block" });  // every load from the server
  const again = await serve(site);
  await other.context.addInitScript((n) => {
    window.failStart = () => {
      const failures = Number(sessionStorage.getItem("forcedFailures") || 0);
      if (failures >= n) return false;
      sessionStorage.setItem("forcedFailures", String(failures + 1));
      return true;
    };
  }, times);
  // The glue is minified: its local for main has a name of the minifier's choosing.
  const callOfMain = /var (\w+)=Module(?:\["_main"\]|\._main);/;
  await other.page.route("**/mirrorstep.js", async (route) => {
    const response = await route.fetch();
    const glue = await response.text();
    if (!callOfMain.test(glue)) throw new Error("the glue's call of main was not found");
    await route.fulfill({ response, body: glue.replace(callOfMain, `$&
      if (window.failStart()) $1 = () => {
        throw new WebAssembly.RuntimeError("Out of bounds memory access");
      };`) });
  });
  await other.page.goto(again.url);
  return { other, again, failures: () => other.page.evaluate(() =>
    Number(sessionStorage.getItem("forcedFailures"))) };
}

// One and two failed starts are each rescued by the page's own retries, with nothing shown.
for (const times of [1, 2]) {
  step(`a start that traps ${times === 1 ? "once" : "twice"} is tried again by itself and plays`, async () => {
    const { other, again, failures } = await startFailing(times);
    try {
      // The page reloads itself meanwhile, which ends any one wait in it.
      for (const started = Date.now(); ;) {
        const menu = await other.page.evaluate(() => window.mirrorstepTest &&
          window.mirrorstepTest.state && window.mirrorstepTest.state.scene === "Menu").catch(() => false);
        if (menu) break;
        if (Date.now() - started > 30000) throw new Error("no menu after the retries");
        await other.page.waitForTimeout(50);
      }
      const met = await other.page.evaluate(() => [Module.mirrorstepRetriedStart,
                                                   Module.mirrorstepStartRetries]);
      if (!/Out of bounds/.test(met[0])) throw new Error(`the retried start met "${met[0]}"`);
      if (met[1] !== times) throw new Error(`the page counted ${met[1]} retries`);
      if (await failures() !== times) throw new Error(`${await failures()} starts failed`);
      if (await other.page.locator("#failure").isVisible()) throw new Error("a message shows");
      // The forced traps themselves are the only errors: nothing else went wrong on the way.
      const others = other.problems.filter((p) => p !== "page error: Out of bounds memory access");
      if (others.length > 0) throw new Error(`errors: ${others}`);
    } finally {
      await other.close();
      await again.close();
    }
  });
}

step("a start that traps three times shows a message for a player, not the engine's words", async () => {
  const { other, again, failures } = await startFailing(3);
  try {
    for (const started = Date.now(); ;) {
      const shown = await other.page.evaluate(() =>
        !document.getElementById("failure").hidden).catch(() => false);
      if (shown) break;
      if (Date.now() - started > 30000) throw new Error("no message after the third failure");
      await other.page.waitForTimeout(50);
    }
    const text = await other.page.locator("#failure-text").textContent();
    if (text !== "It stopped while loading. Reloading the page usually helps.") {
      throw new Error(`failure text: ${text}`);
    }
    if (await failures() !== 3) throw new Error(`${await failures()} starts, not 3`);
    if (shots) await other.page.screenshot({ path: join(shots, "07b-start-failure.png") });
  } finally {
    await other.close();
    await again.close();
  }
});

let failed = await runSteps(steps, { stopAtFirstFailure: true, onFailure: () => shot("failure") });
if (!failed && phone.problems.length > 0) {
  failed = 1;
  console.log(`not ok - the page logged errors:\n  ${phone.problems.join("\n  ")}`);
} else if (!failed) {
  console.log("ok - the page logged no errors");
}
if (!failed && phone.infos.length > 0) {
  failed = 1;
  console.log(`not ok - a whole game printed information lines:\n  ${phone.infos.slice(0, 10).join("\n  ")}`);
} else if (!failed) {
  console.log("ok - a whole game printed no information lines");
}
await phone.close();
await server.close().catch(() => {});
process.exit(failed);
