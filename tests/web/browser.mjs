// Shared by the browser tests and the timing script: the page's server, Debian's Chromium, canvas pixels, PNG files.
import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceRoot = path.resolve(here, '../..');

// The chromium to drive: LAVOREL_CHROMIUM, or the first chromium on PATH.
// Never a browser of playwright's own: none is downloaded.
export function findChromium() {
  const candidates = process.env.LAVOREL_CHROMIUM
    ? [process.env.LAVOREL_CHROMIUM]
    : (process.env.PATH || '').split(path.delimiter).filter(Boolean)
        .flatMap((dir) => ['chromium', 'chromium-browser'].map((name) => path.join(dir, name)));
  for (const candidate of candidates) {
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not this one
    }
  }
  return null;
}

// CI (CI=true) must run every test, so there a test that cannot run is a failure.
export const underCi = process.env.CI === 'true';

// Ends a test program that cannot run here: status 1 under CI, else 77 (ctest: skipped).
export function cannotRun(reason) {
  if (underCi) {
    console.error(`cannot run under CI: ${reason}`);
    process.exit(1);
  }
  console.log(`skipped: ${reason}`);
  process.exit(77);
}

// The same for one subtest `t` of node:test: it fails under CI and is skipped elsewhere.
export function cannotRunSubtest(t, reason) {
  if (underCi) throw new Error(`cannot run under CI: ${reason}`);
  t.skip(reason);
}

// Why the browser tests cannot run here, or null when they can.
export async function missingPrerequisite(pageDir) {
  if (!pageDir || !existsSync(path.join(pageDir, 'lavorel.wasm')))
    return `no built page in "${pageDir}" (web/build.sh builds it)`;
  if (!findChromium()) return 'no chromium on PATH';
  try {
    await import('playwright-core');
  } catch {
    return 'playwright-core is not installed (npm ci in tests/web)';
  }
  return null;
}

// Serves `pageDir` with web/serve.py on a free port of 127.0.0.1. The server's standard error goes to
// the test's own, or with `keepErrors` is kept for errors().
export function startServer(pageDir, { keepErrors = false } = {}) {
  const server = spawn('python3', [path.join(sourceRoot, 'web', 'serve.py'), pageDir],
                       { stdio: ['ignore', 'pipe', keepErrors ? 'pipe' : 'inherit'] });
  const closed = new Promise((ended) => server.on('close', () => ended()));
  let errors = '';
  if (keepErrors) server.stderr.setEncoding('utf8').on('data', (chunk) => { errors += chunk; });
  return new Promise((resolve, reject) => {
    let output = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the page's server ended with ${code}`)));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const line = output.split('\n');
      // stop() is done when the server has ended, and with it its listening socket and its output.
      const stop = () => {
        if (server.exitCode === null && server.signalCode === null) server.kill();
        return closed;
      };
      if (line.length > 1) resolve({ url: line[0].trim(), stop, errors: () => errors });
    });
  });
}

// A proxy on a free port of 127.0.0.1 in front of a page's server, which
// counts what it sends and stands for the network between the browser and
// the server: `target` is the server's address (it can be changed between
// requests); a file named in `held` waits until release(file), one in
// `failing` has its connection cut. `log` gets one entry a request:
// { file, status, bytes }, bytes being the body as sent.
export function startProxy(target) {
  const proxy = { target, log: [], held: new Set(), failing: new Set(), waiting: new Map() };
  proxy.release = (file) => {
    proxy.held.delete(file);
    for (const send of proxy.waiting.get(file) || []) send();
    proxy.waiting.delete(file);
  };
  const server = http.createServer((request, response) => {
    const file = new URL(request.url, 'http://page/').pathname.split('/').pop();
    const entry = { file, status: 0, bytes: 0 };
    proxy.log.push(entry);
    if (proxy.failing.has(file)) {
      entry.status = 'cut';
      request.socket.destroy();
      return;
    }
    const upstream = new URL(request.url, proxy.target);
    const forward = http.request(upstream, {
      method: request.method,
      headers: { ...request.headers, host: upstream.host },
    }, (answer) => {
      const send = () => {
        entry.status = answer.statusCode;
        response.writeHead(answer.statusCode, answer.headers);
        answer.on('data', (chunk) => { entry.bytes += chunk.length; });
        answer.pipe(response);
      };
      if (!proxy.held.has(file)) return send();
      entry.status = 'held';
      proxy.waiting.set(file, [...(proxy.waiting.get(file) || []), send]);
    });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      proxy.url = `http://127.0.0.1:${server.address().port}/`;
      proxy.stop = () => {
        for (const file of [...proxy.waiting.keys()]) proxy.release(file);
        server.closeAllConnections();
        server.close();
      };
      resolve(proxy);
    });
  });
}

// Ends a test file that cannot run here: the page, Chromium or playwright-core is missing, or what
// `alsoMissing` names (a reason, or null). Through cannotRun (a failure under CI, a skip elsewhere);
// `neverSkipped`, a failure everywhere.
export async function requirePage(pageDir, { alsoMissing = null, neverSkipped = false } = {}) {
  const missing = (await missingPrerequisite(pageDir)) || alsoMissing;
  if (!missing) return;
  if (!neverSkipped) cannotRun(missing);
  console.error(`cannot run: ${missing}`);
  process.exit(1);
}

// The start of a test file of the page: requirePage, then serveAndLaunch.
export async function startPageTests(pageDir, options = {}) {
  await requirePage(pageDir, options);
  return serveAndLaunch(pageDir);
}

// The page's server and Chromium for the tests of one file, as `shared.server` and
// `shared.browser`: started before its first test and stopped after its last.
export function serveAndLaunch(pageDir) {
  const shared = {};
  before(async () => {
    shared.server = await startServer(pageDir);
    shared.browser = await launchChromium();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

export async function launchChromium() {
  const { chromium } = await import('playwright-core');
  // Without these Chromium keeps calling out to a network that is not there. English unless a
  // test's context asks for another locale, whatever the machine's own language.
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--disable-quic', '--lang=en-US'],
  });
}

// A new page at `url` that records the lesson's events from its very start,
// each as [performance.now() ms, text], in window.lavorelEventLog.
export async function openLessonPage(browser, url) {
  // Room for the screen at twice its size above the keys' bar.
  const page = await browser.newPage({ viewport: { width: 1400, height: 1064 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.addInitScript(() => { window.lavorelEventLog = []; });
  await page.goto(url);
  return page;
}

export function eventLog(page) {
  return page.evaluate(() => window.lavorelEventLog);
}

// Waits until `predicate(arg)`, run in the page, gives a truthy value, looking every 50 ms for at most
// `timeout` ms. For a predicate that must be awaited: page.waitForFunction takes the promise such a
// predicate returns for a truthy value and does not wait at all.
export async function untilInPage(page, predicate, arg = null, timeout = 30000) {
  for (const deadline = Date.now() + timeout; !(await page.evaluate(predicate, arg));) {
    if (Date.now() > deadline) throw new Error(`waited ${timeout} ms in the page for ${predicate}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Resolves once the page's service worker is in charge: it has kept every file.
export function untilWorkerActivated(page, timeout = 30000) {
  return untilInPage(page, async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
                     null, timeout);
}

// Waits until an event matching `pattern` has been recorded after the first `after` events.
export async function waitForEvent(page, pattern, after = 0, timeout = 15000) {
  const source = pattern.source;
  await page.waitForFunction(([source, after]) => {
    const re = new RegExp(source);
    return window.lavorelEventLog.slice(after).some(([, text]) => re.test(text));
  }, [source, after], { timeout });
}

// The canvas as 0xRRGGBB numbers, row by row.
export async function canvasPixels(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
  });
  const rgba = Buffer.from(encoded.rgba, 'base64');
  const pixels = new Uint32Array(encoded.width * encoded.height);
  for (let i = 0; i < pixels.length; ++i)
    pixels[i] = rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2];
  return { width: encoded.width, height: encoded.height, pixels };
}

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left), toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// An 8-bit RGB or RGBA PNG without interlacing (what the headless runner
// writes) as 0xRRGGBB numbers, row by row.
export function decodePng(file) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const data = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const colourType = data[9];
      if (data[8] !== 8 || data[12] !== 0 || (colourType !== 2 && colourType !== 6))
        throw new Error('only 8-bit RGB or RGBA PNG files without interlacing are read here');
      channels = colourType === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      compressed.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + i] = (line[i] + predicted) & 0xFF;
    }
  }
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; ++i)
    pixels[i] = rows[i * channels] << 16 | rows[i * channels + 1] << 8 | rows[i * channels + 2];
  return { width, height, pixels };
}
