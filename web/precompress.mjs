// Writes FILE.gz (gzip -9) and FILE.br (brotli, best) beside each file named, for web/serve.py to send,
// and FILE.sha256, the SHA-256 of the file they were made from: the server sends a copy only while the
// file still has that content, whatever its modification time says.
//
//   node web/precompress.mjs FILE...
//
// Copies already made from a file's present content are kept: the build runs this every time.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import zlib from 'node:zlib';

for (const file of process.argv.slice(2)) {
  const bytes = readFileSync(file);
  const hash = createHash('sha256').update(bytes).digest('hex');
  const record = `${file}.sha256`;
  const made = existsSync(record) && readFileSync(record, 'ascii').trim() === hash;
  if (made && existsSync(`${file}.gz`) && existsSync(`${file}.br`)) continue;
  // The record goes first and comes back last, so copies half made are never sent.
  rmSync(record, { force: true });
  writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, { level: 9 }));
  writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
  writeFileSync(record, `${hash}\n`);
}
