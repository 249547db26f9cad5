// Serves a built web site (build/web/hosts/web/site) on 127.0.0.1 and prints its address.
// Usage: node hosts/web/serve.mjs SITE_FOLDER [PORT]   (PORT 0, the default, takes a free one)
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png',
  '.mp3': 'audio/mpeg', '.m4a': 'audio/mp4', '.plist': 'application/xml',
  '.ttf': 'font/ttf', '.otf': 'font/otf', '.conf': 'text/plain; charset=utf-8',
};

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

// Starts serving `site`; resolves to the server once it listens (its port in address().port).
export function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = createServer(async (request, response) => {
    const send = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'GET only');
    const file = fileFor(root, request.url);
    if (!file) return send(404, 'not found');
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      return send(404, 'not found');
    }
    if (!stat.isFile()) return send(404, 'not found');
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') return response.end();
    createReadStream(file).on('error', () => response.destroy()).pipe(response);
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
