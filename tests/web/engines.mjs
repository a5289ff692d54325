// The other browser engines as a phone, behind the few page calls the shared helpers (game.mjs)
// make, so one walk-through serves every engine:
//   - "webkit": WebKitGTK's MiniBrowser through WebKitWebDriver (plain W3C WebDriver over HTTP),
//     on a private Xvfb; its driver sends touches as mouse events, so `touchscreen.tap` is a click;
//   - "firefox": Firefox ESR through puppeteer-core over WebDriver BiDi, on a private Xvfb (its
//     headless mode has no WebGL here) with a private PulseAudio null sink (without a sound output
//     its AudioContext never leaves "suspended"), touches as real TouchEvents.
// launchEngine returns null with a one-line reason when the browser cannot start.
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const FIREFOX = "/usr/bin/firefox-esr";

export const ENGINES = {
  webkit: { label: "WebKitGTK", needs: ["/usr/bin/WebKitWebDriver", MINIBROWSER, "/usr/bin/Xvfb"],
            install: "apt-get install webkit2gtk-driver xvfb" },
  firefox: { label: "Firefox ESR", needs: [FIREFOX, "/usr/bin/Xvfb"],
             install: "apt-get install firefox-esr xvfb pulseaudio" },
};

// Children started here, each ended by its own id when the engine closes (or the process exits),
// with `endSignal`: an X server killed outright leaves its lock and socket behind, and those
// piled up here until most display numbers looked taken.
const children = new Map();
function start(command, args, env, endSignal = "SIGKILL") {
  const child = spawn(command, args, { env: { ...process.env, ...env }, stdio: "ignore" });
  children.set(child, endSignal);
  child.on("exit", () => children.delete(child));
  return child;
}
process.on("exit", () => { for (const [child, signal] of children) child.kill(signal); });
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(1));

// A private X server on a random high display (a display found free by -displayfd collided with
// other jobs' servers here, and the browser then hung). A number whose lock or socket is there is
// passed over without counting as a try: other jobs' stale ones are not ours to remove.
async function startX() {
  for (let tries = 0, picks = 0; tries < 5 && picks < 1000; ++picks) {
    const display = 1000 + Math.floor(Math.random() * 30000);
    if (existsSync(`/tmp/.X11-unix/X${display}`) || existsSync(`/tmp/.X${display}-lock`)) continue;
    ++tries;
    const x = start("Xvfb", [`:${display}`, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                    {}, "SIGTERM");
    for (let i = 0; i < 50 && x.exitCode === null; ++i) {
      if (existsSync(`/tmp/.X11-unix/X${display}`)) return { display: `:${display}`, x };
      await sleep(100);
    }
    await stopX(x);
  }
  throw new Error("no Xvfb display could be started");
}

// SIGTERM lets the server remove its lock and socket; one that does not end soon is killed.
async function stopX(x) {
  if (x.exitCode !== null || x.signalCode !== null) return;
  const ended = new Promise((resolve) => x.once("exit", resolve));
  x.kill("SIGTERM");
  if (await Promise.race([ended.then(() => true), sleep(2000).then(() => false)])) return;
  x.kill("SIGKILL");
}

async function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took over ${ms / 1000} s`)), ms);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

// ---- WebKit over W3C WebDriver
async function launchWebKit({ pixelRatio = 3 } = {}) {
  const { display, x } = await startX();
  const port = 20000 + Math.floor(Math.random() * 20000);
  const driver = start("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"],
                       { DISPLAY: display, GDK_SCALE: String(pixelRatio) });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method, headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await response.json();
    if (json.value && json.value.error) {
      throw new Error(`WebDriver ${path}: ${json.value.error}: ${json.value.message}`);
    }
    return json.value;
  };
  for (let i = 0; i < 100; ++i) {
    try {
      await call("GET", "/status");
      break;
    } catch {
      await sleep(100);
    }
  }
  const capabilities = { alwaysMatch: {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation", "--full-screen"] },
  } };
  let session = null;
  // About 3 in 400 new sessions hang on "cannot open display": a time limit, then once more.
  for (let attempt = 0; attempt < 2 && !session; ++attempt) {
    session = await withTimeout(call("POST", "/session", { capabilities }), 60000,
                                "a new WebKit session").catch(() => null);
  }
  if (!session) {
    driver.kill("SIGKILL");
    await stopX(x);
    return null;
  }
  const id = session.sessionId;
  const at = (path) => `/session/${id}${path}`;
  await call("POST", at("/window/rect"), { width: 390, height: 844 });

  // The driver shows no console: errors are gathered by a script put into each loaded page.
  const watch = () => call("POST", at("/execute/sync"), { args: [], script: `
    if (!window.enginesWatch) {
      window.enginesWatch = [];
      window.addEventListener("error", (e) => window.enginesWatch.push("page error: " + e.message));
      const error = console.error.bind(console);
      console.error = (...a) => { window.enginesWatch.push("console error: " + a.join(" ")); error(...a); };
      const warn = console.warn.bind(console);
      console.warn = (...a) => { window.enginesWatch.push("console warning: " + a.join(" ")); warn(...a); };
    }` });
  const problems = [];
  const warnings = [];
  const gather = async () => {
    const found = await call("POST", at("/execute/sync"), { args: [],
      script: "const p = window.enginesWatch || []; window.enginesWatch = []; return p;" })
      .catch(() => []);
    for (const line of found) (line.startsWith("console warning") ? warnings : problems).push(line);
  };
  const evaluate = (fn, arg) => call("POST", at("/execute/sync"), {
    args: [arg === undefined ? null : arg],
    script: `return (${fn.toString()})(arguments[0]);`,
  });
  const click = (x, y) => call("POST", at("/actions"), { actions: [{
    type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
    actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
              { type: "pointerDown", button: 0 }, { type: "pause", duration: 30 },
              { type: "pointerUp", button: 0 }],
  }] });
  const afterLoad = [];
  const page = pageOf({
    evaluate,
    goto: async (url) => {
      await gather();
      await call("POST", at("/url"), { url });
      await watch();
      for (const run of afterLoad) await run();
    },
    reload: async () => {
      await gather();
      await call("POST", at("/refresh"), {});
      await watch();
      for (const run of afterLoad) await run();
    },
    tap: click,
    click,
  });
  return {
    engine: "webkit",
    touch: false,
    page,
    problems,
    warnings,
    // No script runs before the page's own here: `run` is called just after each load.
    afterLoad: (run) => afterLoad.push(() => evaluate(run)),
    gather,
    close: async () => {
      await gather();
      await call("DELETE", at("")).catch(() => {});
      driver.kill("SIGTERM");
      await sleep(200);
      driver.kill("SIGKILL");
      await stopX(x);
    },
  };
}

// ---- Firefox over WebDriver BiDi
async function launchFirefox({ pixelRatio = 3 } = {}) {
  let puppeteer;
  try {
    puppeteer = (await import("puppeteer-core")).default;
  } catch {
    return null;
  }
  const { display, x } = await startX();
  const home = mkdtempSync(join(tmpdir(), "mirrorstep-firefox-"));
  const soundEnv = { HOME: home, XDG_RUNTIME_DIR: home, PULSE_SERVER: `unix:${home}/native` };
  const pulse = spawnSync("which", ["pulseaudio"]).status === 0
    ? start("pulseaudio", ["-n", "--daemonize=no", "--exit-idle-time=-1", "-L", "module-null-sink",
                           "-L", `module-native-protocol-unix auth-anonymous=1 socket=${home}/native`],
            soundEnv)
    : null;
  for (let i = 0; pulse && i < 50 && !existsSync(`${home}/native`); ++i) await sleep(100);
  let browser;
  try {
    browser = await withTimeout(puppeteer.launch({
      browser: "firefox", executablePath: FIREFOX, headless: false,
      env: { ...process.env, DISPLAY: display, ...soundEnv },
      extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1 },
    }), 60000, "Firefox's start");
  } catch {
    if (pulse) pulse.kill("SIGKILL");
    await stopX(x);
    rmSync(home, { recursive: true, force: true });
    return null;
  }
  const raw = (await browser.pages())[0] || (await browser.newPage());
  await raw.setViewport({ width: 390, height: 844, deviceScaleFactor: pixelRatio, hasTouch: true,
                          isMobile: true });
  const problems = [];
  const warnings = [];
  raw.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
    if (m.type() === "warn" || m.type() === "warning") warnings.push(`console warning: ${m.text()}`);
  });
  raw.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  const afterLoad = [];
  const page = pageOf({
    // A call that is never answered fails the step (in a time the walk's own limit leaves room
    // for) rather than holding the walk until it is killed.
    evaluate: (fn, arg) => withTimeout(raw.evaluate(fn, arg), 10000, "a call into Firefox's page"),
    goto: async (url) => {
      await raw.goto(url);
      for (const run of afterLoad) await raw.evaluate(run);
    },
    reload: async () => {
      await raw.reload();
      for (const run of afterLoad) await raw.evaluate(run);
    },
    tap: (x, y) => withTimeout(raw.touchscreen.tap(x, y), 10000, "a touch in Firefox"),
    click: (x, y) => raw.mouse.click(x, y),
  });
  return {
    engine: "firefox",
    touch: true,
    page,
    problems,
    warnings,
    afterLoad: (run) => afterLoad.push(run),
    gather: async () => {},
    close: async () => {
      await withTimeout(browser.close(), 10000, "Firefox's close").catch(() => {});
      if (browser.process()) browser.process().kill("SIGKILL");
      if (pulse) pulse.kill("SIGKILL");
      await stopX(x);
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// The Playwright page calls game.mjs makes, on an engine's own few.
function pageOf({ evaluate, goto, reload, tap, click }) {
  const waitForTimeout = (ms) => sleep(ms);
  return {
    evaluate,
    goto,
    reload,
    waitForTimeout,
    async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
      const started = Date.now();
      for (;;) {
        const value = await evaluate(fn, arg);
        if (value) return value;
        if (Date.now() - started > timeout) throw new Error(`timed out after ${timeout} ms`);
        await sleep(50);
      }
    },
    locator: (selector) => ({
      boundingBox: () => evaluate((s) => {
        const r = document.querySelector(s).getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      }, selector),
      getAttribute: (name) => evaluate(([s, n]) => document.querySelector(s).getAttribute(n),
                                       [selector, name]),
      textContent: () => evaluate((s) => document.querySelector(s).textContent, selector),
    }),
    touchscreen: { tap },
    mouse: { click },
  };
}

export function engineMissing(name) {
  const engine = ENGINES[name];
  const missing = engine.needs.filter((path) => !existsSync(path));
  return missing.length ? `${missing.join(", ")} missing (${engine.install})` : null;
}

export async function launchEngine(name, options) {
  if (engineMissing(name)) return null;
  return name === "webkit" ? launchWebKit(options) : launchFirefox(options);
}
