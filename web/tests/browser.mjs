// Debian's chromium driven by playwright-core, as the browser tests and the first-frame budget
// use it: headless, software WebGL2 (SwiftShader), and a phone's viewport with touch.
import { execFileSync } from "node:child_process";

const kFlags = [
  "--headless",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-quic",
  "--enable-unsafe-swiftshader",
];

/// The chromium on PATH; tools/test installs Debian's.
export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (tools/test installs Debian's chromium)");
}

export async function launchChromium() {
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch {
    throw new Error("playwright-core is missing: run `npm ci` in web/ (tools/test does)");
  }
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  const args = process.getuid && process.getuid() === 0 ? [...kFlags, "--no-sandbox"] : kFlags;
  return chromium.launch({ executablePath: chromiumPath(), args, headless: true });
}

/// A phone: 390 x 844 CSS pixels at two device pixels each, touch and a mobile viewport.
export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

/// A page in a fresh phone context, with what it says kept: `lines` are the game's JSON event
/// lines from the console, `errors` every console error, page error and failed request.
export async function openPhonePage(browser) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on("console", (message) => {
    const text = message.text();
    if (message.type() === "error") errors.push(`console error: ${text}`);
    if (message.type() === "log" && text.startsWith("{")) {
      try {
        lines.push(JSON.parse(text));
      } catch {}
    }
  });
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) =>
    errors.push(`request failed: ${request.url()} (${request.failure() ? request.failure().errorText : "?"})`));
  page.on("response", (response) => {
    if (response.status() >= 400) errors.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return { context, page, lines, errors };
}

/// Waits until the page has drawn its first frame; resolves to the time since navigation, in ms.
export async function firstFrameMs(page, timeout = 30000) {
  await page.waitForFunction(() => typeof window.stillbladeFirstFrameMs === "number", null, { timeout });
  return page.evaluate(() => window.stillbladeFirstFrameMs);
}

/// Waits for the first line that `matches` (checked every 50 ms), or fails naming `what`.
export async function waitForLine(lines, matches, what, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const found = lines.find(matches);
    if (found) return found;
    if (Date.now() - start > timeout) throw new Error(`no line for ${what} within ${timeout} ms`);
    await new Promise((done) => setTimeout(done, 50));
  }
}
