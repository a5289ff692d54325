// Browser tests of the page's sound, in Debian's Chromium as a phone:
//   - the first touch starts the music on the audio worklet, with no deprecation warning from
//     the browser and no information lines on the console;
//   - a 200 ms stall of the main thread during the music is not heard: no block of the music is
//     played as silence, three times, and the worklet goes on playing blocks of the music;
//   - an effect (the level selector's click) is heard within 100 ms of the game frame that
//     played it, on the audio clock, and the sound toggle silences the queued music at once;
//   - a stall longer than the queue is counted, and said in the verbose log (?verbose);
//   - where the browser has no AudioWorklet the script processor still plays the music;
//   - figures, not checks: the blocks played as silence around the same stall and the effects'
//     latency with the CPU throttled 4x (a low-end phone).
//
//   node sound.mjs SITE_DIR
import { resolve } from "node:path";
import { findChromium, launchPhone, runSteps } from "./browser.mjs";
import { gamePage } from "./game.mjs";
import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] || "../../build/web-test/site");
if (!findChromium()) {
  console.log("SKIP sound tests: no Chromium at /usr/bin/chromium (install Debian's chromium)");
  process.exit(0);
}

const BLOCK_MS = (128 / 48000) * 1000;
const STALL_MS = 200;
const server = await serve(site);
const steps = [];
const step = (name, run) => steps.push({ name, run });

// A phone with the browser's own log (deprecations, interventions) kept: the console events a
// test sees carry only what the page itself prints.
async function openPhone({ withoutWorklet = false, query = "" } = {}) {
  const phone = await launchPhone();
  const cdp = await phone.context.newCDPSession(phone.page);
  const browserLog = [];
  cdp.on("Log.entryAdded", ({ entry }) => browserLog.push(entry.text));
  await cdp.send("Log.enable");
  if (withoutWorklet) {
    await phone.context.addInitScript(() => {
      delete window.AudioWorkletNode;
      Object.defineProperty(BaseAudioContext.prototype, "audioWorklet", { get: () => undefined });
    });
  }
  const game = gamePage(phone.page);
  await phone.page.goto(server.url + query);
  const s = await game.until((s) => s.scene === "Menu" && s.frame > 5, "the menu");
  // The first touch, away from every button, unlocks the sound as a player's would.
  const inside = (b, x, y) => Math.abs(x - b.x) < b.width / 2 + 10 &&
    Math.abs(y - b.y) < b.height / 2 + 10;
  let spot = null;
  for (let y = 60; y < 800 && !spot; y += 20) {
    for (let x = 20; x < 380 && !spot; x += 20) {
      if (!Object.values(s.buttons).some((b) => b.reachable && inside(b, x, y))) spot = { x, y };
    }
  }
  await game.tap(spot.x, spot.y);
  return { ...phone, cdp, browserLog, game };
}

// The sound's counters once the music is heard: blocks rising with a level above silence.
async function musicPlaying(game, path) {
  const s = await game.until((s) => s.sound && s.sound.path === path && s.sound.blocks > 100 &&
                                   s.sound.peak > 0.01, `the music on the ${path} path`, 40000);
  return s.sound;
}

// The sound's counters after a busy main thread, once the worklet has played a second more.
async function afterStall(phone, stallMs = STALL_MS) {
  const before = (await phone.game.state()).sound;
  await phone.page.evaluate((ms) => {
    const end = performance.now() + ms;
    while (performance.now() < end) { /* the main thread held, as by a long frame */ }
  }, stallMs);
  const after = await phone.game.until((s) => s.sound.blocks > before.blocks + 1000 / BLOCK_MS,
                                       "a second of sound after the stall");
  return { before, after: after.sound };
}

// Taps the level selector (a click and nothing else) eight times, far enough apart that each
// click starts from quiet, and answers each click's latency: from the game frame that played it
// to its first sample out of the worklet, as the page measured them on the audio clock. A tap
// the game took for no press (a busy machine's touch can come apart) is tried again.
async function effectLatencies(phone, taps = 8) {
  const seen = [];
  for (let i = 0; i < 2 * taps && seen.length < taps; ++i) {
    const before = (await phone.game.state()).sound;
    await phone.game.tapButton("DifficultyButton");
    const after = (await phone.game.until((s) => s.sound.blocks > before.blocks + 400 / BLOCK_MS,
                                          "the click played out", 20000)).sound;
    const measured = after.effectsMeasured - before.effectsMeasured;
    if (measured > 0) seen.push(...after.effectLatencyMs.slice(-measured));
  }
  if (seen.length < taps / 2) throw new Error(`only ${seen.length} of ${taps} clicks measured`);
  return seen;
}
const describe = (ms) => {
  const sorted = [...ms].sort((a, b) => a - b);
  return `median ${sorted[sorted.length >> 1].toFixed(0)}, worst ${sorted[sorted.length - 1].toFixed(0)} ` +
    `of ${sorted.length}`;
};

const phone = await openPhone();

step("the first touch starts the music on the audio worklet", async () => {
  const sound = await musicPlaying(phone.game, "worklet");
  if (sound.underruns !== 0) throw new Error(`${sound.underruns} blocks of silence at the start`);
  if (sound.queuedMs < 150) throw new Error(`only ${sound.queuedMs} ms queued`);
});

step("a 200 ms stall of the main thread during the music plays no silence", async () => {
  const leads = [];
  for (let run = 0; run < 3; ++run) {
    const { before, after } = await afterStall(phone);
    leads.push(before.leadMs.toFixed(0));
    if (after.underruns !== before.underruns) {
      throw new Error(`stall ${run + 1}: ${after.underruns - before.underruns} blocks of silence ` +
                      `(${before.queuedMs.toFixed(0)} ms queued before it)`);
    }
    await phone.game.until((s) => s.sound.peak > 0.01, `the music after stall ${run + 1}`, 5000);
  }
  const s = (await phone.game.state()).sound;
  console.log(`# the queue was kept at ${leads.join(", ")} ms before the three stalls; ` +
              `${s.effectsUnderruns} blocks of the effects' queue played as silence so far`);
});

step("an effect played by a tap is heard within 100 ms of the game frame that played it", async () => {
  const latencies = await effectLatencies(phone);
  const worst = Math.max(...latencies);
  console.log(`# effect latency, frame to the worklet's output: ${describe(latencies)} ms, ` +
              `their queue kept at ${(await phone.game.state()).sound.effectsLeadMs.toFixed(0)} ms ` +
              `(the output's own latency on top: ${(await phone.game.state()).sound.outputLatencyMs.toFixed(0)} ms)`);
  if (worst > 100) throw new Error(`an effect was heard ${worst.toFixed(0)} ms after its frame`);
});

step("the sound toggle silences the music queued ahead at once", async () => {
  await phone.game.until((s) => s.sound.peak > 0.01, "the music heard");
  await phone.game.tapButton("SoundButton");
  const off = await phone.game.until((now) => now.sound.toggleSilentBlocks !== null,
                                     "the sound off", 5000);
  await phone.game.tapButton("SoundButton");
  await phone.game.until((s) => s.sound.peak > 0.01, "the music heard again", 5000);
  // The ramp and a report of 8 blocks (counted from one up to 8 blocks old), and the audio
  // thread rendering a device buffer at a time, not the 300 ms or more of music queued.
  const ms = off.sound.toggleSilentBlocks * BLOCK_MS;
  console.log(`# the sound toggle silent within ${ms.toFixed(0)} ms of audio after its frame`);
  if (ms > 200) throw new Error(`the music went on ${ms.toFixed(0)} ms after the toggle`);
});

step("the figure: blocks of silence around the stall with the CPU throttled 4x", async () => {
  const slow = await openPhone();  // a fresh page: its queue not grown by the stalls above
  try {
    await musicPlaying(slow.game, "worklet");
    await slow.cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    const settled = (await slow.game.state()).sound;
    await slow.game.until((s) => s.sound.blocks > settled.blocks + 3000 / BLOCK_MS,
                          "three seconds of throttled sound", 60000);
    const { before, after } = await afterStall(slow);
    const latencies = await effectLatencies(slow);
    const end = (await slow.game.state()).sound;
    console.log(`# throttled 4x: effect latency ${describe(latencies)} ms; ` +
                `${end.effectsUnderruns - after.effectsUnderruns} effects' blocks of silence in 8 taps ` +
                `(their queue kept at ${end.effectsLeadMs.toFixed(0)} ms)`);
    console.log(`# throttled 4x: ${before.underruns - settled.underruns} blocks of silence in ` +
                `${((before.blocks - settled.blocks) * BLOCK_MS / 1000).toFixed(1)} s without a stall ` +
                `(queue kept at ${before.leadMs.toFixed(0)} ms), ` +
                `${after.underruns - before.underruns} around a ${STALL_MS} ms stall`);
    if (slow.problems.length) throw new Error(slow.problems.join(" | "));
  } finally {
    await slow.close();
  }
});

step("the browser warns of nothing deprecated and the console stays quiet", async () => {
  const deprecated = phone.browserLog.filter((text) => /deprecat/i.test(text));
  if (deprecated.length) throw new Error(`the browser warned: ${deprecated.join(" | ")}`);
  if (phone.infos.length) throw new Error(`information lines: ${phone.infos.join(" | ")}`);
  if (phone.problems.length) throw new Error(phone.problems.join(" | "));
});

step("a stall longer than the queue is counted and said in the verbose log", async () => {
  const verbose = await openPhone({ query: "?verbose" });
  try {
    await musicPlaying(verbose.game, "worklet");
    const { before, after } = await afterStall(verbose, 700);
    if (after.underruns - before.underruns < 10) {
      throw new Error(`a 700 ms stall behind a 300 ms queue played ${after.underruns - before.underruns} ` +
                      "blocks of silence");
    }
    await verbose.game.until((s) => s.sound.peak > 0.01, "the music after the stall", 5000);
    await verbose.game.framesPass(3);
    const said = verbose.infos.map((text) => /sound: (\d+) blocks played as silence/.exec(text))
      .filter(Boolean).map((match) => Number(match[1]));
    if (!said.length || Math.max(...said) < after.underruns - before.underruns) {
      throw new Error(`the verbose log said ${JSON.stringify(said)} blocks of silence, the page ` +
                      `counted ${after.underruns}`);
    }
  } finally {
    await verbose.close();
  }
});

step("without an AudioWorklet the script processor plays the music", async () => {
  const old = await openPhone({ withoutWorklet: true });
  try {
    await musicPlaying(old.game, "script");
    if (!old.browserLog.some((text) => /ScriptProcessorNode/.test(text))) {
      throw new Error("the fallback made no ScriptProcessorNode (the browser did not warn of one)");
    }
    if (old.problems.length) throw new Error(old.problems.join(" | "));
  } finally {
    await old.close();
  }
});

const failed = await runSteps(steps, { stopAtFirstFailure: true });
await phone.close();
await server.close().catch(() => {});
process.exit(failed);
