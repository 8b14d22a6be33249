// Writes a brotli (.br) and a gzip (.gz) copy beside every file of the page larger than a
// kilobyte, each at its smallest setting, for a server that sends the copy the browser asks
// for (Accept-Encoding). Usage: node compress.js PAGE_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const dir = process.argv[2];
for (const name of fs.readdirSync(dir).sort()) {
  const file = path.join(dir, name);
  if (/\.(br|gz)$/.test(name) || !fs.statSync(file).isFile() || fs.statSync(file).size <= 1024) continue;
  const data = fs.readFileSync(file);
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(data, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
  fs.writeFileSync(file + '.gz', zlib.gzipSync(data, { level: 9 }));
}
