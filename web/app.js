// The page's side of Mirrorstep: the game module's settings and the hooks the game calls
// (live region, scene changes, first frame, failures, sound, the colours around the canvas), sound through Web Audio unlocked
// by the player's first touch and played from an audio worklet's two queues (the music's long, the effects' short), the offline cache, which tab owns the stored progress, and a
// readable message when anything fails.
"use strict";

(function () {
  const loading = document.getElementById("loading");
  const failure = document.getElementById("failure");
  const announcer = document.getElementById("announcer");
  const canvas = document.getElementById("canvas");
  const themeColour = document.querySelector('meta[name="theme-color"]');
  let failed = false;
  let started = false;  // the first frame was drawn

  // ---- a failure is a message to read, never a blank canvas. A start that fails (before the
  // first frame) is tried again by itself, at most twice, the second time after a short pause: a
  // rare start trap in one engine's wasm compiler goes away on a reload, and now and then meets
  // the reload too. The message is written for a player; the engine's own words go to the
  // console only.
  const RETRY_KEY = "mirrorstep.retried";
  const MAX_RETRIES = 2;
  const SECOND_RETRY_PAUSE_MS = 500;
  let retriedFor = null;  // what the try before this one met, when this is a retry
  let retries = 0;        // tries before this one that failed
  let canRetry = true;
  try {
    const note = sessionStorage.getItem(RETRY_KEY);
    sessionStorage.removeItem(RETRY_KEY);
    if (note !== null) {
      try {
        const parsed = JSON.parse(note);
        retries = Math.max(1, Number(parsed.tries) || 1);
        retriedFor = String(parsed.met);
      } catch (e) {
        retries = 1;  // a note from a page that retried only once, in its own words
        retriedFor = note;
      }
    }
  } catch (e) {
    canRetry = false;  // no session storage: no way to tell a retry from a first try
  }
  function retryStart(detail) {
    if (started || !canRetry || retries >= MAX_RETRIES) return false;
    try {
      sessionStorage.setItem(RETRY_KEY, JSON.stringify({ tries: retries + 1, met: String(detail) }));
    } catch (e) {
      return false;
    }
    failed = true;  // nothing else of this try may show a message
    console.warn("Mirrorstep starts again after: " + detail);
    setTimeout(() => location.reload(), retries === 0 ? 0 : SECOND_RETRY_PAUSE_MS);
    return true;
  }
  function showFailure(message, detail) {
    if (failed) return;
    detail = String(detail || message);
    if (window.Module && Module.HEAP8) detail += " (memory " + Module.HEAP8.buffer.byteLength + ")";
    if (retryStart(detail)) return;
    failed = true;
    document.getElementById("failure-text").textContent =
      (message || "Something went wrong.") + " Reloading the page usually helps.";
    failure.hidden = false;
    loading.classList.add("gone");
    console.error("Mirrorstep stopped: " + detail);
  }
  const STOPPED = "The game stopped unexpectedly.";
  const NOT_STARTED = "It stopped while loading.";
  const NOT_LOADED = "The game's files could not be downloaded; check the connection.";
  document.getElementById("failure-reload").addEventListener("click", () => location.reload());
  window.addEventListener("error", (event) => {
    if (event.target && event.target.src) {
      showFailure(NOT_LOADED, "could not load " + event.target.src);
    } else {
      const stack = event.error && event.error.stack ? "\n" + event.error.stack : "";
      showFailure(started ? STOPPED : NOT_STARTED, event.message + stack);
    }
  }, true);
  window.addEventListener("unhandledrejection", (event) => {
    const reason = event.reason;
    showFailure(started ? STOPPED : NOT_STARTED,
                reason && reason.message ? reason.message + "\n" + (reason.stack || "")
                                         : String(reason));
  });
  if (!window.WebAssembly) {
    canRetry = false;  // a reload cannot help
    showFailure("This browser cannot run WebAssembly, which the game needs.");
  }

  // ---- the live region: each line is a new paragraph, so a line said twice is heard twice
  function announce(line) {
    const p = document.createElement("p");
    p.textContent = line;
    announcer.appendChild(p);
    while (announcer.childElementCount > 4) announcer.removeChild(announcer.firstElementChild);
  }

  // ---- sound: a Web Audio graph made at the first touch (browsers refuse sound before one),
  // resumed at every later touch while it is suspended, paused while the page is hidden
  const sound = { context: null, gain: null, sampleRate: 48000, paused: false, source: null,
                  path: "none", node: null, sent: 0, taken: 0, blocks: 0, underruns: 0, peak: 0,
                  pool: [], lastTopUp: 0, late: 0, gap: 0, lastFrame: 0, effectsLead: 0, volume: 1, report: null, effectsSent: 0,
                  effectsPool: [], effectsUnderruns: 0, frameAt: 0, quiet: 1e9, starts: [],
                  latencies: [], measured: 0, volumeAtBlock: 0, silentAtBlock: null };
  function unlockSound() {
    if (sound.paused || failed) return;
    if (!sound.context) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      try {
        sound.context = new AudioContextClass({ latencyHint: "interactive",
                                                sampleRate: sound.sampleRate });
      } catch (e) {
        console.warn("Mirrorstep plays silent: " + e);
        return;
      }
      sound.gain = sound.context.createGain();  // the master; the game applies its own volume
      sound.gain.connect(sound.context.destination);
      connectSound();
    }
    if (sound.context.state !== "running") sound.context.resume().catch(() => {});
  }
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  }
  function pauseSound(paused) {
    sound.paused = paused;
    sound.lastTopUp = sound.lastFrame = 0;  // time out of sight is no stall of the page
    if (!sound.context) return;
    if (paused) sound.context.suspend().catch(() => {});
    else sound.context.resume().catch(() => {});  // refused without a gesture: the next touch
  }

  // The mixer runs on this thread; a worklet on the audio thread plays what it made from two
  // queues. The music's is this long, so a stall of the page (a long frame, a collection) is not
  // heard as a gap; a page whose thread comes back late anyway (a slow or busy phone) keeps its
  // longest recent absence queued on top, up to MAX_LEAD_SECONDS. A new loop starts that much
  // later, which nobody hears. The effects' queue is a frame and a margin long, so a tap is heard
  // at once: twice the page's usual time between frames, at least EFFECTS_LEAD_SECONDS and at
  // most MAX_EFFECTS_LEAD_SECONDS. A stall holds an effect back (its queue runs dry, and the
  // rest of it comes when the page does): counted apart from the music's gaps.
  const LEAD_SECONDS = 0.3;
  const MAX_LEAD_SECONDS = 0.7;
  const EFFECTS_LEAD_SECONDS = 0.04;
  const MAX_EFFECTS_LEAD_SECONDS = 0.08;
  // The effects are sent in whole worklet blocks of 128 frames.
  const BLOCK_FRAMES = 128;
  // An effect "starts" when the effects bus rises above a whisper after this much quiet: the
  // page and the worklet both mark it, and the gap between is the effect's latency.
  const ONSET_QUIET_FRAMES = 2400;
  // The worklet takes each bus's 128 frames from its queue (the effects' samples watched for
  // onsets), sums them at the listener volume (ramped, but set at once while nothing has sounded)
  // through the mixer's last stage (audio/limiter.hpp), and about every 21 ms reports what it
  // played and hands the spent blocks back. Its text is sent as written: its notes stay out here.
  const WORKLET = `registerProcessor("mirrorstep-sound", class extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const bus = () => ({ queue: [], at: 0, spent: [], started: false, taken: 0, underruns: 0,
                         out: new Float32Array(128) });
    this.buses = [bus(), bus()];
    this.gain = this.target = options.processorOptions.volume;
    this.heard = false; this.envelope = 0; this.quiet = ${ONSET_QUIET_FRAMES}; this.onsets = [];
    this.blocks = 0; this.peak = 0;
    this.port.onmessage = (event) => {
      const message = event.data;
      if (message.volume !== undefined) {
        this.target = message.volume;
        if (!this.heard) this.gain = this.target;
        return;
      }
      this.buses.forEach((bus, i) => {
        bus.queue.push(...message.blocks[i]);
        if (bus.queue.length) bus.started = true;
      });
    };
  }
  take(bus, effects) {
    const out = bus.out;
    let filled = 0;
    while (filled < out.length && bus.queue.length) {
      const block = bus.queue[0];
      const n = Math.min(out.length - filled, block.length - bus.at);
      out.set(block.subarray(bus.at, bus.at + n), filled);
      if (effects) {
        for (let i = 0; i < n; ++i) {
          const v = block[bus.at + i];
          if (v > 1e-4 || v < -1e-4) {
            if (this.quiet >= ${ONSET_QUIET_FRAMES}) this.onsets.push(currentFrame + filled + i);
            this.quiet = 0;
          } else {
            ++this.quiet;
          }
        }
      }
      filled += n;
      bus.at += n;
      if (bus.at === block.length) { bus.spent.push(bus.queue.shift()); bus.at = 0; }
    }
    if (filled < out.length) { out.fill(0, filled); if (bus.started) ++bus.underruns; }
    bus.taken += filled;
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    const [music, effects] = this.buses;
    this.take(music, false);
    this.take(effects, true);
    const KNEE = 0.75, CEILING = 0.8912509, ROOM = CEILING - KNEE, THRESHOLD = 0.8,
          RELEASE = 0.99985, STEP = 1 / 240;
    for (let i = 0; i < out.length; ++i) {
      if (this.gain < this.target) this.gain = Math.min(this.target, this.gain + STEP);
      else if (this.gain > this.target) this.gain = Math.max(this.target, this.gain - STEP);
      const x = (music.out[i] + effects.out[i]) * this.gain;
      const magnitude = Math.abs(x);
      this.envelope = magnitude > this.envelope ? magnitude : this.envelope * RELEASE;
      let y = this.envelope > THRESHOLD ? x * (THRESHOLD / this.envelope) : x;
      const m = Math.abs(y);
      if (m > KNEE) y = Math.sign(y) * (KNEE + ROOM * Math.tanh((m - KNEE) / ROOM));
      out[i] = y;
      if (m > this.peak) this.peak = m;
    }
    if (this.peak > 1e-4) this.heard = true;
    if (++this.blocks % 8 === 0) {
      const spent = [music.spent, effects.spent];
      this.port.postMessage({ frame: currentFrame + out.length, blocks: this.blocks,
                              taken: [music.taken, effects.taken],
                              underruns: [music.underruns, effects.underruns],
                              peak: this.peak, onsets: this.onsets, spent },
                            spent.flat().map((b) => b.buffer));
      music.spent = []; effects.spent = []; this.onsets = []; this.peak = 0;
    }
    return true;
  }
});`;
  // The frames the worklet has taken from a bus by now: its last report, and the audio clock
  // since (a report is up to 21 ms old, a large part of the effects' queue).
  function takenBy(bus) {
    const report = sound.report;
    if (!report) return 0;
    const since = Math.max(0, Math.round(sound.context.currentTime * sound.context.sampleRate) -
                              report.frame);
    return Math.min(report.taken[bus] + since, bus === 0 ? sound.sent : sound.effectsSent);
  }
  function topUpSound(afterFrame) {
    if (sound.path !== "worklet") return sound.underruns;
    const rate = sound.context.sampleRate;
    const now = performance.now() / 1000;
    const running = !document.hidden && sound.context.state === "running";
    if (afterFrame === true) {
      sound.frameAt = Math.round(sound.context.currentTime * rate);
      // The usual time between frames, not a stall's: the timer and the reports fill in, but
      // they wait behind a long frame too.
      if (running && sound.lastFrame) {
        sound.gap += (Math.min(now - sound.lastFrame, 0.1) - sound.gap) * 0.05;
      }
      sound.lastFrame = now;
    }
    if (running && sound.lastTopUp) {
      sound.late = Math.max(sound.late * 0.999, now - sound.lastTopUp);  // fades over ~15 s
    }
    sound.lastTopUp = now;
    // The effects first: a sound played in this frame goes out in the next block of them.
    sound.effectsLead = Math.min(Math.max(EFFECTS_LEAD_SECONDS, 2 * sound.gap),
                                 MAX_EFFECTS_LEAD_SECONDS);
    // What to send is settled before sending: the estimate of what the worklet took moves with the
    // audio clock, and a clock that runs ahead of the worklet's reports (Firefox's does) must not
    // keep the loop going; nor may the queue the reports show grow past the longest lead.
    const reported = sound.report ? sound.report.taken[1] : 0;
    const wanted = Math.min(sound.effectsLead * rate - (sound.effectsSent - takenBy(1)),
                            MAX_EFFECTS_LEAD_SECONDS * rate - (sound.effectsSent - reported));
    // Everything goes in one message: a message costs this thread far more than its bytes do.
    const blocks = [[], []];
    const frames = sound.source.frames;  // the most the mixer renders at a time
    const effects = Math.ceil(wanted / BLOCK_FRAMES) * BLOCK_FRAMES;
    if (effects > 0) {
      // One block of what is wanted, in a pooled buffer long enough for the longest lead (3840
      // frames at 48 kHz).
      let buffer = (sound.effectsPool.pop() || {}).buffer;
      if (!buffer || buffer.byteLength < 4 * effects) {
        buffer = new ArrayBuffer(4 * Math.max(effects, 4096));
      }
      const block = new Float32Array(buffer, 0, effects);
      for (let at = 0; at < effects; at += frames) {
        block.set(sound.source.renderBus(1, Math.min(frames, effects - at)), at);
      }
      for (let i = 0; i < effects; ++i) {
        if (block[i] > 1e-4 || block[i] < -1e-4) {
          if (sound.quiet >= ONSET_QUIET_FRAMES) sound.starts.push(sound.frameAt);
          sound.quiet = 0;
        } else {
          ++sound.quiet;
        }
      }
      blocks[1].push(block);
      sound.effectsSent += effects;
    }
    sound.lead = Math.min(LEAD_SECONDS + sound.late, MAX_LEAD_SECONDS);
    const lead = sound.lead * rate;
    while (sound.sent - sound.taken < lead) {
      const block = sound.pool.pop() || new Float32Array(frames);
      block.set(sound.source.renderBus(0, frames));
      blocks[0].push(block);
      sound.sent += frames;
    }
    if (blocks[0].length || blocks[1].length) {
      sound.node.port.postMessage({ blocks }, blocks.flat().map((block) => block.buffer));
    }
    return sound.underruns;
  }
  // The frame loop keeps the effects' queue a lead long; a report tops it up only when what it
  // shows queued is a report's time short of that (frames come further apart: a long frame then
  // finds it full), and the timer only when nothing has for a whole lead (no reports come).
  function topUpIfLow(report) {
    if (report ? sound.effectsSent - report.taken[1] <
                   sound.effectsLead * sound.context.sampleRate - 8 * BLOCK_FRAMES
               : performance.now() / 1000 - sound.lastTopUp > sound.effectsLead) topUpSound();
  }
  // Each onset the worklet heard is the oldest effect start the page marked before it.
  function matchOnsets(onsets) {
    for (const onset of onsets) {
      while (sound.starts.length > 1 && sound.starts[1] <= onset) sound.starts.shift();
      if (!sound.starts.length || sound.starts[0] > onset) continue;
      sound.latencies.push((onset - sound.starts.shift()) / sound.context.sampleRate * 1000);
      ++sound.measured;
      if (sound.latencies.length > 32) sound.latencies.shift();
    }
  }
  function connectSound() {
    if (!sound.context || !sound.source || sound.path !== "none") return;
    const { context, gain, source } = sound;
    if (context.sampleRate !== sound.sampleRate) {
      console.warn("Mirrorstep's sound is made at " + sound.sampleRate + " Hz; this browser plays " +
                   context.sampleRate + " Hz");
    }
    const fallback = () => {  // no AudioWorklet here: the mixer runs as each chunk is played
      sound.path = "script";
      const node = context.createScriptProcessor(source.frames, 0, 1);
      node.onaudioprocess = (event) => {
        const out = event.outputBuffer.getChannelData(0);
        out.set(source.render(Math.min(out.length, source.frames)));
        sound.blocks += out.length / 128;  // counted in the worklet's blocks, for the same figures
        sound.peak = out.reduce((peak, v) => Math.max(peak, Math.abs(v)), 0);
      };
      node.connect(gain);
    };
    if (!context.audioWorklet || !window.AudioWorkletNode) {
      fallback();
      return;
    }
    sound.path = "starting";
    const url = URL.createObjectURL(new Blob([WORKLET], { type: "text/javascript" }));
    context.audioWorklet.addModule(url).then(() => {
      const node = new AudioWorkletNode(context, "mirrorstep-sound",
                                        { numberOfInputs: 0, outputChannelCount: [1],
                                          processorOptions: { volume: sound.volume } });
      node.port.onmessage = (event) => {
        const report = event.data;
        sound.report = report;
        sound.taken = report.taken[0];
        sound.blocks = report.blocks;
        sound.underruns = report.underruns[0];
        sound.effectsUnderruns = report.underruns[1];
        sound.peak = report.peak;
        sound.pool.push(...report.spent[0]);
        sound.effectsPool.push(...report.spent[1]);
        matchOnsets(report.onsets);
        // The first report of silence after the sound was turned off: how soon the toggle is heard.
        if (sound.volume === 0 && sound.silentAtBlock === null && report.peak < 1e-4) {
          sound.silentAtBlock = report.blocks;
        }
        topUpIfLow(report);  // each report is a tick of the audio clock
      };
      node.connect(gain);
      sound.node = node;
      sound.path = "worklet";
      topUpSound();
      setInterval(topUpIfLow, 40);
    }, (e) => {
      console.warn("Mirrorstep's sound runs without an audio worklet: " + e);
      fallback();
    }).finally(() => URL.revokeObjectURL(url));
  }
  // ---- the keyboard plays the game: the canvas holds the focus from the start and after a tap
  // (the game draws its own focus ring on its buttons, so the browser's outline is not shown)
  canvas.focus({ preventScroll: true });
  canvas.addEventListener("pointerdown", () => canvas.focus({ preventScroll: true }));

  // ---- no page gestures on the game: no long-press menu, no pinch, no double-tap zoom
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());

  // ---- the offline cache; a new build waits for the menu before the page reloads into it
  let updateWaiting = false;
  let onMenu = false;
  if ("serviceWorker" in navigator && window.isSecureContext) {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (!hadController) return;  // the first visit's worker taking over: nothing new
      updateWaiting = true;
      if (onMenu || !started) location.reload();
    });
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => {
        console.warn("Mirrorstep will not play offline: " + e);
      });
    });
  }

  const levelOf = { HardScene: "hard", HardReviveScene: "hard", CrazyScene: "crazy",
                    CrazyReviveScene: "crazy" };

  // ---- one tab owns the stored progress; any other plays without saving, so two tabs never
  // write over each other. A Web Lock held for the page's life where there are Web Locks
  // (never stolen from another tab: it would go on writing; if one is stolen from us, this tab
  // turns guest), else a claim over a BroadcastChannel, else this tab owns it. The game starts
  // once it is settled and reads Module.mirrorstepStorageOwner ("owner" or "guest").
  const OWNER_NAME = "mirrorstep.settings";
  let ownerChannel = null;  // kept open for the page's life: the owner answers later claims
  function claimByChannel(decided) {
    if (!window.BroadcastChannel) {
      decided("owner");
      return;
    }
    const me = Math.random();
    let state = "asking";
    ownerChannel = new BroadcastChannel(OWNER_NAME);
    ownerChannel.onmessage = (event) => {
      const message = event.data || {};
      if (message.type === "claim" && state === "owner") {
        ownerChannel.postMessage({ type: "owned" });
      } else if (state === "asking" && (message.type === "owned" ||
                 (message.type === "claim" && message.id < me))) {
        state = "guest";  // an owner answered, or a tab asking at the same time goes first
        decided("guest");
      }
    };
    ownerChannel.postMessage({ type: "claim", id: me });
    setTimeout(() => {
      if (state !== "asking") return;
      state = "owner";
      decided("owner");
    }, 150);
  }
  function claimStorage(decided) {
    if (!navigator.locks || typeof navigator.locks.request !== "function") {
      claimByChannel(decided);
      return;
    }
    let settled = false;
    const settle = (owner) => {
      if (settled) return;
      settled = true;
      decided(owner);
    };
    navigator.locks.request(OWNER_NAME, { ifAvailable: true }, (lock) => {
      settle(lock ? "owner" : "guest");
      return lock ? new Promise(() => {}) : null;  // held until the page goes
    }).catch(() => {
      if (settled) Module.mirrorstepStorageOwner = "guest";  // stolen: the game stops saving
      else claimByChannel(settle);  // locks refused here (storage blocked, say)
    });
  }

  // The game's files load and compile while the tab learns whether it owns the progress (a Web
  // Lock's answer can take longer than the download); main() runs once both are done, off the
  // lock's callback, so a start that fails is the page's unhandled rejection, as before.
  let waiting = 2;
  const startGame = () => --waiting || Promise.resolve().then(() => Module.callMain());
  window.Module = {
    noInitialRun: true,
    onRuntimeInitialized: startGame,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showFailure(/fetch|download|load/i.test(String(what)) ? NOT_LOADED
      : started ? STOPPED : NOT_STARTED, String(what)),
    mirrorstepAnnounce: announce,
    mirrorstepFailed: showFailure,
    mirrorstepFirstFrame: () => {
      started = true;
      Module.mirrorstepRetriedStart = retriedFor;  // what a retried start met, for the tests
      Module.mirrorstepStartRetries = retries;
      performance.mark("mirrorstep-first-frame");
      loading.classList.add("gone");
      setTimeout(() => { loading.hidden = true; }, 250);
    },
    mirrorstepSceneLoaded: (name) => {
      document.body.dataset.level = levelOf[name] || "easy";
      onMenu = name === "Menu";
      if (onMenu && updateWaiting) location.reload();
    },
    // The bands around the canvas (under a notch, or beside one held sideways) and the browser's
    // own bar take the colours of the game's top and bottom edges, so no seam shows.
    mirrorstepEdgeColours: (top, bottom) => {
      document.documentElement.style.setProperty("--page-top", top);
      document.documentElement.style.setProperty("--page-bottom", bottom);
      themeColour.setAttribute("content", top);
    },
    mirrorstepPauseSound: pauseSound,
    mirrorstepSoundState: () => (sound.context ? sound.context.state : "none"),
    // The game's sound output starts here once the page has a running audio graph.
    mirrorstepOnSound: (source, sampleRate) => {
      sound.sampleRate = sampleRate;
      sound.source = source;
      connectSound();
    },
    mirrorstepTopUpSound: topUpSound,
    // The sound toggle, as the game changes it: the worklet turns both buses at once.
    mirrorstepSoundVolume: (volume) => {
      sound.volume = volume;
      sound.volumeAtBlock = sound.blocks;
      sound.silentAtBlock = null;
      if (sound.node) sound.node.port.postMessage({ volume });
    },
    // How the sound is played: "worklet", "script" (the fallback) or not yet; the worklet's
    // blocks of 128 frames, the music's blocks it played as silence and the effects' apart, the
    // music's queue and the length it is kept at, the effects' queue, its latest peak, and the
    // latest effects' latencies: from the game frame that played each to its first sample out
    // of the worklet, on the audio clock.
    mirrorstepSoundStats: () => ({
      path: sound.path, blocks: sound.blocks, underruns: sound.underruns,
      effectsUnderruns: sound.effectsUnderruns, peak: sound.peak,
      queuedMs: sound.context ? (sound.sent - sound.taken) / sound.context.sampleRate * 1000 : 0,
      leadMs: (sound.lead || 0) * 1000,
      effectsLeadMs: sound.effectsLead * 1000,
      effectsQueuedMs: sound.report
        ? (sound.effectsSent - takenBy(1)) / sound.context.sampleRate * 1000 : 0,
      effectLatencyMs: sound.latencies.slice(), effectsMeasured: sound.measured,
      // Blocks from the last report before the frame that turned the sound off (up to 8 old) to
      // the first report of silence after it.
      toggleSilentBlocks: sound.volume === 0 && sound.silentAtBlock !== null
        ? sound.silentAtBlock - sound.volumeAtBlock : null,
      outputLatencyMs: sound.context
        ? ((sound.context.baseLatency || 0) + (sound.context.outputLatency || 0)) * 1000 : 0,
    }),
  };

  const game = document.createElement("script");
  game.src = "mirrorstep.js";
  document.body.appendChild(game);
  claimStorage((owner) => {
    Module.mirrorstepStorageOwner = owner;
    startGame();
  });
})();
