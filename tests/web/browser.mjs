// Debian's Chromium through playwright-core as a phone: 390x844 CSS pixels at pixel ratio 3,
// touch, a fresh profile in a temporary folder. Every console error and page error is kept, and
// every console warning apart, with the page it came from, and every information line (the page
// prints none unless asked with ?verbose).
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

const ARGS = [
  "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
];

export function findChromium() {
  for (const path of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
    if (path && existsSync(path)) return path;
  }
  return null;
}

export async function launchPhone(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), "mirrorstep-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ARGS,
    ...PHONE,
    ...options,
  });
  const problems = [];
  const warnings = [];
  const infos = [];
  const watch = (page) => {
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(`console error: ${message.text()}`);
      if (message.type() === "warning") warnings.push({ page, text: message.text() });
      if (["info", "log", "debug"].includes(message.type())) infos.push(message.text());
    });
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  };
  context.pages().forEach(watch);
  context.on("page", watch);
  const page = context.pages()[0] || (await context.newPage());
  return {
    context,
    page,
    problems,
    warnings,
    infos,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs the named steps in order and prints an "ok" or "not ok" line for each; returns 1 when one
// failed. With `stopAtFirstFailure`, the steps after a failed one (which build on it) do not run.
export async function runSteps(steps, { stopAtFirstFailure = false, onFailure = async () => {} } = {}) {
  let failed = 0;
  for (const { name, run } of steps) {
    const started = Date.now();
    try {
      await run();
      console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed = 1;
      console.log(`not ok - ${name}\n  ${String(error.stack || error).split("\n").join("\n  ")}`);
      await onFailure().catch(() => {});
      if (stopAtFirstFailure) break;
    }
  }
  return failed;
}
