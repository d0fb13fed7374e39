// web/serve.py: each file compressed as the browser accepts it, from the build's .br and .gz copies, or as it is.
//
//   node serve.test.mjs
//
// Needs python3 and node only: it serves a folder of its own, not the built page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import http from 'node:http';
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
};
for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(folder, name), bytes);
execFileSync('node', [path.join(sourceRoot, 'web', 'precompress.mjs'), 'index.html', 'lavorel.wasm', 'stale.js'],
             { cwd: folder });
// stale.js was rebuilt after its copies were made: they must not be sent.
const later = new Date(Date.now() + 60000);
utimesSync(path.join(folder, 'stale.js'), later, later);

let server;
before(async () => { server = await startServer(folder); });
after(() => {
  server?.stop();
  rmSync(folder, { recursive: true, force: true });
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
