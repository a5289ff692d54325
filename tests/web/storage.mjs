// Browser tests of the stored progress under faults, each in a fresh phone profile:
//   - a damaged or mistyped stored value is kept aside under a key of its own, never replaced;
//   - one tab owns the stored progress, a second plays without saving and says so (with Web
//     Locks, and with the BroadcastChannel claim where there are none); a tab whose lock is
//     stolen stops saving;
//   - a full quota, blocked storage or no local storage at all: the game plays on, one warning;
//   - an unlock accepted and followed at once by PLAY is stored, its stars spent once.
//   - one tap on RESET leaves the stored progress untouched until the question is answered RESET.
//
//   node storage.mjs SITE_DIR
import { resolve } from "node:path";
import { findChromium, launchPhone, runSteps } from "./browser.mjs";
import { gamePage } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
if (!findChromium()) {
  console.log("SKIP storage tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const KEY = "mirrorstep.settings";
const WRITE_INTERVAL = 1.0;  // the fewest seconds of the game's clock between two writes
const server = await serve(site);
const steps = [];
const step = (name, run) => steps.push({ name, run });

async function openMenu(page) {
  await page.goto(server.url);
  return gamePage(page).until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
}
const tapButton = (page, name) => gamePage(page).tapButton(name);
const state = (page) => gamePage(page).state();
const until = (page, predicate, what, timeout) => gamePage(page).until(predicate, what, timeout);
// Taps the button and waits until the game holds a changed setting, which an owner would store.
async function changeSetting(page, name) {
  const game = gamePage(page);
  const before = JSON.stringify((await game.state()).settings);
  await game.tapButton(name);
  return game.until((s) => JSON.stringify(s.settings) !== before, `${name} to change a setting`);
}
// Enough of the game's clock (and a frame more) for any write an owner would make by now.
const anOwnersWriteIsDue = (page) => gamePage(page).gameSecondsPass(WRITE_INTERVAL + 0.05);
const stored = (page, key = KEY) => page.evaluate((k) => localStorage.getItem(k), key);
// Sets what is stored before the game's first visit (once: a reload finds what the game left).
async function storeBeforeFirstVisit(phone, values) {
  await phone.context.addInitScript((v) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    for (const [key, text] of Object.entries(v)) localStorage.setItem(key, text);
  }, values);
}
// The game's own warnings: not the browser's notes on its GL driver or on deprecated interfaces.
const BROWSER_NOTE = /^\[\.WebGL-|GL Driver Message|is deprecated/;
function warningsOn(phone, page) {
  return phone.warnings.filter((w) => w.page === page && !BROWSER_NOTE.test(w.text))
    .map((w) => w.text);
}
async function withPhone(run, options) {
  const phone = await launchPhone(options);
  try {
    await run(phone);
    if (phone.problems.length > 0) throw new Error(`the page logged errors: ${phone.problems}`);
  } finally {
    await phone.close();
  }
}
async function heardOn(page, words) {
  await page.waitForFunction((w) => document.getElementById("announcer").textContent.includes(w),
                             words, { timeout: 5000 })
    .catch(() => { throw new Error(`the live region never said "${words}"`); });
}

step("a damaged or mistyped stored value is kept aside under a key of its own", async () => {
  const cases = [
    { name: "broken text", text: '{"version": 1, "ints": {"highscore": 4' },
    { name: "a fraction for the best score", text: '{"version":1,"ints":{},"floats":{"highscore":2.5}}' },
  ];
  for (const c of cases) {
    await withPhone(async (phone) => {
      const { page } = phone;
      await storeBeforeFirstVisit(phone, { [KEY]: c.text, [`${KEY}.damaged`]: "an older copy" });
      await openMenu(page);
      const said = warningsOn(phone, page);
      if (said.length !== 1 || !said[0].includes(`kept aside as "${KEY}.damaged-2"`)) {
        throw new Error(`${c.name}: warnings ${JSON.stringify(said)}`);
      }
      if (await stored(page, `${KEY}.damaged`) !== "an older copy") {
        throw new Error(`${c.name}: the older copy was replaced`);
      }
      if (await stored(page, `${KEY}.damaged-2`) !== c.text) {
        throw new Error(`${c.name}: the damaged value was not kept`);
      }
      // Play goes on from defaults and is stored again.
      await tapButton(page, "SoundButton");
      await page.waitForFunction((k) => {
        try { return JSON.parse(localStorage.getItem(k)).version === 1; } catch { return false; }
      }, KEY, { timeout: 5000 });
    });
  }
});

step("one tab owns the stored progress; a second, or one whose lock is stolen, plays without saving", async () => {
  const cases = [
    { name: "Web Locks", init: null },
    { name: "BroadcastChannel claim", init: () => {
      Object.defineProperty(Navigator.prototype, "locks", { configurable: true, get: () => undefined });
    } },
  ];
  for (const c of cases) {
    await withPhone(async (phone) => {
      if (c.init) await phone.context.addInitScript(c.init);
      const first = phone.page;
      await openMenu(first);
      await changeSetting(first, "SoundButton");  // something to store
      await gamePage(first).untilAllStored(`${c.name}: the owner's change`);

      const second = await phone.context.newPage();
      await openMenu(second);
      const said = warningsOn(phone, second);
      if (said.length !== 1 || !said[0].includes("open in another tab")) {
        throw new Error(`${c.name}: the second tab's warnings ${JSON.stringify(said)}`);
      }
      await heardOn(second, "progress in this tab is not saved");
      if (warningsOn(phone, first).length !== 0) throw new Error(`${c.name}: the owner warned`);

      const before = await stored(second);
      await changeSetting(second, "SoundButton");
      await tapButton(second, "PlayButton");  // a scene load stores at once, for an owner
      await gamePage(second).until((s) => s.scene === "SampleScene", "the second tab's play scene");
      await anOwnersWriteIsDue(second);
      if (await stored(second) !== before) throw new Error(`${c.name}: the second tab saved`);

      await first.bringToFront();
      await tapButton(first, "SoundButton");
      await first.waitForFunction((b) => localStorage.getItem("mirrorstep.settings") !== b,
                                  before, { timeout: 5000 })
        .catch(() => { throw new Error(`${c.name}: the owner stopped saving`); });

      if (c.name !== "Web Locks") return;
      // A page that steals the lock takes the progress over: the tab that had it stops saving.
      await second.evaluate(() => {
        navigator.locks.request("mirrorstep.settings", { steal: true }, () => new Promise(() => {}));
      });
      await first.waitForFunction(() => Module.mirrorstepStorageOwner === "guest", null,
                                  { timeout: 5000 });
      await heardOn(first, "progress in this tab is not saved");
      const saidAfter = warningsOn(phone, first);
      if (saidAfter.length !== 1 || !saidAfter[0].includes("open in another tab")) {
        throw new Error(`after the steal the first tab's warnings ${JSON.stringify(saidAfter)}`);
      }
      const kept = await stored(first);
      await changeSetting(first, "SoundButton");
      await anOwnersWriteIsDue(first);
      if (await stored(first) !== kept) throw new Error("the tab whose lock was stolen saved");
    });
  }
});

step("a full quota, blocked or absent storage: the game plays on with one warning", async () => {
  const cases = [
    { name: "quota full", expect: "QuotaExceededError", init: () => {
      Storage.prototype.setItem = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    } },
    { name: "storage blocked", expect: "SecurityError", init: () => {
      Object.defineProperty(window, "localStorage", { configurable: true, get: () => {
        throw new DOMException("Access is denied for this document.", "SecurityError");
      } });
    } },
    { name: "no local storage", expect: "no local storage", init: () => {
      Object.defineProperty(window, "localStorage", { configurable: true, value: undefined });
    } },
  ];
  for (const c of cases) {
    await withPhone(async (phone) => {
      await phone.context.addInitScript(c.init);
      const { page } = phone;
      const game = gamePage(page);
      await openMenu(page);
      await changeSetting(page, "SoundButton");  // a change to write, which fails
      await tapButton(page, "PlayButton");
      await game.until((s) => s.scene === "SampleScene", "the play scene");
      await anOwnersWriteIsDue(page);  // the write is tried again meanwhile
      // A game over and a scene load, which tries once more at once.
      await game.tapWrongTile();
      await tapButton(page, "MenuButton");
      await game.until((s) => s.scene === "Menu", "the menu");
      const said = warningsOn(phone, page);
      if (said.length !== 1 || !said[0].includes(c.expect)) {
        throw new Error(`${c.name}: warnings ${JSON.stringify(said)}`);
      }
    });
  }
});

step("an unlock accepted and followed at once by PLAY is stored (60 stars → 10, level unlocked)", async () => {
  await withPhone(async (phone) => {
    const { page } = phone;
    await storeBeforeFirstVisit(phone, {
      [KEY]: '{"version": 1, "ints": {"starsscore": 60}, "floats": {}}',
    });
    await openMenu(page);
    await tapButton(page, "UnlockHardButton");
    await tapButton(page, "PlayButton");  // at once: BASIC is on show, so play is pressable
    await until(page, (s) => s.scene === "SampleScene", "the play scene");
    const storedNow = () => stored(page).then((t) => JSON.parse(t).ints);
    let ints = await storedNow();
    if (ints.starsscore !== 10 || ints.unlocked !== 0) {
      throw new Error(`after PLAY storage holds ${JSON.stringify(ints)}`);
    }
    // Back in the menu after a reload: spent once, the level open, its button gone.
    await page.reload();
    const s = await openMenu(page);
    if (s.stars !== 10) throw new Error(`the reloaded menu shows ${s.stars} stars`);
    if (s.buttons.UnlockHardButton) throw new Error("the unlocked level's button is still offered");
    await tapButton(page, "DifficultyButton");
    await until(page, (s) => s.buttons.PlayButton && s.buttons.PlayButton.interactable,
                "MEDIUM to be playable");
    ints = await storedNow();
    if (ints.starsscore !== 10 || ints.unlocked !== 0) {
      throw new Error(`after the reload storage holds ${JSON.stringify(ints)}`);
    }
  });
});

step("one tap on RESET leaves storage untouched until confirmed", async () => {
  await withPhone(async (phone) => {
    const progress = { version: 1, ints: { starsscore: 120, highscore: 60, highscore2: 12,
                                           unlocked: 0, unlocked2: 0 }, floats: { volume: 1 } };
    await storeBeforeFirstVisit(phone, { [KEY]: JSON.stringify(progress) });
    const { page } = phone;
    await openMenu(page);
    await heardOn(page, "120 stars");
    await anOwnersWriteIsDue(page);  // whatever the menu's start writes is written by now
    const before = await stored(page);
    if (JSON.parse(before).ints.highscore !== 60) throw new Error(`stored at the start: ${before}`);
    const untouched = async (after) => {
      await anOwnersWriteIsDue(page);  // a write would have come by now
      const s = await state(page);
      if (await stored(page) !== before || s.stars !== 120 || s.scene !== "Menu") {
        throw new Error(`${after} changed the progress: ${await stored(page)}, ${s.stars} stars`);
      }
    };
    const closed = (s) => !s.buttons.ResetCancelButton && s.buttons.ResetButton.interactable;
    const box = await page.locator("#canvas").boundingBox();
    const ways = [
      ["CANCEL", () => tapButton(page, "ResetCancelButton")],
      ["a tap outside the panel", async () => {
        await until(page, (s) => s.buttons.ResetOutside && s.buttons.ResetOutside.interactable,
                    "the question to take answers");
        await page.touchscreen.tap(box.x + 8, box.y + box.height / 2);
      }],
      ["Escape", async () => {
        await until(page, (s) => s.buttons.ResetCancelButton.interactable, "the question");
        await page.keyboard.press("Escape");
      }],
    ];
    for (const [way, take] of ways) {
      await tapButton(page, "ResetButton");
      await heardOn(page, "Reset all progress? Your stars, best scores and unlocked levels will be lost.");
      await untouched(`one tap on RESET (before ${way})`);
      await take();
      await until(page, closed, `the question to close after ${way}`);
      await heardOn(page, "Reset cancelled.");
      await untouched(way);
    }
    await tapButton(page, "ResetButton");
    await tapButton(page, "ResetConfirmButton");
    await heardOn(page, "Progress reset. Menu. Level BASIC. 0 stars.");
    await page.waitForFunction((b) => localStorage.getItem("mirrorstep.settings") !== b, before,
                               { timeout: 5000 });
    const after = JSON.parse(await stored(page));
    if (JSON.stringify(after.ints) !== JSON.stringify({ starsscore: 0 }) ||
        Object.keys(after.floats || {}).length !== 0) {
      throw new Error(`stored after the reset: ${JSON.stringify(after)}`);
    }
  });
});

const failed = await runSteps(steps);
await server.close();
process.exit(failed);
