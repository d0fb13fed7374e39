// Measures the page in headless Chromium: its bytes as web/serve.py serves them, load-to-title time, and two animations' wall times.
//
//   node tests/web/measure_page.mjs <build>/web/page [RUNS]
//
// Prints figures; asserts nothing. The bytes are those the server sends for
// each file the page loads, asked for as Chromium asks (gzip, deflate, br),
// and the browser's own count of the body bytes it received. The animations'
// times run from the event of their first frame's delay to the first event
// after their last frame.
import { readdirSync, readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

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

// The files the page loads, as the server sends them: [bytes, Content-Encoding].
function served(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve([bytes, response.headers['content-encoding'] || 'none']));
    }).on('error', reject);
  });
}

// Every file of the page (the service worker fetches them all on the first visit), not the compressed copies.
const pageFiles = readdirSync(pageDir).filter((file) => !/\.(br|gz)$/.test(file)).sort();
const server = await startServer(pageDir);
const browser = await launchChromium();
try {
  let total = 0;
  console.log('as served (Accept-Encoding: gzip, deflate, br):');
  for (const file of pageFiles) {
    const size = readFileSync(path.join(pageDir, file)).length;
    const [bytes, encoding] = await served(`${server.url}${file}`);
    total += bytes;
    console.log(`  ${file.padEnd(20)} ${String(size).padStart(8)} B on disk -> ${String(bytes).padStart(8)} B sent (${encoding})`);
  }
  console.log(`  total ${total} B (${(total / 1024).toFixed(1)} KiB) as served; target under 600 KB (600000 B) ${total < 600000 ? 'ok' : 'MISSED'}`);

  // What Chromium itself received for the page and everything it loaded up to the title.
  {
    const page = await openLessonPage(browser, server.url);
    await waitForEvent(page, /^wait key$/);
    const entries = await page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .map((entry) => [entry.name, entry.encodedBodySize, entry.decodedBodySize, entry.transferSize]));
    await page.close();
    let body = 0;
    let transfer = 0;
    for (const [name, encoded, decoded, transferred] of entries) {
      body += encoded;
      transfer += transferred;
      console.log(`  in Chromium: ${new URL(name).pathname.padEnd(18)} ${String(encoded).padStart(8)} B body (${decoded} B decoded), ${transferred} B with headers`);
    }
    console.log(`  in Chromium: total ${body} B of bodies, ${transfer} B with headers`);
  }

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
