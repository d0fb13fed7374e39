// Measures the page in headless Chromium: its bytes as web/serve.py serves them, a first visit counted at the server, load-to-title time, and two animations' wall times.
//
//   node tests/web/measure_page.mjs <build>/web/page [RUNS] [OTHER_PAGE]
//
// Prints figures; asserts nothing. The bytes are those the server sends for
// each file the page loads, asked for as Chromium asks (gzip, deflate, br),
// and the browser's own count of the body bytes it received. A first visit
// (a fresh profile, until its service worker is active) is counted by a proxy
// in front of the server: every request and every body byte. Load to title is
// from navigation start to the title's key wait, on visits after the first
// (through the service worker) on loopback, and on first visits at 10 Mbit/s.
// With OTHER_PAGE (another build, an older one) those figures are taken for
// both, one visit of each in turn, so both meet the same moment of the
// machine. The animations' times run from the event of their first frame's
// delay to the first event after their last frame.
import { readdirSync, readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import {
  eventLog, launchChromium, missingPrerequisite, openLessonPage, startProxy, startServer, untilWorkerActivated,
  waitForEvent,
} from './browser.mjs';

const pageDir = process.argv[2];
const runs = Number(process.argv[3] || 5);
const otherDir = process.argv[4];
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

  // Each build behind a proxy of its own, which counts what its server sends.
  const builds = [];
  for (const [name, dir] of [['this page', pageDir], ['other page', otherDir]]) {
    if (!dir) continue;
    const own = dir === pageDir ? server : await startServer(dir);
    builds.push({ name, dir, server: own, proxy: await startProxy(own.url) });
  }

  // The title's key wait of a new page of `context`, in ms from navigation start.
  async function toTitle(context, url) {
    const page = await context.newPage();
    await page.goto(url);
    await waitForEvent(page, /^wait key$/, 0, 60000);
    const [ms] = (await eventLog(page)).find(([, text]) => text === 'wait key');
    return { page, ms };
  }
  async function newContext() {
    const context = await browser.newContext({ viewport: { width: 1400, height: 1064 } });
    await context.addInitScript(() => { window.lavorelEventLog = []; });
    return context;
  }

  for (const build of builds) {
    build.context = await newContext();
    const { page, ms } = await toTitle(build.context, build.proxy.url);
    // The first visit lasts until the service worker has kept the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await untilWorkerActivated(page, 60000);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const log = build.proxy.log;
    const bytes = log.reduce((sum, entry) => sum + entry.bytes, 0);
    const twice = [...new Set(log.map((entry) => entry.file))]
      .filter((file) => log.filter((entry) => entry.file === file && entry.status === 200).length > 1);
    console.log(`first visit, ${build.name}: ${log.length} requests, ${bytes} B of bodies counted at the server; title at ${ms.toFixed(0)} ms; sent twice: ${twice.join(' ') || 'none'}`);
    await page.close();
  }
  for (const build of builds) build.titles = [];
  for (let i = 0; i < runs; ++i) {
    for (const build of builds) {
      const { page, ms } = await toTitle(build.context, build.proxy.url);
      build.titles.push(ms);
      await page.close();
    }
  }
  for (const build of builds)
    console.log(`load to title on loopback, ${build.name} (a visit after the first): median ${median(build.titles).toFixed(0)} ms of ${build.titles.map((t) => t.toFixed(0)).join(', ')}`);
  if (builds.length === 2)
    console.log(`  this page / other page: ${(median(builds[0].titles) / median(builds[1].titles)).toFixed(2)}x`);

  // A first visit at 10 Mbit/s (20 ms of latency): a fresh profile each time.
  for (const build of builds) build.slow = [];
  for (let i = 0; i < Math.min(runs, 3); ++i) {
    for (const build of builds) {
      const context = await newContext();
      const probe = await context.newPage();
      const cdp = await context.newCDPSession(probe);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
      await probe.goto(build.proxy.url);
      await waitForEvent(probe, /^wait key$/, 0, 60000);
      const [ms] = (await eventLog(probe)).find(([, text]) => text === 'wait key');
      build.slow.push(ms);
      await context.close();
    }
  }
  for (const build of builds)
    console.log(`load to title at 10 Mbit/s, ${build.name} (first visit): median ${median(build.slow).toFixed(0)} ms of ${build.slow.map((t) => t.toFixed(0)).join(', ')}`);
  for (const build of builds) {
    await build.context.close();
    build.proxy.stop();
    if (build.server !== server) build.server.stop();
  }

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
