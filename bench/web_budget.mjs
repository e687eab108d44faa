// The web build's budgets, printed as bench/run's budget lines:
//   budget web_gzip_bytes N bytes   every file of the web folder gzipped (-9), summed (at most 1 MB)
//   budget web_first_frame_ms X ms  navigation to the first drawn frame in headless chromium as a
//                                   phone, the median of a few fresh loads
//   node bench/web_budget.mjs WEB_FOLDER
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { serve } from "../web/serve.mjs";
import { firstFrameMs, launchChromium, openPhonePage } from "../web/tests/browser.mjs";

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node bench/web_budget.mjs WEB_FOLDER");
  process.exit(2);
}

let gzipped = 0;
for (const name of readdirSync(folder)) {
  const path = join(folder, name);
  if (statSync(path).isFile()) gzipped += gzipSync(readFileSync(path), { level: 9 }).length;
}

const kLoads = 5;
const server = await serve(folder);
const browser = await launchChromium();
const times = [];
for (let i = 0; i < kLoads; ++i) {
  const { context, page } = await openPhonePage(browser);
  await page.goto(server.url);
  times.push(await firstFrameMs(page));
  await context.close();
}
await browser.close();
await server.close();
times.sort((a, b) => a - b);

console.log(`web folder: ${gzipped} bytes gzipped; first frame after ${times.map((t) => t.toFixed(0)).join(", ")} ms`);
console.log(`budget web_gzip_bytes ${gzipped} bytes`);
console.log(`budget web_first_frame_ms ${times[Math.floor(kLoads / 2)].toFixed(1)} ms`);
