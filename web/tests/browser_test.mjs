// The web build in a real browser: Debian's chromium, headless, as a phone (390 x 844, touch).
//   node web/tests/browser_test.mjs SITE_FOLDER OUTPUT_FOLDER
// Screenshots of the first frame, a slow-motion moment and a later moment go to OUTPUT_FOLDER.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { serve } from "../serve.mjs";
import { firstFrameMs, launchChromium, openPhonePage, waitForLine } from "./browser.mjs";
import { decodePng, pixelsUnlikeCorner } from "./png.mjs";

const [site, output] = process.argv.slice(2);
if (!site || !output) {
  console.error("usage: node web/tests/browser_test.mjs SITE_FOLDER OUTPUT_FOLDER");
  process.exit(2);
}
mkdirSync(output, { recursive: true });

const checks = [];
const check = (name, run) => checks.push({ name, run });
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const isFootstep = (line) => line.kind === "sound" && line.source === "footstep";
const kStore = "stillblade.prefs";

async function shot(page, name) {
  const png = await page.screenshot();
  writeFileSync(join(output, name), png);
  return decodePng(png);
}

const server = await serve(site);
const browser = await launchChromium();

check("the page loads without a console error and draws a first frame that is not blank", async () => {
  const { context, page, errors } = await openPhonePage(browser);
  await page.goto(server.url);
  await firstFrameMs(page);
  // The canvas's buffer is its CSS size times the pixel ratio, and the loading cover has gone.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, cover: getComputedStyle(document.getElementById("loading")).display };
  });
  expect(canvas.width === 780 && canvas.height === 1688, `canvas is ${canvas.width} x ${canvas.height}, not 780 x 1688`);
  expect(canvas.cover === "none", "the loading cover is still shown");
  const frame = await shot(page, "first-frame.png");
  const unlike = pixelsUnlikeCorner(frame);
  expect(unlike > (frame.width * frame.height) / 10, `the first frame is nearly one colour (${unlike} pixels differ)`);
  expect(errors.length === 0, errors.join("\n"));
  await context.close();
});

check("a tap starts the run, and the first jump's slow motion is reached", async () => {
  const { context, page, lines, errors } = await openPhonePage(browser);
  await page.goto(server.url);
  await firstFrameMs(page);
  await page.waitForTimeout(700);
  expect(!lines.some(isFootstep), "the player ran before the first tap");
  await page.touchscreen.tap(195, 422);
  await waitForLine(lines, isFootstep, "the player's steps after the tap", 5000);
  await waitForLine(lines, (l) => l.kind === "timeScale" && l.value < 1, "the first jump's slow motion", 30000);
  const slow = await shot(page, "slow-motion.png");
  await page.waitForTimeout(1500);
  const later = await shot(page, "later.png");
  expect(pixelsUnlikeCorner(slow) > 0 && pixelsUnlikeCorner(later) > 0, "a blank frame during the run");
  expect(errors.length === 0, errors.join("\n"));
  await context.close();
});

check("reloading keeps LevelKey and TotalMoney", async () => {
  const { context, page, lines, errors } = await openPhonePage(browser);
  await page.goto(server.url);
  await firstFrameMs(page);
  const first = await page.evaluate((key) => JSON.parse(localStorage.getItem(key) || "null"), kStore);
  expect(first && first.ints && first.ints.LevelKey === 1, `the game stored no LevelKey: ${JSON.stringify(first)}`);
  // Progress a later session would have made: the fourth level (the first night one) and some money.
  await page.evaluate((key) => {
    const store = JSON.parse(localStorage.getItem(key));
    store.ints.LevelKey = 4;
    store.ints.TotalMoney = 120;
    localStorage.setItem(key, JSON.stringify(store));
  }, kStore);
  lines.length = 0;
  await page.reload();
  await firstFrameMs(page);
  const light = await waitForLine(lines, (l) => l.kind === "event" && l.name === "OnEnable2DLight", "the level's light");
  expect(light.payload === true, "after the reload the game did not start on the stored (night) level");
  const kept = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), kStore);
  expect(kept.ints.LevelKey === 4 && kept.ints.TotalMoney === 120, `the store lost progress: ${JSON.stringify(kept)}`);
  expect(errors.length === 0, errors.join("\n"));
  await context.close();
});

check("a hidden page suspends its sound, and on return the sound and the game go on", async () => {
  const { context, page, lines, errors } = await openPhonePage(browser);
  await page.goto(server.url);
  await firstFrameMs(page);
  await page.touchscreen.tap(195, 422);
  await waitForLine(lines, isFootstep, "the player's steps after the tap", 5000);
  const sound = () => page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state).join());
  // The page as the browser shows it when the player switches away, and back.
  const showPage = (shown) =>
    page.evaluate((visible) => {
      if (visible) {
        delete document.hidden;
        delete document.visibilityState;
      } else {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      }
      document.dispatchEvent(new Event("visibilitychange"));
    }, shown);
  expect((await sound()) === "running", `the sound is ${await sound()} before the page is hidden`);
  await showPage(false);
  await page.waitForFunction(() => Object.values(AL.contexts).every((c) => c.audioCtx.state === "suspended"));
  await showPage(true);
  await page.waitForFunction(() => Object.values(AL.contexts).every((c) => c.audioCtx.state === "running"));
  const frame = lines[lines.length - 1].frame;
  await waitForLine(lines, (l) => l.frame > frame + 30, "frames after the page came back", 10000);
  expect(errors.length === 0, errors.join("\n"));
  await context.close();
});

check("while the wasm downloads the page shows the game's name and a progress bar", async () => {
  const { context, page, errors } = await openPhonePage(browser);
  // A slow phone network: the wasm is held back until the cover has been looked at.
  let release;
  const held = new Promise((done) => (release = done));
  await page.route("**/app.wasm", async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(server.url);
  const cover = await page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById("loading")).display !== "none",
    name: document.querySelector("#loading h1").textContent,
    bar: document.querySelector("#loading [role=progressbar]") !== null,
  }));
  expect(cover.shown && cover.name === "Stillblade" && cover.bar, `the cover while loading: ${JSON.stringify(cover)}`);
  release();
  await firstFrameMs(page);
  expect(errors.length === 0, errors.join("\n"));
  await context.close();
});

check("a program that cannot start says so on the page", async () => {
  const { context, page } = await openPhonePage(browser);
  await page.route("**/app.wasm", (route) => route.fulfill({ status: 404, body: "" }));
  await page.goto(server.url);
  await page.waitForSelector("#error", { state: "visible", timeout: 10000 });
  const text = await page.textContent("#error");
  expect(/could not be downloaded/.test(text), `the page says: ${text}`);
  await context.close();
});

let failed = 0;
for (const { name, run } of checks) {
  const start = Date.now();
  try {
    await run();
    console.log(`ok - ${name} (${Date.now() - start} ms)`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}\n  ${String(error.message || error).replace(/\n/g, "\n  ")}`);
  }
}
await browser.close();
await server.close();
console.log(`screenshots in ${output}`);
process.exit(failed ? 1 : 0);
