// Measures the page in headless Chromium: compressed transfer size, load-to-title time, and two animations' wall times.
//
//   node tests/web/measure_page.mjs <build>/web/page [RUNS]
//
// Prints figures; asserts nothing. The animations' times run from the event
// of their first frame's delay to the first event after their last frame.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { eventLog, launchChromium, missingPrerequisite, openLessonPage, startServer, waitForEvent } from './browser.mjs';

const pageDir = process.argv[2];
const runs = Number(process.argv[3] || 5);
const missing = await missingPrerequisite(pageDir);
if (missing) {
  console.error(`cannot measure: ${missing}`);
  process.exit(1);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

let total = 0;
console.log('transfer (gzip -9):');
for (const file of readdirSync(pageDir).sort()) {
  const bytes = readFileSync(path.join(pageDir, file));
  const compressed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += compressed;
  console.log(`  ${file.padEnd(18)} ${String(bytes.length).padStart(8)} B  -> ${String(compressed).padStart(7)} B`);
}
console.log(`  total ${(total / 1024).toFixed(1)} KiB compressed`);

const server = await startServer(pageDir);
const browser = await launchChromium();
try {
  const titles = [];
  for (let i = 0; i < runs; ++i) {
    const page = await openLessonPage(browser, server.url);
    await waitForEvent(page, /^wait key$/);
    const [ms] = (await eventLog(page)).find(([, text]) => text === 'wait key');
    titles.push(ms);
    await page.close();
  }
  console.log(`load to title (navigation start to the title's key wait): median ${median(titles).toFixed(0)} ms of ${titles.map((t) => t.toFixed(0)).join(', ')}`);

  // Wall time of `frames` delays of `ms` in a row, within one run of `scene`.
  async function animation(scene, ms, frames, keysBefore) {
    const page = await openLessonPage(browser, `${server.url}?scene=${scene}`);
    for (const key of keysBefore) {
      await waitForEvent(page, /^wait key$/);
      await page.keyboard.press(key);
    }
    const delay = `delay ${ms}`;
    await page.waitForFunction(([delay, frames]) => {
      const log = window.lavorelEventLog;
      const first = log.findIndex(([, text]) => text === delay);
      return first >= 0 && log.length > first + frames;
    }, [delay, frames], { timeout: 60000, polling: 50 });
    const log = await eventLog(page);
    await page.close();
    const first = log.findIndex(([, text]) => text === delay);
    const run = log.slice(first, first + frames);
    if (run.some(([, text]) => text !== delay)) throw new Error(`${scene}: the ${frames} delays are not in one run`);
    return log[first + frames][0] - log[first][0];
  }

  for (const [name, scene, ms, frames, keys] of [
    ['Griffon voyage', 'show_griffon', 20, 320, []],
    ['arrow flight', 'show_fort_defence', 3, 105, [' ']],
  ]) {
    const times = [];
    for (let i = 0; i < runs; ++i) times.push(await animation(scene, ms, frames, keys));
    const nominal = ms * frames;
    const worst = Math.max(...times.map((t) => Math.abs(t - nominal) / nominal));
    console.log(`${name} (${frames} x ${ms} ms, nominal ${nominal} ms): ${times.map((t) => t.toFixed(1)).join(', ')} ms; worst ${(100 * worst).toFixed(2)} % off`);
  }
} finally {
  await browser.close();
  server.stop();
}
