// web/serve.py: each file compressed as the browser accepts it, from the build's .br and .gz copies made from
// the file as it is now, or as it is; nothing outside the page folder, no listings, no NUL, a backlog for a
// burst, silent clients dropped, no traceback for a client that leaves mid-file, a usage line for a bad port.
//
//   node serve.test.mjs
//
// Needs python3 and node only: it serves a folder of its own, not the built page.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { sourceRoot, startServer } from './browser.mjs';

const folder = mkdtempSync(path.join(os.tmpdir(), 'lavorel-serve-'));
const files = {
  'index.html': Buffer.from('<!doctype html><title>La Vorel</title>'.repeat(20)),
  'lavorel.wasm': Buffer.from(Array.from({ length: 5000 }, (_, i) => i % 7)),
  'stale.js': Buffer.from('console.log("rebuilt");'.repeat(30)),
  'plain.data': Buffer.from('no compressed copy of this one'),
  'older.js': Buffer.from('console.log("put back from an archive");'.repeat(30)),
};
for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(folder, name), bytes);
writeFileSync(path.join(folder, 'stale.js'), 'console.log("the first build");'.repeat(30));
writeFileSync(path.join(folder, 'older.js'), 'console.log("the build before");'.repeat(30));
execFileSync('node', [path.join(sourceRoot, 'web', 'precompress.mjs'), 'index.html', 'lavorel.wasm', 'stale.js',
                      'older.js'], { cwd: folder });
// stale.js was rebuilt after its copies were made, and older.js replaced by a file whose time is
// older than its copies' (as `cp -p` or tar do): neither's copies may be sent.
writeFileSync(path.join(folder, 'stale.js'), files['stale.js']);
writeFileSync(path.join(folder, 'older.js'), files['older.js']);
const earlier = new Date(Date.now() - 3600000);
utimesSync(path.join(folder, 'older.js'), earlier, earlier);
// Links that lead out of the page folder, one that stays in it, and a folder without an index.
const outside = mkdtempSync(path.join(os.tmpdir(), 'lavorel-serve-outside-'));
writeFileSync(path.join(outside, 'secret.txt'), 'not for the page');
symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'pw'));
symlinkSync(outside, path.join(folder, 'out'));
symlinkSync('index.html', path.join(folder, 'alias.html'));
mkdirSync(path.join(folder, 'sub'));
writeFileSync(path.join(folder, 'sub', 'a.txt'), 'a');

let server;
before(async () => { server = await startServer(folder); });
after(() => {
  server?.stop();
  rmSync(folder, { recursive: true, force: true });
  rmSync(outside, { recursive: true, force: true });
});

function get(file, acceptEncoding) {
  const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
  return new Promise((resolve, reject) => {
    http.get(`${server.url}${file}`, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decoded({ headers, body }) {
  if (headers['content-encoding'] === 'br') return zlib.brotliDecompressSync(body);
  if (headers['content-encoding'] === 'gzip') return zlib.gunzipSync(body);
  return body;
}

test('each file comes in the best encoding the browser accepts, with its own type and length', async () => {
  const cases = [
    ['lavorel.wasm', 'gzip, deflate, br', 'br', 'application/wasm'],
    ['lavorel.wasm', 'gzip', 'gzip', 'application/wasm'],
    ['lavorel.wasm', 'br;q=0, gzip;q=0.5', 'gzip', 'application/wasm'],
    ['lavorel.wasm', 'identity', undefined, 'application/wasm'],
    ['lavorel.wasm', undefined, undefined, 'application/wasm'],
    ['', 'gzip, br', 'br', 'text/html'],
    ['index.html', 'gzip', 'gzip', 'text/html'],
    ['stale.js', 'gzip, br', undefined, 'text/javascript'],
    ['older.js', 'gzip, br', undefined, 'text/javascript'],
    ['plain.data', 'gzip, br', undefined, 'application/octet-stream'],
  ];
  for (const [file, accept, encoding, type] of cases) {
    const what = `${file || '/'} with ${accept}`;
    const response = await get(file, accept);
    assert.equal(response.status, 200, what);
    assert.equal(response.headers['content-encoding'], encoding, what);
    assert.equal(response.headers['content-type'], type, what);
    assert.equal(Number(response.headers['content-length']), response.body.length, what);
    assert.match(response.headers.vary || '', /Accept-Encoding/, what);
    assert.deepEqual(decoded(response), files[file || 'index.html'], what);
    if (encoding) assert.ok(response.body.length < files[file || 'index.html'].length, `${what}: smaller`);
  }
});

test('a missing file is still not found, compressed or not', async () => {
  assert.equal((await get('absent.wasm', 'gzip, br')).status, 404);
});

// One request as raw bytes; the status of the answer, or 0 when none came.
function rawStatus(requestLine) {
  return new Promise((resolve) => {
    const socket = net.connect(new URL(server.url).port, '127.0.0.1');
    let answer = '';
    socket.on('connect', () => socket.write(`${requestLine}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`));
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('close', () => resolve(Number((answer.match(/^HTTP\/1\.[01] (\d{3})/) || [0, 0])[1])));
    socket.on('error', () => resolve(0));
  });
}

test('nothing outside the page folder, no folder listing, and a NUL is a bad request', async () => {
  const cases = [
    ['pw', 404], ['out/secret.txt', 404], ['out/', 404], ['sub/', 404], ['sub/a.txt', 200], ['alias.html', 200],
    ['..%2f..%2fetc%2fpasswd', 404],
  ];
  for (const [file, status] of cases) {
    for (const accept of [undefined, 'gzip, br']) {
      const response = await get(file, accept);
      assert.equal(response.status, status, `${file} with ${accept}`);
      assert.ok(!response.body.toString().includes('not for the page'), file);
      assert.ok(!response.body.toString().includes('a.txt') || file === 'sub/a.txt', `${file}: a listing`);
    }
  }
  for (const line of ['GET /%00 HTTP/1.1', 'GET /index.html%00.js HTTP/1.1', 'HEAD /%00 HTTP/1.1']) {
    assert.equal(await rawStatus(line), 400, line);
  }
});

test('a burst of connections is all answered, from a backlog of 128', async () => {
  const port = new URL(server.url).port;
  const listening = execFileSync('ss', ['-ltnH', `sport = :${port}`], { encoding: 'utf8' }).trim().split(/\s+/);
  assert.equal(listening[2], '128', `ss: ${listening.join(' ')}`);
  const agent = new http.Agent({ keepAlive: false, maxSockets: Infinity });
  const statuses = await Promise.all(Array.from({ length: 300 }, () => new Promise((resolve) => {
    http.get(`${server.url}plain.data`, { agent }, (response) => {
      response.resume();
      response.on('end', () => resolve(response.statusCode));
    }).on('error', () => resolve(0));
  })));
  assert.deepEqual([...new Set(statuses)], [200]);
});

test('a client that stays silent is dropped', async () => {
  const socket = net.connect(new URL(server.url).port, '127.0.0.1');
  await new Promise((resolve) => socket.on('close', resolve));
});

test('a browser that leaves in the middle of a file costs no traceback', async () => {
  // Larger than the sockets' buffers, so the server is still sending when the client goes.
  writeFileSync(path.join(folder, 'large.data'), Buffer.alloc(64 << 20));
  const own = await startServer(folder, { keepErrors: true });
  const url = new URL(own.url);
  const socket = net.connect(url.port, '127.0.0.1');
  socket.on('error', () => {});
  socket.on('connect', () => socket.write('GET /large.data HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'));
  await new Promise((resolve) => socket.once('data', resolve));
  socket.resetAndDestroy();
  // The server has given up the connection once it is no longer among its own.
  const connections = () => execFileSync('ss', ['-tnH', 'state', 'established', `sport = :${url.port}`],
                                         { encoding: 'utf8' }).trim();
  while (connections() !== '') await new Promise((resolve) => setTimeout(resolve, 50));
  await own.stop();
  assert.ok(!own.errors().includes('Traceback'), own.errors());
});

// The server started with `port`: its exit status and standard error once it has ended.
function runWithPort(port) {
  return new Promise((resolve, reject) => {
    const run = spawn('python3', [path.join(sourceRoot, 'web', 'serve.py'), folder, port],
                      { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    run.stderr.setEncoding('utf8').on('data', (chunk) => { stderr += chunk; });
    run.on('error', reject);
    run.on('close', (status) => resolve({ status, stderr }));
  });
}

test('a bad port is a usage line, not a traceback', async () => {
  // All at once: each is an interpreter's start, seconds apiece on a loaded machine.
  const ports = ['99999', 'http', '-1', '８０', ''];
  const runs = await Promise.all(ports.map(runWithPort));
  ports.forEach((port, i) => {
    assert.notEqual(runs[i].status, 0, port);
    assert.match(runs[i].stderr, /^usage: python3 web\/serve\.py PAGE_DIR \[PORT\]/, port);
    assert.ok(!runs[i].stderr.includes('Traceback'), runs[i].stderr);
  });
});
