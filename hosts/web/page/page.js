// The page around the game: it checks for WebGL, downloads the program and the asset pack (one
// file, or file by file when that fails) with a loading bar, starts the game on the canvas (the largest 4:3 box inside the tab) and hands it
// the fingers, the back key (Escape, the browser's back), the tab's visibility and WebGL context
// loss. It also gives the game its dialog, its HTTP requests and its place in the browser's
// storage (hosts/web/browser.cpp calls these through Module).
'use strict';

(function () {
  const kAspect = 4 / 3;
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
    const ratio = window.devicePixelRatio || 1;
    const pixelsWide = Math.max(1, Math.round(w * ratio));
    const pixelsHigh = Math.max(1, Math.round(h * ratio));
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
  // failed answer.
  async function download(url, expected, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error('HTTP ' + response.status);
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

  // Every file of the pack one by one, a few at a time; a file that fails costs one console line.
  async function downloadFiles(files) {
    const pack = new Map();
    let next = 0;
    async function worker() {
      while (next < files.length) {
        const file = files[next++];
        try {
          pack.set(file.name,
                   await download('assets/' + encodeURIComponent(file.name), file.size, 'pack'));
        } catch (e) {
          console.warn(`asset: ${file.name} could not be downloaded (${e.message}); going on without it`);
          count('pack', file.size);
        }
      }
    }
    await Promise.all(Array.from({length: kParallelDownloads}, worker));
    return pack;
  }

  // The pack in one download, cut into its files; when that fails, the files one by one.
  async function downloadPack(manifest) {
    try {
      const bytes = await download(manifest.pack.name, manifest.pack.size, 'pack');
      if (bytes.length !== manifest.pack.size) {
        throw new Error(`${bytes.length} of ${manifest.pack.size} bytes came`);
      }
      const pack = new Map();
      for (const file of manifest.files) {
        pack.set(file.name, bytes.subarray(file.offset, file.offset + file.size));
      }
      return pack;
    } catch (e) {
      console.warn(`asset: the pack could not be downloaded (${e.message}); fetching its files one by one`);
      doneBytes.pack = 0;
      showProgress();
      return downloadFiles(manifest.files);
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

  function sendFinger(phase, event, finger) {
    const box = canvas.getBoundingClientRect();
    Module._lintleaf_touch(phase, finger, event.clientX - box.left, event.clientY - box.top);
  }

  function listenForInput() {
    const kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' && event.button !== 0) return;  // the left button only
      event.preventDefault();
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
      Module._lintleaf_context_lost();
    });
    canvas.addEventListener('webglcontextrestored', () => Module._lintleaf_context_restored());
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
    let manifest;
    try {
      const response = await fetch('assets/manifest.json');
      if (!response.ok) throw new Error('HTTP ' + response.status);
      manifest = await response.json();
    } catch (e) {
      fail(`The game could not be downloaded (the asset list: ${e.message}). Reload to try again.`);
      return;
    }
    totalBytes = Math.max(1, manifest.program.size + manifest.pack.size);
    showProgress();
    let program;
    let pack;
    try {
      [program, pack] = await Promise.all([
        download(manifest.program.name, manifest.program.size, 'program'),
        downloadPack(manifest)]);
    } catch (e) {
      fail(`The game could not be downloaded (${e.message}). Reload to try again.`);
      return;
    }
    loadingText.textContent = 'Starting…';
    const ready = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
    Module.wasmBinary = program.buffer;
    try {
      await loadScript('lintleaf.js');
    } catch (e) {
      fail(`The game could not be downloaded (${e.message}). Reload to try again.`);
      return;
    }
    await ready;
    Module.FS.mkdir('/assets');
    for (const [name, bytes] of pack) Module.FS.writeFile('/assets/' + name, bytes);
    Module.lintleafAudio = new LintleafAudio(Module);
    console.log(`page: ${pack.size} of ${manifest.files.length} asset files downloaded, ` +
                `${Math.round(performance.now())} ms after navigation`);
    loading.hidden = true;
    canvas.hidden = false;
    fit();
    listenForInput();
    Module.callMain(gameArguments());
  }

  start();
})();
