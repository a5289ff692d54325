// The page's side of Mirrorstep: the game module's settings and the hooks the game calls
// (live region, scene changes, first frame, failures, sound, the colours around the canvas), sound through Web Audio unlocked
// by the player's first touch and played from an audio worklet's queue, the offline cache, which tab owns the stored progress, and a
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
  // first frame) is tried once more by itself: a rare start trap in one engine's wasm compiler
  // goes away on a reload. The message is written for a player; the engine's own words go to
  // the console only.
  const RETRY_KEY = "mirrorstep.retried";
  let retriedFor = null;  // what the try before this one met, when this is the retry
  let canRetry = true;
  try {
    retriedFor = sessionStorage.getItem(RETRY_KEY);
    sessionStorage.removeItem(RETRY_KEY);
  } catch (e) {
    canRetry = false;  // no session storage: no way to tell a retry from a first try
  }
  function retryStart(detail) {
    if (started || !canRetry || retriedFor !== null) return false;
    try {
      sessionStorage.setItem(RETRY_KEY, String(detail));
    } catch (e) {
      return false;
    }
    failed = true;  // nothing else of this try may show a message
    console.warn("Mirrorstep starts again after: " + detail);
    location.reload();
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
                  pool: [], lastTopUp: 0, late: 0 };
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
    sound.lastTopUp = 0;  // time out of sight is no stall of the page
    if (!sound.context) return;
    if (paused) sound.context.suspend().catch(() => {});
    else sound.context.resume().catch(() => {});  // refused without a gesture: the next touch
  }

  // The mixer runs on this thread; a worklet on the audio thread plays what it made, from a queue
  // this long, so a stall of the page (a long frame, a collection) is not heard as a gap. The cost
  // is that a new sound starts that much later. A page whose thread comes back late anyway (a slow
  // or busy phone) keeps its longest recent absence queued on top, up to MAX_LEAD_SECONDS.
  const LEAD_SECONDS = 0.3;
  const MAX_LEAD_SECONDS = 0.7;
  const WORKLET = `registerProcessor("mirrorstep-sound", class extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = []; this.at = 0; this.spent = []; this.started = false;
    this.taken = 0; this.blocks = 0; this.underruns = 0; this.peak = 0;
    this.port.onmessage = (event) => { this.queue.push(event.data); this.started = true; };
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0;
    while (filled < out.length && this.queue.length) {
      const block = this.queue[0];
      const n = Math.min(out.length - filled, block.length - this.at);
      for (let i = 0; i < n; ++i) {
        const v = block[this.at + i];
        out[filled + i] = v;
        if (v > this.peak) this.peak = v; else if (-v > this.peak) this.peak = -v;
      }
      filled += n;
      this.at += n;
      if (this.at === block.length) { this.spent.push(this.queue.shift()); this.at = 0; }
    }
    if (filled < out.length) { out.fill(0, filled); if (this.started) ++this.underruns; }
    this.taken += filled;
    if (++this.blocks % 8 === 0) {  // about every 21 ms: what was played, and the spent blocks back
      this.port.postMessage({ taken: this.taken, blocks: this.blocks, underruns: this.underruns,
                              peak: this.peak, spent: this.spent },
                            this.spent.map((b) => b.buffer));
      this.spent = []; this.peak = 0;
    }
    return true;
  }
});`;
  function topUpSound() {
    if (sound.path !== "worklet") return sound.underruns;
    const now = performance.now() / 1000;
    if (!document.hidden && sound.context.state === "running" && sound.lastTopUp) {
      sound.late = Math.max(sound.late * 0.999, now - sound.lastTopUp);  // fades over ~15 s
    }
    sound.lastTopUp = now;
    sound.lead = Math.min(LEAD_SECONDS + sound.late, MAX_LEAD_SECONDS);
    const lead = sound.lead * sound.context.sampleRate;
    const frames = sound.source.frames;
    while (sound.sent - sound.taken < lead) {
      const block = sound.pool.pop() || new Float32Array(frames);
      block.set(sound.source.render(frames));
      sound.node.port.postMessage(block, [block.buffer]);
      sound.sent += frames;
    }
    return sound.underruns;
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
                                        { numberOfInputs: 0, outputChannelCount: [1] });
      node.port.onmessage = (event) => {
        const report = event.data;
        sound.taken = report.taken;
        sound.blocks = report.blocks;
        sound.underruns = report.underruns;
        sound.peak = report.peak;
        sound.pool.push(...report.spent);
        topUpSound();  // each report is a tick of the audio clock: the queue never waits a frame
      };
      node.connect(gain);
      sound.node = node;
      sound.path = "worklet";
      topUpSound();
      setInterval(topUpSound, 40);  // between frames too, and when frames come late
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

  window.Module = {
    noInitialRun: false,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showFailure(/fetch|download|load/i.test(String(what)) ? NOT_LOADED
      : started ? STOPPED : NOT_STARTED, String(what)),
    mirrorstepAnnounce: announce,
    mirrorstepFailed: showFailure,
    mirrorstepFirstFrame: () => {
      started = true;
      Module.mirrorstepRetriedStart = retriedFor;  // what a retried start met, for the tests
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
    // How the sound is played: "worklet", "script" (the fallback) or not yet; the worklet's
    // blocks of 128 frames, those it played as silence, the queue's length and the length it is
    // kept at, and its latest peak.
    mirrorstepSoundStats: () => ({
      path: sound.path, blocks: sound.blocks, underruns: sound.underruns, peak: sound.peak,
      queuedMs: sound.context ? (sound.sent - sound.taken) / sound.context.sampleRate * 1000 : 0,
      leadMs: (sound.lead || 0) * 1000,
    }),
  };

  claimStorage((owner) => {
    Module.mirrorstepStorageOwner = owner;
    const game = document.createElement("script");
    game.src = "mirrorstep.js";
    document.body.appendChild(game);
  });
})();
