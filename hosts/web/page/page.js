// SPDX-License-Identifier: MIT
// The page around the game: it checks for WebGL, downloads the program (compiled while it comes)
// and the asset pack (one file, or file by file in byte ranges of it when that fails) with a
// loading bar, starts the game on the canvas (the largest 4:3 box inside the tab, drawn at the
// art's resolution at most) and hands it the fingers, the back key (Escape, the browser's back),
// the tab's visibility and WebGL context loss (a picture covers the game and fingers wait meanwhile).
// It also gives the game its dialog, its HTTP requests and its place in the browser's storage
// (hosts/web/browser.cpp calls these through Module), keeps the offline copy (sw.js) and, on a
// touch screen, asks for full screen on its side at the first touch.
'use strict';

(function () {
  const kAspect = 4 / 3;
  // The design size times the art's scale: more canvas pixels than this add nothing but work.
  const kArtWidth = 1024;
  const kArtHeight = 768;
  const kParallelDownloads = 6;
  const kStorageKey = 'lintleaf.UserDefault';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const progressBar = loading.querySelector('.bar');
  const loadingText = document.getElementById('loading-text');
  const params = new URLSearchParams(window.location.search);

  const Module = window.Module = {
    canvas,
    lintleafStorageKey: kStorageKey,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('The game stopped: ' + what),
  };

  function fail(message) {
    console.error('page: ' + message);
    loading.hidden = false;
    canvas.hidden = true;
    progressBar.hidden = true;
    loadingText.textContent = message;
  }

  // --- WebGL --------------------------------------------------------------------------------

  function webglMissing() {
    if (!window.WebGLRenderingContext) return 'this browser has no WebGL';
    const probe = document.createElement('canvas');
    const gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    if (!gl) return 'the browser gives this page no WebGL context';
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();  // the probe's context is not needed any more
    return '';
  }

  function showNoWebGL(why) {
    console.log('page: no WebGL: ' + why);
    loading.hidden = true;
    canvas.hidden = true;
    document.getElementById('no-webgl-detail').textContent = why;
    document.getElementById('no-webgl').hidden = false;
  }

  // --- Layout -------------------------------------------------------------------------------

  function fit() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    let w = width;
    let h = width / kAspect;
    if (h > height) {
      h = height;
      w = height * kAspect;
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (width - w) / 2 + 'px';
    canvas.style.top = (height - h) / 2 + 'px';
    const scale = Math.min(window.devicePixelRatio || 1, kArtWidth / w, kArtHeight / h);
    const pixelsWide = Math.max(1, Math.round(w * scale));
    const pixelsHigh = Math.max(1, Math.round(h * scale));
    if (canvas.width !== pixelsWide || canvas.height !== pixelsHigh) {
      canvas.width = pixelsWide;
      canvas.height = pixelsHigh;
    }
  }

  // --- Downloads ----------------------------------------------------------------------------

  let totalBytes = 1;
  const doneBytes = {program: 0, pack: 0};

  function showProgress() {
    const done = doneBytes.program + doneBytes.pack;
    const percent = Math.min(100, Math.floor(done * 100 / totalBytes));
    progress.style.width = percent + '%';
    progressBar.setAttribute('aria-valuenow', String(percent));
  }

  function count(part, bytes) {
    doneBytes[part] += bytes;
    showProgress();
  }

  // The body of `url` as bytes, counted into the bar (as `part`) as they arrive. Throws on a
  // failed answer; `range` [first, last] asks for those bytes of the file alone.
  async function download(url, expected, part, range) {
    const init = range ? {headers: {Range: `bytes=${range[0]}-${range[1]}`}} : {};
    const response = await fetch(url, init);
    if (!response.ok) throw new Error('HTTP ' + response.status);
    if (range && response.status !== 206) {
      await response.body?.cancel();
      throw new NoRangesError();
    }
    const parts = [];
    let length = 0;
    if (response.body && response.body.getReader) {
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
        count(part, value.length);
      }
    } else {
      const whole = new Uint8Array(await response.arrayBuffer());
      parts.push(whole);
      length = whole.length;
      count(part, length);
    }
    // What the manifest promised and did not come still counts as done for the bar.
    if (expected > length) count(part, expected - length);
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const piece of parts) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes;
  }

  class NoRangesError extends Error {
    constructor() {
      super('the server sends no byte ranges of the pack');
    }
  }

  // Every file of the pack one by one, each a byte range of pack.bin, a few at a time; a file
  // that fails costs one console line.
  async function downloadFiles(manifest) {
    const files = manifest.files;
    const pack = new Map();
    let next = 0;
    async function worker() {
      while (next < files.length) {
        const file = files[next++];
        if (file.size === 0) {
          pack.set(file.name, new Uint8Array(0));
          continue;
        }
        try {
          pack.set(file.name, await download(ofThisVersion(manifest.pack.name), file.size, 'pack',
                                             [file.offset, file.offset + file.size - 1]));
        } catch (e) {
          if (e instanceof NoRangesError) throw e;
          console.warn(`asset: ${file.name} could not be downloaded (${e.message}); going on without it`);
          count('pack', file.size);
        }
      }
    }
    await Promise.all(Array.from({length: kParallelDownloads}, worker));
    return pack;
  }

  // The pack in one download, cut into its files; when that fails, the files one by one. Also
  // the bytes as they came, for the offline copy (null when they came file by file).
  async function downloadPack(manifest) {
    try {
      const bytes = await download(ofThisVersion(manifest.pack.name), manifest.pack.size, 'pack');
      if (bytes.length !== manifest.pack.size) {
        throw new Error(`${bytes.length} of ${manifest.pack.size} bytes came`);
      }
      const pack = new Map();
      for (const file of manifest.files) {
        pack.set(file.name, bytes.subarray(file.offset, file.offset + file.size));
      }
      return {pack, bytes};
    } catch (e) {
      console.warn(`asset: the pack could not be downloaded (${e.message}); fetching its files one by one`);
      doneBytes.pack = 0;
      showProgress();
      return {pack: await downloadFiles(manifest), bytes: null};
    }
  }

  // The program compiled as it downloads (streaming needs it served as application/wasm; else it
  // is compiled once it is all there). Also its bytes, when `keep` asks for them.
  async function compileProgram(manifest, keep) {
    const response = await fetch(ofThisVersion(manifest.program.name));
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    let body = response.body;
    if (!body || typeof TransformStream === 'undefined') {
      const bytes = await response.arrayBuffer();
      count('program', manifest.program.size);
      return {module: await WebAssembly.compile(bytes), bytes: keep ? bytes : null};
    }
    body = body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        count('program', chunk.length);
        controller.enqueue(chunk);
      },
    }));
    let kept = null;
    if (keep) {
      const [forCompile, forKeeping] = body.tee();
      body = forCompile;
      kept = new Response(forKeeping).arrayBuffer();
    }
    const counted = new Response(body, {headers: {'Content-Type': 'application/wasm'}});
    let module;
    if (type === 'application/wasm' && WebAssembly.compileStreaming) {
      module = await WebAssembly.compileStreaming(counted);
    } else {
      console.log(`page: lintleaf.wasm is served as '${type}', not application/wasm; ` +
                  'it is compiled once it is all there');
      module = await WebAssembly.compile(await counted.arrayBuffer());
    }
    return {module, bytes: kept ? await kept : null};
  }

  // --- The offline copy ---------------------------------------------------------------------

  const offline = 'serviceWorker' in navigator && window.isSecureContext;
  // The build this page is of. What it loads names it, so that the offline copy serves each file
  // of this build even when a newer one took over meanwhile: never a set of two builds.
  const version = document.querySelector('meta[name="lintleaf-version"]')?.content || '';
  const ofThisVersion = (name) => version ? `${name}?v=${encodeURIComponent(version)}` : name;

  // At launch, before anything is loaded: a new version that installed while an older one played
  // is told to take over (else it would wait for every page of the old one to be gone, and a tab
  // that is only ever reloaded would never get it), and the page is loaded again from it.
  async function takeNewVersion() {
    if (!offline || !navigator.serviceWorker.controller) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting) return false;
    console.log('page: a new version is ready; taking it');
    registration.waiting.postMessage('lintleaf: take the new version');
    window.location.reload();
    return true;
  }

  // Once the game runs: on the first visit what was downloaded goes into this version's cache
  // (the worker checks it and fetches only the rest), then the worker is registered.
  async function keepOffline(manifest, downloaded) {
    if (!offline) return;
    try {
      if (!navigator.serviceWorker.controller && window.caches) {
        const cache = await caches.open('lintleaf-' + manifest.version);
        const put = (name, bytes, type) => cache.put(new URL(name, document.baseURI).href,
                                                     new Response(bytes, {headers: {'Content-Type': type}}));
        await Promise.all([
          put('assets/manifest.json', downloaded.manifest, 'application/json'),
          downloaded.program && put(manifest.program.name, downloaded.program, 'application/wasm'),
          downloaded.pack && put(manifest.pack.name, downloaded.pack, 'application/octet-stream'),
        ]);
      }
      const registration = await navigator.serviceWorker.register('sw.js');
      const worker = registration.installing || registration.waiting || registration.active;
      const report = () => {
        if (worker.state === 'activated') console.log(`page: version ${manifest.version} kept for offline play`);
      };
      if (worker.state === 'activated') {
        if (!navigator.serviceWorker.controller) report();
      } else {
        worker.addEventListener('statechange', report);
      }
    } catch (e) {
      console.warn('page: no offline copy: ' + (e && e.message || e));
    }
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(script);
    });
  }

  // --- The game's services ------------------------------------------------------------------

  const dialog = document.getElementById('dialog');
  document.getElementById('dialog-ok').addEventListener('click', () => { dialog.hidden = true; });

  // Writes text into the program's memory for one call.
  function withText(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      use(pointer, size - 1);
    } finally {
      Module._free(pointer);
    }
  }

  let trapArmed = false;
  let leaving = false;

  Module.lintleafPage = {
    showMessage(title, text) {
      console.log(`msgbox: ${title} | ${text}`);
      document.getElementById('dialog-title').textContent = title;
      document.getElementById('dialog-text').textContent = text;
      dialog.hidden = false;
    },
    fetch(id, method, url, body, headerLines) {
      const headers = {};
      for (const line of headerLines.split('\n')) {
        const colon = line.indexOf(':');
        if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
      }
      const answer = (status, text, error) => withText(text, (textPointer, length) => {
        withText(error, (errorPointer) => {
          Module._lintleaf_http_answer(id, status, textPointer, length, errorPointer);
        });
      });
      window.fetch(url, {method, headers, body: method === 'POST' ? body : undefined,
                         credentials: 'omit', redirect: 'manual'})
          .then((response) => {
            // A redirect is not followed (as on the desktop), and the page may not read it.
            if (response.type === 'opaqueredirect') return answer(-1, '', 'redirected; not followed');
            return response.text().then((text) => answer(response.status, text, ''));
          })
          .catch((e) => answer(-1, '', String(e && e.message || e)));
    },
    noWebGL: showNoWebGL,
    fault: (why) => fail(`The game stopped: ${why}. Reload to try again.`),
    leave() {
      // The game is done: out of the page, past the entry that catches the back button.
      leaving = true;
      history.go(trapArmed ? -2 : -1);
    },
    firstFrame() {
      performance.mark('lintleaf-first-frame');
      console.log(`page: first frame drawn ${Math.round(performance.now())} ms after navigation`);
    },
  };

  // --- Input and lifecycle ------------------------------------------------------------------

  const fingers = new Map();  // pointer id -> the game's finger id

  function freeFinger() {
    const taken = new Set(fingers.values());
    let id = 0;
    while (taken.has(id)) ++id;
    return id;
  }

  const kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3;
  const contextLostCover = document.getElementById('context-lost');
  let contextLost = false;

  const lastPoints = new Map();  // the game's finger id -> where it was last sent

  function sendFinger(phase, event, finger) {
    const box = canvas.getBoundingClientRect();
    const point = [event.clientX - box.left, event.clientY - box.top];
    lastPoints.set(finger, point);
    Module._lintleaf_touch(phase, finger, ...point);
  }

  // Without a picture nothing may be touched: the fingers down are let go, and new ones wait
  // until the picture is back.
  function loseContext() {
    contextLost = true;
    contextLostCover.hidden = false;
    for (const finger of fingers.values()) {
      Module._lintleaf_touch(kCancelled, finger, ...(lastPoints.get(finger) || [0, 0]));
    }
    fingers.clear();
  }

  function restoreContext() {
    contextLost = false;
    contextLostCover.hidden = true;
  }

  // A touch screen plays best full screen and on its side: the first touch asks for both, where
  // the browser allows it (an installed game is full screen already).
  const touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  document.documentElement.classList.toggle('touch', touchScreen);
  let askedForFullScreen = false;

  function askForFullScreen(event) {
    if (askedForFullScreen || event.pointerType === 'mouse') return;
    askedForFullScreen = true;
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen ||
        window.matchMedia('(display-mode: fullscreen)').matches) return;
    root.requestFullscreen({navigationUI: 'hide'})
        .then(() => {
          console.log('page: full screen');
          const orientation = window.screen.orientation;
          if (!orientation || !orientation.lock) return;
          return orientation.lock('landscape').then(() => console.log('page: locked on its side'));
        })
        .catch((e) => console.log(`page: full screen on its side refused (${e.name})`));
  }

  function listenForInput() {
    window.addEventListener('pointerdown', askForFullScreen, true);
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' && event.button !== 0) return;  // the left button only
      event.preventDefault();
      if (contextLost) return;
      canvas.setPointerCapture(event.pointerId);
      const finger = freeFinger();
      fingers.set(event.pointerId, finger);
      sendFinger(kBegan, event, finger);
    });
    canvas.addEventListener('pointermove', (event) => {
      const finger = fingers.get(event.pointerId);
      if (finger !== undefined) sendFinger(kMoved, event, finger);
    });
    const lift = (phase) => (event) => {
      const finger = fingers.get(event.pointerId);
      if (finger === undefined) return;
      fingers.delete(event.pointerId);
      sendFinger(phase, event, finger);
    };
    canvas.addEventListener('pointerup', lift(kEnded));
    canvas.addEventListener('pointercancel', lift(kCancelled));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    // Sound may start only after a person's touch or key: the splash tap is that touch.
    for (const type of ['pointerup', 'touchend', 'keydown']) {
      window.addEventListener(type, () => Module.lintleafAudio.unlock(), true);
    }

    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.repeat) {
        event.preventDefault();
        Module._lintleaf_back();
      }
    });
    // The browser's back button: an entry of our own is kept on top of the page's, and each
    // time it is taken off the game gets its back key and the entry is put back.
    // A reload on that entry finds it there already.
    if (!(history.state && history.state.lintleaf === 'back')) history.pushState({lintleaf: 'back'}, '');
    trapArmed = true;
    window.addEventListener('popstate', () => {
      if (leaving) return;
      trapArmed = false;
      Module._lintleaf_back();
      if (!leaving) {
        history.pushState({lintleaf: 'back'}, '');
        trapArmed = true;
      }
    });

    document.addEventListener('visibilitychange', () => {
      Module._lintleaf_visibility(document.visibilityState === 'hidden' ? 1 : 0);
    });
    canvas.addEventListener('webglcontextlost', (event) => {
      event.preventDefault();  // asks the browser for the context back
      loseContext();
      Module._lintleaf_context_lost();
    });
    canvas.addEventListener('webglcontextrestored', () => {
      Module._lintleaf_context_restored();
      restoreContext();
    });
    window.addEventListener('resize', fit);
  }

  // --- Start --------------------------------------------------------------------------------

  function gameArguments() {
    const args = [];
    const meta = document.querySelector('meta[name="lintleaf-analytics"]');
    // The query may name an endpoint only on this machine (for trying it out), so that no link
    // can send a visitor's hits elsewhere.
    const local = ['127.0.0.1', 'localhost', '[::1]'].includes(window.location.hostname);
    const analytics = (local && params.get('analytics')) || (meta ? meta.content.trim() : '');
    if (analytics) args.push('--analytics', analytics);
    const seed = params.get('seed');
    if (seed && /^\d+$/.test(seed)) args.push('--seed', seed);
    return args;
  }

  async function start() {
    const why = webglMissing();
    if (why) {
      showNoWebGL(why);
      return;
    }
    if (await takeNewVersion().catch(() => false)) return;
    let manifest;
    let manifestText;
    try {
      // The version served now, which may be newer than this page.
      const response = await fetch('assets/manifest.json');
      if (!response.ok) throw new Error('HTTP ' + response.status);
      manifestText = await response.text();
      manifest = JSON.parse(manifestText);
    } catch (e) {
      fail(`The game could not be downloaded (the asset list: ${e.message}). Reload to try again.`);
      return;
    }
    if (version && manifest.version !== version) {
      // A newer version took over as this page came (the browser takes one that installed while
      // an older one played once that one's page is gone): the page is loaded again, all of it
      // new.
      // Once per version: a server that keeps serving another one must not loop the page.
      let retried = true;
      try {
        retried = sessionStorage.getItem('lintleaf.reloadedFor') === manifest.version;
        if (!retried) sessionStorage.setItem('lintleaf.reloadedFor', manifest.version);
      } catch (e) {
        // Site data blocked: no reload, since none could be counted.
      }
      if (!retried) {
        console.log('page: a new version is ready; taking it');
        window.location.reload();
        return;
      }
      console.warn(`page: this page is of version ${version}, the site serves ${manifest.version}`);
    }
    totalBytes = Math.max(1, manifest.program.size + manifest.pack.size);
    showProgress();
    const firstVisit = offline && !navigator.serviceWorker.controller;
    let program;
    let pack;
    try {
      [program, pack] = await Promise.all([compileProgram(manifest, firstVisit), downloadPack(manifest)]);
    } catch (e) {
      fail(`The game could not be downloaded (${e.message}). Reload to try again.`);
      return;
    }
    loadingText.textContent = 'Starting…';
    const ready = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(program.module, imports)
          .then((instance) => receive(instance, program.module),
                (e) => fail(`The game could not start (${e.message}). Reload to try again.`));
      return {};
    };
    try {
      await loadScript(ofThisVersion('lintleaf.js'));
    } catch (e) {
      fail(`The game could not be downloaded (${e.message}). Reload to try again.`);
      return;
    }
    await ready;
    Module.FS.mkdir('/assets');
    for (const [name, bytes] of pack.pack) Module.FS.writeFile('/assets/' + name, bytes);
    Module.lintleafAudio = new LintleafAudio(Module);
    console.log(`page: ${pack.pack.size} of ${manifest.files.length} asset files downloaded, ` +
                `${Math.round(performance.now())} ms after navigation`);
    loading.hidden = true;
    canvas.hidden = false;
    fit();
    listenForInput();
    Module.callMain(gameArguments());
    keepOffline(manifest, {manifest: manifestText, program: program.bytes, pack: pack.bytes});
  }

  start();
})();
