// Writes FILE.gz (gzip -9) and FILE.br (brotli, best) beside each file named, for web/serve.py to send.
//
//   node web/precompress.mjs FILE...
//
// Copies that are already newer than their file are kept: the build runs this every time.
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import zlib from 'node:zlib';

function upToDate(file, copy) {
  return existsSync(copy) && statSync(copy).mtimeMs >= statSync(file).mtimeMs;
}

for (const file of process.argv.slice(2)) {
  if (upToDate(file, `${file}.gz`) && upToDate(file, `${file}.br`)) continue;
  const bytes = readFileSync(file);
  writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, { level: 9 }));
  writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}
