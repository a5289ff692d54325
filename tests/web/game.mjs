// The test build's page as the browser tests play it: the state it publishes after every frame
// (window.mirrorstepTest.state), waits for a state of the game rather than for the wall clock,
// touches and mouse clicks at canvas positions, and a round played on the mirrored tiles.
//
// Waits count the game's frames or its clock (state.frame, state.seconds): on a loaded machine
// frames come late, and a wall-clock sleep would then prove less than it says.

// Keeps everything the live region says in window.heard (the page itself keeps only the last
// lines). Call before the page is opened.
export async function keepLiveRegion(context) {
  await context.addInitScript(() => {
    window.heard = [];
    document.addEventListener("DOMContentLoaded", () => {
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) window.heard.push(node.textContent);
        }
      }).observe(document.getElementById("announcer"), { childList: true });
    });
  });
}

export function gamePage(page) {
  const state = () => page.evaluate(() => window.mirrorstepTest && window.mirrorstepTest.state);

  async function until(predicate, what, timeout = 20000) {
    const started = Date.now();
    for (;;) {
      const s = await state();
      if (s && predicate(s)) return s;
      if (Date.now() - started > timeout) {
        throw new Error(`timed out waiting for ${what}; state: ${JSON.stringify(s && {
          scene: s.scene, frame: s.frame, play: s.play && { ...s.play, tiles: undefined } })}`);
      }
      await page.waitForTimeout(30);
    }
  }
  // At least `count` more frames of the game: time enough for anything a touch set off to show.
  async function framesPass(count) {
    const from = (await state()).frame;
    return until((s) => s.frame >= from + count, `${count} more frames of the game`);
  }
  // At least `seconds` more of the game's clock.
  async function gameSecondsPass(seconds) {
    const from = (await state()).seconds;
    return until((s) => s.seconds >= from + seconds, `${seconds} s more of the game's clock`);
  }
  // The browser's own animation frames, which go on when the game's do not.
  const browserFrames = (count) => page.evaluate((n) => new Promise((resolve) => {
    let seen = 0;
    const next = () => (++seen >= n ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);

  // The canvas as it is shown, shrunk to width x height (RGBA bytes, row by row). Read in an
  // animation frame after the game's, while what the game drew there is still in the canvas.
  const picture = (width = 39, height = 84) => page.evaluate(([w, h]) => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const small = document.createElement("canvas");
      small.width = w;
      small.height = h;
      const context = small.getContext("2d");
      context.drawImage(document.getElementById("canvas"), 0, 0, w, h);
      resolve(Array.from(context.getImageData(0, 0, w, h).data));
    });
  }), [width, height]);

  async function onPage(x, y) {
    const box = await page.locator("#canvas").boundingBox();
    return { x: box.x + x, y: box.y + y };
  }
  // Presses at a position in CSS pixels of the canvas: a finger, or the mouse's left button.
  const tap = async (x, y) => {
    const at = await onPage(x, y);
    await page.touchscreen.tap(at.x, at.y);
  };
  const click = async (x, y) => {
    const at = await onPage(x, y);
    await page.mouse.click(at.x, at.y);
  };

  // A button is pressable once it can be pressed and nothing lies over it (a game-over panel still
  // settling keeps its buttons under a guard).
  const pressable = (s, name) => s.buttons[name] && s.buttons[name].interactable &&
    s.buttons[name].reachable;
  async function tapButton(name, press = tap) {
    const s = await until((s) => pressable(s, name), `button ${name} to be pressable`);
    await press(s.buttons[name].x, s.buttons[name].y);
    return s;
  }

  const playersTurn = (s) => s.play && s.play.canMove && s.play.touchytouchy &&
    !s.play.timerstop && s.play.moves < s.play.expected.length;

  // Presses the tile the guide's path expects next (its mirror image) until the path is done.
  async function playRound(press = tap) {
    const s = await until(playersTurn, "the player's turn", 30000);
    const startScore = s.play.score;
    for (;;) {
      const now = await until((s) => s.play.timerstop || (s.play.canMove && s.play.touchytouchy &&
                              s.play.moves < s.play.expected.length), "the next step");
      if (now.play.timerstop) break;
      const [x, z] = now.play.expected[now.play.moves];
      const tile = now.play.tiles[`${x},${z}`];
      if (!tile) throw new Error(`no tile ${x},${z} on the board: ${JSON.stringify(now.play)}`);
      await press(tile[0], tile[1]);
      const counted = await until((s) => s.play.moves > now.play.moves || s.play.gameOver,
                                  "the step to count");
      if (counted.play.gameOver) {
        throw new Error(`the game ended mid-round, after ${counted.play.moves} of ` +
                        `${counted.play.expected.length} steps: ` +
                        JSON.stringify({ ...counted.play, tiles: undefined }));
      }
      if (counted.play.moves > now.play.moves + 1) {
        throw new Error(`one press counted as ${counted.play.moves - now.play.moves} steps`);
      }
      // No pause before the next tap: a driver's tap can land a few milliseconds after the last
      // one lifted (Firefox's does), and the game must take it as a quick player's.
    }
    const after = await until((s) => s.play.score === startScore + 1, "the score to rise");
    if (after.play.gameOver) throw new Error("a right path ended the game");
  }

  // Presses a tile the path does not want; with `settle` false it returns at once, without
  // waiting for the game over.
  async function tapWrongTile(press = tap, settle = true) {
    const s = await until(playersTurn, "the player's turn", 30000);
    const [rx, rz] = s.play.expected[s.play.moves];
    const last = s.play.moves > 0 ? s.play.expected[s.play.moves - 1] : null;
    const wrong = Object.keys(s.play.tiles).find((key) => key !== `${rx},${rz}` &&
                                                 (!last || key !== `${last[0]},${last[1]}`));
    const tile = s.play.tiles[wrong];
    await press(tile[0], tile[1]);
    if (!settle) return null;
    return until((s) => s.play.gameOver, "the game over");
  }

  // Waits until the stored settings (local storage under `key`) hold what the game holds.
  async function untilAllStored(what, key = "mirrorstep.settings", timeout = 5000) {
    const started = Date.now();
    for (;;) {
      const { s, text } = await page.evaluate((k) => ({
        s: window.mirrorstepTest && window.mirrorstepTest.state, text: localStorage.getItem(k),
      }), key);
      if (s && text !== null && sameSettings(s.settings, text)) return s;
      if (Date.now() - started > timeout) {
        throw new Error(`${what}: the stored settings ${text} are not the game's ` +
                        JSON.stringify(s && s.settings));
      }
      await page.waitForTimeout(30);
    }
  }

  // The live region (keepLiveRegion): everything said, and a wait for a line.
  const heard = () => page.evaluate(() => window.heard);
  async function heardLine(line, timeout = 5000) {
    await page.waitForFunction((l) => window.heard.some((said) => said.includes(l)), line,
                               { timeout })
      .catch(async () => {
        throw new Error(`the live region never said "${line}"; it said ${JSON.stringify(await heard())}`);
      });
  }

  return { page, state, until, framesPass, gameSecondsPass, browserFrames, picture, tap, click,
           tapButton, pressable, playersTurn, playRound, tapWrongTile, untilAllStored, heard,
           heardLine };
}

// The settings the state shows and the stored text hold the same keys and values (floats as the
// 32-bit floats they are: the text spells the shortest form that reads back as the same float).
function sameSettings(shown, text) {
  let stored;
  try {
    stored = JSON.parse(text);
  } catch {
    return false;
  }
  const same = (a = {}, b = {}, eq) => {
    const keys = Object.keys(a);
    return keys.length === Object.keys(b).length && keys.every((k) => k in b && eq(a[k], b[k]));
  };
  return same(shown.ints, stored.ints, (a, b) => a === b) &&
    same(shown.floats, stored.floats, (a, b) => Math.fround(a) === Math.fround(b));
}
