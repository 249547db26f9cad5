// SPDX-License-Identifier: MIT
// Lays out the web site beside lintleaf.js and lintleaf.wasm (emscripten's output):
// - the page's files, with its icons and notices from the asset pack in icons/;
// - the asset pack as one file, assets/pack.bin (the fonts under the names the game asks for),
//   its pictures recompressed by zopflipng where that keeps every pixel, and
//   assets/manifest.json: each file's size and place in pack.bin, the program's size and the
//   build's version (a hash of everything the site serves);
// - sw.js, the offline copy's worker, told that version and every file's SHA-256;
// - brotli and gzip copies (FILE.br, FILE.gz) of what compresses, for a server to send as they are.
// Usage: node stage_site.mjs --site DIR --assets DIR --page FILE... --font NAME=FILE...
//        [--png-cache DIR] [--jobs N]
import {execFile} from 'node:child_process';
import {createHash} from 'node:crypto';
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {promisify} from 'node:util';
import zlib from 'node:zlib';

import {decodePNG} from './png.mjs';

const run = promisify(execFile);
const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// The pack's pictures that belong to the page, not to the game (as the page names them).
const kPagePictures = {
  'lintleaf-icon-192.png': 'icon-192.png',
  'lintleaf-icon-512.png': 'icon-512.png',
  'web-icon-maskable-512.png': 'icon-maskable-512.png',
  'web-turn-device.png': 'turn-device.png',
  'web-context-lost.png': 'context-lost.png',
};
// Left out of the browser's pack: the desktop's icons and the page's own pictures.
const forPageOnly = (name) => name.startsWith('lintleaf-icon-') || name.startsWith('web-');
const kCompressed = new Set(['.html', '.css', '.js', '.json', '.webmanifest', '.wasm', '.bin']);

function options(argv) {
  const o = {page: [], font: [], jobs: 2};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    const value = argv[i + 1];
    if (value === undefined) throw new Error(`${argv[i]} needs a value`);
    if (Array.isArray(o[key])) o[key].push(value);
    else o[key] = value;
  }
  for (const key of ['site', 'assets']) if (!o[key]) throw new Error(`--${key} is missing`);
  o.jobs = Math.max(1, Number(o.jobs) || 1);
  return o;
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Runs `work` on every item, `jobs` at a time.
async function eachLimited(items, jobs, work) {
  let next = 0;
  const worker = async () => {
    while (next < items.length) await work(items[next++]);
  };
  await Promise.all(Array.from({length: Math.min(jobs, items.length)}, worker));
}

async function haveZopflipng() {
  try {
    await run('zopflipng', ['-h']);
    return true;
  } catch (e) {
    return e.code !== 'ENOENT';  // it prints its help with a non-zero status
  }
}

// The smaller of a PNG and its zopflipng recompression, the latter only when it decodes to the
// very same pixels. Results are kept in `cache` by the original's hash: the same picture is
// recompressed once.
async function smallestPng(bytes, cache, scratch) {
  const key = sha256(bytes);
  const kept = cache && path.join(cache, key + '.png');
  if (kept) {
    try {
      return await fs.readFile(kept);
    } catch {}
  }
  const input = path.join(scratch, key + '.in.png');
  const output = path.join(scratch, key + '.out.png');
  await fs.writeFile(input, bytes);
  let best = bytes;
  try {
    await run('zopflipng', ['-y', '-q', input, output]);
    const smaller = await fs.readFile(output);
    if (smaller.length < bytes.length) {
      const a = decodePNG(bytes), b = decodePNG(smaller);
      if (a.width === b.width && a.height === b.height && a.rgba.equals(b.rgba)) best = smaller;
    }
  } catch {
    // Unreadable for zopflipng or for the check: the picture stays as it was.
  }
  if (kept) await fs.writeFile(kept, best);
  return best;
}

async function main() {
  const o = options(process.argv.slice(2));
  const site = path.resolve(o.site);
  await fs.rm(path.join(site, 'assets'), {recursive: true, force: true});
  await fs.rm(path.join(site, 'icons'), {recursive: true, force: true});
  await fs.mkdir(path.join(site, 'assets'), {recursive: true});
  await fs.mkdir(path.join(site, 'icons'), {recursive: true});
  for (const file of await fs.readdir(site)) {
    if (/\.(br|gz)$/.test(file)) await fs.rm(path.join(site, file));
  }

  // The pack: the generator's files (its bookkeeping, dot files, stays out), then the fonts.
  const pack = new Map();
  const pictures = new Map();
  for (const name of (await fs.readdir(o.assets)).sort()) {
    if (name.startsWith('.')) continue;
    const file = path.join(o.assets, name);
    if (!(await fs.stat(file)).isFile()) continue;
    if (kPagePictures[name]) pictures.set(kPagePictures[name], await fs.readFile(file));
    else if (!forPageOnly(name)) pack.set(name, await fs.readFile(file));
  }
  for (const [page, name] of Object.entries(kPagePictures)) {
    if (!pictures.has(name)) throw new Error(`the asset pack has no ${page} (tools/assetgen)`);
  }
  for (const font of o.font) {
    const [name, file] = font.split('=');
    try {
      pack.set(name, await fs.readFile(file));
    } catch {
      throw new Error(`font ${file} for ${name} is not installed (tools/ensure-packages.sh)`);
    }
  }

  // Lossless recompression of every picture, pack and page alike.
  const before = {bytes: 0}, after = {bytes: 0};
  let smaller = 0, pictureCount = 0;
  if (await haveZopflipng()) {
    if (o['png-cache']) await fs.mkdir(o['png-cache'], {recursive: true});
    const scratch = await fs.mkdtemp(path.join(site, '.png-'));
    const all = [...[...pack.keys()].filter((n) => n.endsWith('.png')).map((n) => [pack, n]),
                 ...[...pictures.keys()].map((n) => [pictures, n])];
    await eachLimited(all, o.jobs, async ([map, name]) => {
      const original = map.get(name);
      const best = await smallestPng(original, o['png-cache'], scratch);
      before.bytes += original.length;
      after.bytes += best.length;
      ++pictureCount;
      if (!best.equals(original)) ++smaller;
      map.set(name, best);
    });
    await fs.rm(scratch, {recursive: true, force: true});
    console.log(`web: pictures recompressed losslessly: ${before.bytes} -> ${after.bytes} bytes ` +
                `(${smaller} of ${pictureCount} smaller with the same pixels)`);
  } else {
    console.log('web: zopflipng is not installed; the pictures stay as the generator wrote them');
  }
  for (const [name, bytes] of pictures) await fs.writeFile(path.join(site, 'icons', name), bytes);

  // The pack in one file, its files end to end in the manifest's order.
  const files = [];
  let offset = 0;
  for (const name of [...pack.keys()].sort()) {
    files.push({name, size: pack.get(name).length, offset});
    offset += pack.get(name).length;
  }
  const packBytes = Buffer.concat(files.map((f) => pack.get(f.name)));
  await fs.writeFile(path.join(site, 'assets', 'pack.bin'), packBytes);

  for (const page of o.page) await fs.copyFile(page, path.join(site, path.basename(page)));

  // What the site serves and its version: everything but the worker, which is told it.
  const served = new Map();
  const walk = async (dir) => {
    for (const entry of await fs.readdir(path.join(site, dir), {withFileTypes: true})) {
      const name = dir ? `${dir}/${entry.name}` : entry.name;
      if (entry.name.startsWith('.')) continue;
      if (entry.isDirectory()) await walk(name);
      else if (name !== 'sw.js' && name !== 'assets/manifest.json') {
        served.set(name, sha256(await fs.readFile(path.join(site, name))));
      }
    }
  };
  await walk('');
  const version = sha256([...served].sort().map(([n, h]) => `${n} ${h}\n`).join('')).slice(0, 16);
  // The page knows its version, and asks for the files of that version.
  const index = path.join(site, 'index.html');
  const page = await fs.readFile(index, 'utf8');
  const stamp = '<meta name="lintleaf-version" content="">';
  if (!page.includes(stamp)) throw new Error(`index.html has no ${stamp}`);
  await fs.writeFile(index, page.replace(stamp, `<meta name="lintleaf-version" content="${version}">`));
  served.set('index.html', sha256(await fs.readFile(index)));
  const wasm = (await fs.stat(path.join(site, 'lintleaf.wasm'))).size;
  const manifest = JSON.stringify({
    version,
    program: {name: 'lintleaf.wasm', size: wasm},
    pack: {name: 'assets/pack.bin', size: packBytes.length},
    files,
  }, null, 1) + '\n';
  await fs.writeFile(path.join(site, 'assets', 'manifest.json'), manifest);
  served.set('assets/manifest.json', sha256(manifest));
  const worker = await fs.readFile(path.join(site, 'sw.js'), 'utf8');
  const build = {version, files: Object.fromEntries([...served].sort())};
  await fs.writeFile(path.join(site, 'sw.js'),
                     `const kBuild = ${JSON.stringify(build, null, 1)};\n${worker}`);

  // Compressed copies of what compresses (pictures and sounds already are).
  const compressible = [...served.keys(), 'sw.js'].filter((n) => kCompressed.has(path.extname(n)));
  await eachLimited(compressible, o.jobs, async (name) => {
    const file = path.join(site, name);
    const bytes = await fs.readFile(file);
    const copies = [
      ['.br', () => brotli(bytes, {params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > 4e6 ? 9 : 11,
        [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}})],
      ['.gz', () => gzip(bytes, {level: 9})],
    ];
    for (const [suffix, compress] of copies) {
      const smaller = await compress();
      if (smaller.length < bytes.length * 0.97) await fs.writeFile(file + suffix, smaller);
    }
  });
  console.log(`web: version ${version}, pack ${packBytes.length} bytes in ${files.length} files`);
}

main().catch((e) => {
  console.error('web: staging the site failed: ' + e.message);
  process.exit(1);
});
