// SPDX-License-Identifier: MIT
// The offline copy of the game. The build writes kBuild above this line: the site's version (a
// hash of its content) and every file it serves with its SHA-256. A version is kept whole in a
// cache of its own, each file checked against its hash, so a copy is never of two builds. The
// page is served from the cache of the version it is of (its requests name it); a new version
// installs beside the one that plays and is taken at the next launch, when the page of the old
// one is gone (a page that finds a newer version serving is loaded again, all of it new).
'use strict';

const kCache = 'lintleaf-' + kBuild.version;
const kScope = new URL('./', self.location).href;
const kFetchesAtOnce = 6;

async function hashOf(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file of this version into its cache. What the page put there on its first visit is
// taken when its hash is right; the rest is asked of the server (a 304 where the browser has it).
async function fill() {
  const cache = await caches.open(kCache);
  const names = Object.keys(kBuild.files);
  let next = 0;
  async function worker() {
    while (next < names.length) {
      const name = names[next++];
      const url = new URL(name, kScope).href;
      const kept = await cache.match(url);
      if (kept && (await hashOf(kept)) === kBuild.files[name]) continue;
      const response = await fetch(new Request(url, {cache: 'no-cache'}));
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      if ((await hashOf(response.clone())) !== kBuild.files[name]) {
        throw new Error(`${name} is not of version ${kBuild.version}`);
      }
      await cache.put(url, response);
    }
  }
  await Promise.all(Array.from({length: kFetchesAtOnce}, worker));
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

// The version before this one stays until the next: a page of it that is still loading gets
// the rest of its own files. Caches come in the order they were made.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => {
    const ours = keys.filter((key) => key.startsWith('lintleaf-') && key !== kCache);
    return Promise.all(ours.slice(0, -1).map((key) => caches.delete(key)));
  }));
});

// A page that finds this version waiting asks it to take over (page.js).
self.addEventListener('message', (event) => {
  if (event.data === 'lintleaf: take the new version') event.waitUntil(self.skipWaiting());
});

// The file of the site a request names and the cache to serve it from: the version it names
// (?v=, for the files a page loads), else this one. Null for what is not ours.
function fileOf(request) {
  if (request.method !== 'GET' || request.headers.has('range')) return null;
  const url = new URL(request.url);
  if (!(url.origin + url.pathname).startsWith(kScope)) return null;
  const name = (url.origin + url.pathname).slice(kScope.length);
  const cache = url.searchParams.has('v') ? 'lintleaf-' + url.searchParams.get('v') : kCache;
  if (request.mode === 'navigate') {
    return name === '' || name === 'index.html' ? {name: 'index.html', cache: kCache} : null;
  }
  return name in kBuild.files ? {name, cache} : null;
}

self.addEventListener('fetch', (event) => {
  const file = fileOf(event.request);
  if (!file) return;  // not ours: the network's
  event.respondWith(caches.match(new URL(file.name, kScope).href, {cacheName: file.cache})
                        .then((kept) => kept || fetch(event.request)));
});
