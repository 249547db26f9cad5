// SPDX-License-Identifier: MIT
// Serves a built web site (build/web/hosts/web/site) on 127.0.0.1 and prints its address.
// Usage: node hosts/web/serve.mjs SITE_FOLDER [PORT]   (PORT 0, the default, takes a free one)
// A file the build also wrote compressed (FILE.br, FILE.gz) goes out in the encoding the browser
// takes; every answer carries an ETag, so a browser that has the file gets 304; a single byte
// range is served from the file as it is.
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.bin': 'application/octet-stream',
  '.mp3': 'audio/mpeg', '.m4a': 'audio/mp4', '.plist': 'application/xml',
  '.ttf': 'font/ttf', '.otf': 'font/otf', '.conf': 'text/plain; charset=utf-8',
};

// Best first: the encodings the build writes beside a file.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The file a request names inside `root`, or null for one outside it.
export function fileFor(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const file = path.resolve(root, '.' + pathname);
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// The encodings an Accept-Encoding header takes (q=0 refuses one).
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// A Range header against a file of `size` bytes: null to send it whole (no header, or one this
// server does not split, such as several ranges), {start, end} (inclusive), or 'unsatisfiable'.
export function byteRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec((header || '').trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start, end;
  if (match[1] === '') {  // the last N bytes
    const n = Number(match[2]);
    if (n === 0) return 'unsatisfiable';
    start = Math.max(0, size - n);
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
    if (match[2] !== '' && Number(match[2]) < start) return null;  // malformed: ignored
  }
  return start < size ? {start, end} : 'unsatisfiable';
}

async function fileStat(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

const etagOf = (stat, encoding) =>
  `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;

// Starts serving `site`; resolves to the server once it listens (its port in address().port).
export function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = createServer(async (request, response) => {
    const send = (status, text, headers = {}) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', ...headers});
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'GET only');
    const file = fileFor(root, request.url);
    if (!file) return send(404, 'not found');
    const stat = await fileStat(file);
    if (!stat) return send(404, 'not found');
    const headers = {
      'Content-Type': kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Accept-Ranges': 'bytes',
      'Vary': 'Accept-Encoding',
    };
    let body = {file, stat};
    let range = byteRange(request.headers.range, stat.size);
    if (range === 'unsatisfiable') {
      return send(416, 'range not satisfiable', {'Content-Range': `bytes */${stat.size}`});
    }
    if (!range) {
      const accepted = acceptedEncodings(request.headers['accept-encoding']);
      for (const [encoding, suffix] of kEncodings) {
        if (!accepted.has(encoding)) continue;
        const copy = await fileStat(file + suffix);
        if (copy) {
          body = {file: file + suffix, stat: copy};
          headers['Content-Encoding'] = encoding;
          break;
        }
      }
    }
    headers['ETag'] = etagOf(body.stat, headers['Content-Encoding']);
    const known = (request.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (!range && (known.includes(headers['ETag']) || known.includes('*'))) {
      response.writeHead(304, headers);
      return response.end();
    }
    let status = 200;
    let stream = {};
    if (range) {
      status = 206;
      headers['Content-Range'] = `bytes ${range.start}-${range.end}/${stat.size}`;
      headers['Content-Length'] = range.end - range.start + 1;
      stream = {start: range.start, end: range.end};
    } else {
      headers['Content-Length'] = body.stat.size;
    }
    response.writeHead(status, headers);
    if (request.method === 'HEAD') return response.end();
    createReadStream(body.file, stream).on('error', () => response.destroy()).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port = '0'] = process.argv.slice(2);
  if (!site || !/^\d+$/.test(port)) {
    console.error('usage: node hosts/web/serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  try {
    await fs.access(path.join(site, 'index.html'));
  } catch {
    console.error(`serve: ${site} has no index.html; build the web site first (./play --web)`);
    process.exit(2);
  }
  const server = await serve(site, Number(port)).catch((e) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
  console.log(`Lintleaf is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
