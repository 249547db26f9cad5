// SPDX-License-Identifier: MIT
// The site server of ./play --web and of these tests: only files inside the site folder, the
// build's compressed copies in the encoding the browser takes, 304 for a file the browser has, and
// byte ranges of a file as it is.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {request} from 'node:http';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from 'node:zlib';

import {byteRange, fileFor, serve} from '../../hosts/web/serve.mjs';

test('a request names a file inside the site or none', () => {
  const root = path.resolve('/srv/site');
  const cases = [
    ['/', '/srv/site/index.html'],
    ['/assets/Add%20some%20White.m4a', '/srv/site/assets/Add some White.m4a'],
    ['/assets/?x=1', '/srv/site/assets/index.html'],
    ['/../etc/passwd', '/srv/site/etc/passwd'],  // URL parsing takes the dots away first
    ['/%2e%2e/%2e%2e/etc/passwd', '/srv/site/etc/passwd'],  // so do escaped ones
    ['/assets/..%2f..%2fsecret', null],
    ['/a%00b', null],
    ['/%E0%A4%A', null],  // not UTF-8
  ];
  for (const [url, expected] of cases) assert.equal(fileFor(root, url), expected, url);
});

test('a Range header is one range of the file, or the whole file, or none that fits', () => {
  const cases = [
    [undefined, null],
    ['bytes=0-9', {start: 0, end: 9}],
    ['bytes=90-', {start: 90, end: 99}],
    ['bytes=95-200', {start: 95, end: 99}],  // past the end: up to the end
    ['bytes=-10', {start: 90, end: 99}],
    ['bytes=-500', {start: 0, end: 99}],
    ['bytes=100-', 'unsatisfiable'],
    ['bytes=-0', 'unsatisfiable'],
    ['bytes=9-3', null],  // malformed: the whole file
    ['bytes=0-1,5-6', null],  // several ranges: the whole file
    ['items=0-1', null],
  ];
  for (const [header, expected] of cases) assert.deepEqual(byteRange(header, 100), expected, header);
});

let folder, server, port;
const text = 'Lintleaf '.repeat(200);

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), 'lintleaf-serve-'));
  writeFileSync(path.join(folder, 'lintleaf.wasm'), text);
  writeFileSync(path.join(folder, 'lintleaf.wasm.br'), brotliCompressSync(text));
  writeFileSync(path.join(folder, 'lintleaf.wasm.gz'), gzipSync(text));
  writeFileSync(path.join(folder, 'pack.bin'), text);
  server = await serve(folder, 0);
  port = server.address().port;
});

after(() => {
  server?.close();
  rmSync(folder, {recursive: true, force: true});
});

function get(name, headers = {}) {
  return new Promise((resolve, reject) => {
    request({host: '127.0.0.1', port, path: '/' + name, headers}, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                        body: Buffer.concat(parts)}));
    }).on('error', reject).end();
  });
}

test('a compressed copy goes out in the best encoding the browser takes, as the same bytes', async () => {
  const cases = [
    ['gzip, deflate, br', 'br', brotliDecompressSync],
    ['gzip', 'gzip', gunzipSync],
    ['br;q=0, gzip', 'gzip', gunzipSync],
    ['', undefined, (b) => b],
  ];
  for (const [accept, encoding, decode] of cases) {
    const answer = await get('lintleaf.wasm', {'Accept-Encoding': accept});
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'], encoding, accept);
    assert.equal(answer.headers['content-type'], 'application/wasm');
    assert.equal(answer.headers.vary, 'Accept-Encoding');
    assert.equal(decode(answer.body).toString(), text, accept);
  }
  const plain = await get('pack.bin', {'Accept-Encoding': 'br'});  // no copy: as it is
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.toString(), text);
});

test('a file the browser has comes back as 304, one it has in another encoding in full', async () => {
  const first = await get('lintleaf.wasm', {'Accept-Encoding': 'br'});
  const again = await get('lintleaf.wasm', {'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const other = await get('lintleaf.wasm', {'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag});
  assert.equal(other.status, 200);
  assert.equal(other.headers['content-encoding'], 'gzip');
});

test('a byte range is served from the file as it is, never compressed', async () => {
  const part = await get('lintleaf.wasm', {'Accept-Encoding': 'br', 'Range': 'bytes=9-16'});
  assert.equal(part.status, 206);
  assert.equal(part.headers['content-encoding'], undefined);
  assert.equal(part.headers['content-range'], `bytes 9-16/${text.length}`);
  assert.equal(part.body.toString(), 'Lintleaf');
  const beyond = await get('pack.bin', {'Range': `bytes=${text.length}-`});
  assert.equal(beyond.status, 416);
  assert.equal(beyond.headers['content-range'], `bytes */${text.length}`);
});
