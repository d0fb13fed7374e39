// Two builds of the page, one after the other, through a proxy that counts what the server sends, holds a file back or cuts it off.
//
//   LAVOREL_WEB_PAGE=<build>/web/page node --test two_builds.test.mjs
//
// The second and third builds are the first with a few bytes changed in every
// file that runs (a line in each script and the page, a custom section in the
// program), and their own service worker written by web/page_version.cmake.
// Each page records what it ran: the builds' marks and the SHA-256 of the
// program and the data it was given. Fails when the page, chromium or
// playwright-core is missing: a test that cannot run has not passed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  launchChromium, requirePage, sourceRoot, startProxy, startServer, untilInPage, untilWorkerActivated, waitForEvent,
} from './browser.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
await requirePage(pageDir, { neverSkipped: true });

// The files the service worker keeps, as the build listed them in it.
const workerFiles = [...readFileSync(path.join(pageDir, 'service_worker.js'), 'utf8')
  .match(/const files = \{([^}]*)\}/)[1].matchAll(/'([^']+)':/g)].map(([, file]) => file);

function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

// A copy of the first build marked `mark` in every file that runs, with its own service worker.
function markedBuild(folder, mark) {
  const dir = path.join(folder, mark);
  cpSync(pageDir, dir, { recursive: true, filter: (file) => !/\.(br|gz)$/.test(file) });
  appendFileSync(path.join(dir, 'lavorel.js'), `\n;(window.lavorelTestMarks = window.lavorelTestMarks || []).push('lavorel.js ${mark}');\n`);
  appendFileSync(path.join(dir, 'lavorel_page.js'), `\n(window.lavorelTestMarks = window.lavorelTestMarks || []).push('lavorel_page.js ${mark}');\n`);
  const html = readFileSync(path.join(dir, 'index.html'), 'utf8');
  writeFileSync(path.join(dir, 'index.html'), html.replace('<head>', `<head>\n<meta name="lavorel-test-build" content="${mark}">`));
  // A custom section at the end of the program: still valid, another build's bytes.
  const name = Buffer.from('lavorel-test-build ' + mark);
  const payload = Buffer.concat([Buffer.from([name.length]), name]);
  appendFileSync(path.join(dir, 'lavorel.wasm'), Buffer.concat([Buffer.from([0, payload.length]), payload]));
  execFileSync('cmake', [`-DPAGE_DIR=${dir}`, `-DTEMPLATE=${path.join(sourceRoot, 'web', 'service_worker.js.in')}`,
    `-DFILES=${workerFiles.join(',')}`, '-P', path.join(sourceRoot, 'web', 'page_version.cmake')]);
  return dir;
}

// What a page runs: the marks of its page and scripts and the SHA-256 of the program and data it was given.
async function addRecorder(context) {
  await context.addInitScript(() => {
    window.lavorelEventLog = [];
    window.lavorelGiven = {};
    const digest = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
      (byte) => byte.toString(16).padStart(2, '0')).join('');
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = async (source, imports) => {
      const response = await source;
      window.lavorelGiven.wasm = digest(await response.clone().arrayBuffer());
      return streaming.call(WebAssembly, response, imports);
    };
    const send = XMLHttpRequest.prototype.send;
    XMLHttpRequest.prototype.send = function (...args) {
      this.addEventListener('load', () => {
        if (this.responseURL.endsWith('.data')) window.lavorelGiven.data = digest(this.response);
      });
      return send.apply(this, args);
    };
  });
}

async function ran(page) {
  return page.evaluate(async () => ({
    html: document.querySelector('meta[name="lavorel-test-build"]')?.content || 'A',
    marks: window.lavorelTestMarks || [],
    wasm: await window.lavorelGiven.wasm,
    data: await window.lavorelGiven.data,
  }));
}

let folder;
let builds;
let servers;
let proxy;
let browser;
before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), 'lavorel-two-builds-'));
  builds = { A: pageDir, B: markedBuild(folder, 'B'), C: markedBuild(folder, 'C') };
  servers = {};
  for (const [mark, dir] of Object.entries(builds)) servers[mark] = await startServer(dir);
  proxy = await startProxy(servers.A.url);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  proxy?.stop();
  for (const server of Object.values(servers || {})) server.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Asserts that `page` ran build `mark` and nothing of another.
async function assertRan(page, mark) {
  const dir = builds[mark];
  const marks = mark === 'A' ? [] : [`lavorel_page.js ${mark}`, `lavorel.js ${mark}`];
  assert.deepEqual(await ran(page), {
    html: mark,
    marks,
    wasm: sha256(readFileSync(path.join(dir, 'lavorel.wasm'))),
    data: sha256(readFileSync(path.join(dir, 'lavorel.data'))),
  }, `every file of build ${mark}`);
}

async function visit(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(proxy.url);
  await waitForEvent(page, /^wait key$/, 0, 30000);
  return page;
}

// Waits until `condition()` holds, looking every 50 ms, for at most 30 s.
async function until(condition) {
  for (let waited = 0; !condition(); waited += 50) {
    if (waited > 30000) throw new Error(`waited 30 s for ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The build a page folder's worker names itself by.
function buildOf(mark) {
  return readFileSync(path.join(builds[mark], 'service_worker.js'), 'utf8').match(/const build = '([^']+)'/)[1];
}

// What the worker tells `page` of the build it runs and the newest whole one.
function buildsSeenBy(page) {
  return page.evaluate(async () => (await fetch('lavorel-builds')).json());
}

// The states of the worker in charge and of the one waiting behind it.
function workerStates(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return { active: registration.active?.state, waiting: registration.waiting?.state };
  });
}

function bodiesOf(file, from = 0) {
  return proxy.log.slice(from).filter((entry) => entry.file === file && entry.status === 200).length;
}

describe('two builds of the page', () => {
  let context;
  before(async () => {
    context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
    await addRecorder(context);
  });
  after(async () => { await context?.close(); });

  test('a first visit downloads each file once, and the worker keeps them all', async () => {
    const page = await visit(context);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await untilWorkerActivated(page);
    await assertRan(page, 'A');
    for (const file of [...workerFiles, 'service_worker.js'])
      assert.ok(bodiesOf(file) <= 1, `${file} was sent ${bodiesOf(file)} times`);
    const kept = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('lavorel-build-'));
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((request) => new URL(request.url).pathname.split('/').pop()) };
    });
    assert.equal(kept.names.length, 1);
    assert.deepEqual(kept.files.filter((file) => file !== 'lavorel-whole-build').sort(), [...workerFiles].sort());
    const sent = proxy.log.reduce((sum, entry) => sum + entry.bytes, 0);
    const onDisk = readdirSync(pageDir).filter((file) => workerFiles.includes(file));
    console.log(`first visit: ${proxy.log.length} requests, ${sent} B sent for ${onDisk.length} files`);
    await page.close();
  });

  test('with the next build held back, a visit starts the last whole build at once and says the next one is coming', async () => {
    proxy.target = servers.B.url;
    proxy.held.add('lavorel.wasm');
    const page = await visit(context);
    await assertRan(page, 'A');
    // B's worker is fetching behind it: its program is still held.
    await page.waitForFunction(() => !document.getElementById('update-note').hidden);
    assert.equal(await page.textContent('#update-note'), 'A new version of the lesson is being fetched.');
    await until(() => proxy.log.some((entry) => entry.file === 'lavorel.wasm' && entry.status === 'held'));
    proxy.release('lavorel.wasm');
    await page.waitForFunction(() => /ready/.test(document.getElementById('update-note').textContent), null,
                               { timeout: 30000 });
    assert.equal(await page.textContent('#update-note'),
                 'A new version of the lesson is ready: it starts on your next visit.');
    // B's worker waits behind A's while A's page is open: taking over would stop A's under a page being opened.
    assert.deepEqual(await workerStates(page), { active: 'activated', waiting: 'installed' });
    assert.deepEqual(await buildsSeenBy(page), { running: buildOf('A'), newest: buildOf('B') });
    // The open page goes on with its own build, the new worker waiting behind the one in charge.
    assert.deepEqual(await page.evaluate(async () => (await fetch('lavorel.wasm')).arrayBuffer()
      .then((bytes) => bytes.byteLength)), readFileSync(path.join(pageDir, 'lavorel.wasm')).length);

    const next = await visit(context);
    await assertRan(next, 'B');
    assert.equal(await next.isVisible('#update-note'), false);
    assert.deepEqual(await buildsSeenBy(next), { running: buildOf('B'), newest: buildOf('B') });
    await next.close();
    await page.close();
  });

  test('when a file of the next build cannot be had, the last whole build goes on, visit after visit', async () => {
    proxy.target = servers.C.url;
    proxy.failing.add('lavorel.wasm');
    const from = proxy.log.length;
    const page = await visit(context);
    await assertRan(page, 'B');
    // C's worker tried and gave up; no note is left on the page.
    await until(() => proxy.log.slice(from).some((entry) => entry.file === 'lavorel.wasm' && entry.status === 'cut'));
    await untilInPage(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && !registration.installing;
    });
    assert.equal(await page.isVisible('#update-note'), false);
    await page.close();
    const again = await visit(context);
    await assertRan(again, 'B');
    await again.close();

    // With no network at all, too.
    proxy.failing.add('');
    for (const file of workerFiles) proxy.failing.add(file);
    proxy.failing.add('service_worker.js');
    const offline = await visit(context);
    await assertRan(offline, 'B');
    await offline.close();
    proxy.failing.clear();

    // Once the network is back, C comes behind B and starts on the visit after.
    const fetching = await visit(context);
    await assertRan(fetching, 'B');
    await fetching.waitForFunction(() => /ready/.test(document.getElementById('update-note').textContent), null,
                                   { timeout: 30000 });
    await fetching.close();
    const last = await visit(context);
    await assertRan(last, 'C');
    await last.close();
  });
});
