// SPDX-License-Identifier: MIT
// The web build in a real headless Chromium: downloaded with its loading bar, played by real
// pointer events through the front screens, looked at pixel by pixel, its platform services
// (sound, storage, analytics, back key, visibility, context loss) checked from the page, and the
// site as an installed game: its manifest and icons, offline play and a new version's arrival.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {createServer} from 'node:http';
import {createHash} from 'node:crypto';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {serve as serveSite} from '../../hosts/web/serve.mjs';
import {canvasPixels, clickDesign, decodePNG, launch, openPage, pagePoint, pictureDifference,
        pictureStats, quietLook, siteFolder, startServer, tapDesign} from './harness.mjs';

// Where the front screens are touched (design points, as in tests/e2e/front_machine_path.sim).
const kSplashPlay = [538, 203];
const kHomePlay = [828, 233];
const kHomeOpening = 6500;  // ms before the home screen's play button takes a tap

// A picture of a screen: most of the canvas drawn, in many colours.
function assertDrawn(picture, what) {
  const stats = pictureStats(picture);
  assert.ok(stats.litShare > 0.8, `${what}: only ${stats.litShare} of the canvas is drawn`);
  assert.ok(stats.colours > 40, `${what}: only ${stats.colours} colours`);
}

const audioNow = (page) => page.evaluate(() => ({state: Module.lintleafAudio.state(),
                                                 playing: Module.lintleafAudio.playing()}));

let browser;
let site;
// The home screen's screenshot goes to LINTLEAF_WEB_SHOTS when it names a folder (kept), else to a
// temporary folder of the run's own.
const keptShots = process.env.LINTLEAF_WEB_SHOTS;
const shots = keptShots || mkdtempSync(path.join(os.tmpdir(), 'lintleaf-web-'));

before(async () => {
  browser = await launch();
  site = await startServer();
});

after(async () => {
  await browser?.close();
  site?.server.closeAllConnections();
  site?.server.close();
  if (!keptShots) rmSync(shots, {recursive: true, force: true});
});

describe('a visit from the splash to mode selection', () => {
  let context, page, lines, waitForLine, mark;
  let collector, hits = [];
  const pictures = {};

  before(async () => {
    // A collection endpoint of our own on the loopback, to see the hits the page sends.
    collector = createServer((request, response) => {
      hits.push(request.url);
      response.writeHead(200, {'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain'});
      response.end('ok');
    });
    await new Promise((resolve) => collector.listen(0, '127.0.0.1', resolve));
    const endpoint = `http://127.0.0.1:${collector.address().port}/collect`;
    context = await browser.newContext({viewport: {width: 1280, height: 800}, hasTouch: true});
    ({page, lines, waitForLine, mark} = await openPage(context));
    await page.goto(`${site.url}?seed=1&analytics=${encodeURIComponent(endpoint)}`);
  });

  after(async () => {
    await context?.close();
    collector?.closeAllConnections();
    collector?.close();
  });

  test('the loading bar fills, then the splash is drawn in a 4:3 box inside the tab', async () => {
    const look = await quietLook(page);
    assert.equal(await look("!document.getElementById('loading').hidden"), true);
    await waitForLine(/^scene SplashActivity$/, {timeout: 60000});
    // Chromium's own autoplay policy: the page's sound waits for a person.
    await waitForLine(/^sound: off until the first touch or key$/);
    assert.equal(await look('Module.lintleafAudio.state()'), 'suspended');
    await waitForLine(/^page: first frame drawn/);
    assert.equal(await page.locator('#loading').isVisible(), false);
    assert.equal(await page.locator('.bar').getAttribute('aria-valuenow'), '100');
    assert.ok(lines.some((l) => /^page: 5\d\d of 5\d\d asset files downloaded/.test(l)));
    const box = await page.locator('#canvas').boundingBox();
    const expected = [(1280 - 800 * 4 / 3) / 2, 0, 800 * 4 / 3, 800];
    [box.x, box.y, box.width, box.height].forEach((v, i) => assert.ok(Math.abs(v - expected[i]) < 0.5,
                                                                    JSON.stringify(box)));
    assert.ok(lines.includes('99 View Scale'), 'the banner report "99" at start');
    // A 1067-pixel box shows art drawn for 1024 x 768: the canvas has no more pixels than that.
    assert.ok(lines.includes('page: the canvas is 1024 x 768 pixels'), lines.join('\n'));
    assert.equal(await page.locator('#turn-device').isVisible(), false, 'a tab on its side plays');
    // The program compiled as it streamed in, and what compresses came compressed.
    assert.ok(!lines.some((l) => l.includes('not application/wasm')), lines.join('\n'));
    const sizes = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((e) => /\/(lintleaf\.wasm|pack\.bin)$/.test(new URL(e.name).pathname))
        .map((e) => [e.encodedBodySize, e.decodedBodySize]));
    assert.equal(sizes.length, 2);
    for (const [sent, size] of sizes) assert.ok(sent < size * 0.9, `${sent} of ${size} bytes sent`);
    await page.waitForTimeout(800);
    pictures.splash = await canvasPixels(page);
    assertDrawn(pictures.splash, 'the splash');
  });

  test('a mouse click on the play picture turns the sound on, opens the home screen and starts the music', async () => {
    assert.equal((await audioNow(page)).state, 'suspended', 'no sound before a person touched the page');
    assert.ok(!lines.includes('sound: on'));
    await clickDesign(page, ...kSplashPlay);
    await waitForLine(/^scene HelloWorld$/);
    assert.ok(lines.some((l) => /^java: com\/orlavo\/lintleaf\/lintleaf mainScreenTrue /.test(l)));
    await page.waitForTimeout(kHomeOpening);
    pictures.home = await canvasPixels(page);
    assertDrawn(pictures.home, 'the home screen');
    assert.ok(pictureDifference(pictures.splash, pictures.home) > 20, 'the home screen shows');
    await page.screenshot({path: path.join(shots, 'home.png')});
    const audio = await audioNow(page);
    assert.equal(audio.state, 'running', 'the click unlocked sound');
    assert.equal(lines.filter((l) => l === 'sound: on').length, 1, 'one line for one click');
    assert.ok(!lines.some((l) => l.startsWith('page: full screen')), 'a mouse asks for no full screen');
    assert.ok(audio.playing.some((v) => v.file === 'BG.m4a' && v.loop && !v.paused),
              JSON.stringify(audio.playing));
  });

  test('the home screen sent its analytics hit through fetch', async () => {
    await waitForLine(/^http: done 200$/);
    assert.ok(hits.some((url) => url.startsWith('/collect?') && url.includes('v=1')), hits.join('\n'));
  });

  test('a touch screen held upright shows the turn picture over the game; on its side a finger plays', async () => {
    await page.setViewportSize({width: 768, height: 1024});
    await waitForLine(/^page: the canvas is 768 x 576 pixels$/);
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 224, 768, 576]);
    const turn = page.locator('#turn-device');
    assert.equal(await turn.isVisible(), true);
    const picture = await turn.locator('img').evaluate((img) => [img.complete, img.naturalWidth]);
    assert.deepEqual(picture, [true, 600], 'the picture is there');
    // The child's first tap goes to the picture, not the game, and asks for full screen.
    const since = mark();
    await tapDesign(page, ...kHomePlay);
    await waitForLine(/^page: full screen/, {since});
    await page.waitForTimeout(500);
    assert.ok(!lines.slice(since).some((l) => l.startsWith('scene ')), lines.slice(since).join('\n'));
    await page.setViewportSize({width: 1280, height: 800});
    await waitForLine(/^page: the canvas is 1024 x 768 pixels$/, {since});
    assert.equal(await turn.isVisible(), false);
    await tapDesign(page, ...kHomePlay);
    await waitForLine(/^scene LevelScreen$/, {since});
    await page.waitForTimeout(1000);
    pictures.level = await canvasPixels(page);
    assertDrawn(pictures.level, 'mode selection');
    assert.ok(pictureDifference(pictures.home, pictures.level) > 20, 'mode selection shows');
    assert.equal(lines.filter((l) => l === 'sound: on').length, 1, 'sound came on once');
    assert.equal(lines.filter((l) => l === 'page: full screen').length, 1, 'asked once');
    const kept = await page.evaluate(() => localStorage.getItem('lintleaf.UserDefault'));
    assert.match(kept, /^b\tOpenMainScreenPopup\ttrue$/m);
  });

  test("the game's message box is a dialog on the page, and the game goes on behind it", async () => {
    const frames = await page.evaluate(() => Module._lintleaf_frames());
    await page.evaluate(() => Module.lintleafPage.showMessage('AdColony ad Available', 'A video'));
    await page.locator('#dialog').waitFor({state: 'visible'});
    assert.equal(await page.locator('#dialog-title').textContent(), 'AdColony ad Available');
    await page.waitForTimeout(200);
    assert.ok(await page.evaluate(() => Module._lintleaf_frames()) > frames, 'frames go on');
    await page.locator('#dialog-ok').click();
    await page.locator('#dialog').waitFor({state: 'hidden'});
  });

  test("the browser's back button is the back key: mode selection goes home", async () => {
    const since = mark();
    await page.evaluate(() => history.back());
    await waitForLine(/^Back Key Click$/, {since});
    await waitForLine(/^scene HelloWorld$/, {since});
    await page.waitForTimeout(300);
    assert.ok(page.url().startsWith(site.url), 'still on the game');
  });

  test('a hidden tab pauses the music and a shown one resumes it', async () => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                          configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await waitForLine(/^page: hidden$/);
    let audio = await audioNow(page);
    assert.ok(audio.playing.some((v) => v.file === 'BG.m4a' && v.paused), JSON.stringify(audio));
    await setHidden(false);
    await waitForLine(/^page: shown$/);
    audio = await audioNow(page);
    assert.ok(audio.playing.some((v) => v.file === 'BG.m4a' && !v.paused), JSON.stringify(audio));
  });

  test('a lost WebGL context shows its picture and takes no touch until the browser restores it', async () => {
    await page.evaluate(() => {
      window.loseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    const since = mark();
    await waitForLine(/^webgl: context lost$/);
    assert.equal(await page.locator('#context-lost').isVisible(), true);
    // A finger on the canvas, under the picture, and one straight on the canvas: neither plays.
    await tapDesign(page, ...kHomePlay);
    await page.locator('#canvas').dispatchEvent('pointerdown', {pointerId: 7, pointerType: 'touch',
                                                                clientX: 900, clientY: 500});
    await page.locator('#canvas').dispatchEvent('pointerup', {pointerId: 7, pointerType: 'touch',
                                                              clientX: 900, clientY: 500});
    // Nor does one that reaches the game's host.
    const p = await pagePoint(page, ...kHomePlay);
    await page.evaluate(([x, y]) => {
      const box = Module.canvas.getBoundingClientRect();
      Module._lintleaf_touch(0, 3, x - box.left, y - box.top);
      Module._lintleaf_touch(2, 3, x - box.left, y - box.top);
    }, [p.x, p.y]);
    await page.waitForTimeout(800);
    assert.ok(!lines.slice(since).some((l) => l.startsWith('scene ')), lines.slice(since).join('\n'));
    await page.evaluate(() => window.loseContext.restoreContext());
    await waitForLine(/^webgl: context restored$/);
    assert.equal(await page.locator('#context-lost').isVisible(), false);
    await page.waitForTimeout(kHomeOpening);
    const again = await canvasPixels(page);
    assertDrawn(again, 'the home screen after the context came back');
    assert.ok(pictureDifference(pictures.home, again) < 12, 'the same screen as before');
  });

  test('Escape is the back key too: mode selection goes home', async () => {
    let since = mark();
    await tapDesign(page, ...kHomePlay);
    await waitForLine(/^scene LevelScreen$/, {since});
    since = mark();
    await page.keyboard.press('Escape');
    await waitForLine(/^scene HelloWorld$/, {since});
  });

  let reloadedAt = 0;
  test('a reload finds the settings kept in the browser', async () => {
    reloadedAt = mark();
    await page.reload();
    const kept = await waitForLine(/^user defaults: \d+ kept from the last visit/,
                                   {since: reloadedAt});
    assert.match(kept, /OpenMainScreenPopup true/);
  });

  test('the back key of the first screens leaves the page', async () => {
    await waitForLine(/^scene SplashActivity$/, {since: reloadedAt});
    const leaving = page.waitForURL((url) => !url.href.startsWith(site.url));
    await page.keyboard.press('Escape');
    await leaving;
    assert.ok(lines.some((l) => /^java: com\/orlavo\/lintleaf\/lintleaf getInstance /.test(l)));
  });
});

describe('the site as an installed game', () => {
  test('the site holds each byte once: the pack in one file, none of its files loose', () => {
    const loose = readdirSync(path.join(siteFolder, 'assets'))
        .filter((name) => !/^(pack\.bin|manifest\.json)(\.br|\.gz)?$/.test(name));
    assert.deepEqual(loose, []);
  });

  test('its manifest makes it installable, with its icons at their sizes and the maskable one full bleed', async () => {
    const context = await browser.newContext({viewport: {width: 1024, height: 768}});
    const {page, waitForLine} = await openPage(context, site.url);
    await waitForLine(/^page: version \w+ kept for offline play$/, {timeout: 60000});
    const cdp = await context.newCDPSession(page);
    // Nothing but the test's own private profile stands in the way.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    const {url, data} = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('/lintleaf.webmanifest'), url);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    for (const icon of manifest.icons) {
      const answer = await page.request.get(new URL(icon.src, url).href);
      const png = decodePNG(await answer.body());
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
      // A launcher cuts a maskable icon to its own shape: no transparent corner may show.
      if (icon.purpose === 'maskable') assert.equal(png.rgba[3], 255, 'an opaque corner');
    }
    await context.close();
  });

  test('after one visit the game starts with the network off and plays to the home screen', async () => {
    // A window upright without a touch screen: nobody to turn it, no picture asks to.
    const context = await browser.newContext({viewport: {width: 600, height: 900}});
    const {page, lines, waitForLine, mark} = await openPage(context, site.url);
    await waitForLine(/^page: version \w+ kept for offline play$/, {timeout: 60000});
    assert.equal(await page.locator('#turn-device').isVisible(), false);
    await context.setOffline(true);
    const since = mark();
    await page.reload();
    await waitForLine(/^scene SplashActivity$/, {since, timeout: 60000});
    assert.ok(lines.slice(since).some((l) => /^page: 5\d\d of 5\d\d asset files downloaded/.test(l)));
    assert.ok(!lines.slice(since).some((l) => l.startsWith('asset: ')), lines.slice(since).join('\n'));
    await page.waitForTimeout(800);
    await clickDesign(page, ...kSplashPlay);
    await waitForLine(/^scene HelloWorld$/, {since});
    await page.waitForTimeout(kHomeOpening);
    assertDrawn(await canvasPixels(page), 'the home screen offline');
    await context.close();
  });

  test('a new version on the server is taken whole at the next launch, never mixed with the old', async () => {
    // A copy of the site to change under the browser: its style sheet, as a new build would.
    const copy = mkdtempSync(path.join(os.tmpdir(), 'lintleaf-site-'));
    cpSync(siteFolder, copy, {recursive: true});
    const server = await serveSite(copy, 0);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const context = await browser.newContext({viewport: {width: 1024, height: 768}});
    try {
      const {page, lines, waitForLine, mark} = await openPage(context, url);
      await waitForLine(/^page: version \w+ kept for offline play$/, {timeout: 60000});
      const build = () => page.evaluate(() => getComputedStyle(document.documentElement)
                                                   .getPropertyValue('--lintleaf-build').trim());
      assert.equal(await build(), '');
      // The new build: a changed style sheet, and the version in the page, the manifest and the
      // worker, which names each file's hash.
      const worker = path.join(copy, 'sw.js');
      const source = readFileSync(worker, 'utf8');
      const json = source.slice(source.indexOf('{'), source.indexOf('};\n') + 1);
      const kBuild = JSON.parse(json);
      const old = kBuild.version;
      kBuild.version = 'the-new-one';
      const rewrite = (name, change) => {
        const file = path.join(copy, name);
        const text = change(readFileSync(file, 'utf8'));
        writeFileSync(file, text);
        kBuild.files[name] = createHash('sha256').update(text).digest('hex');
        for (const suffix of ['.br', '.gz']) rmSync(file + suffix, {force: true});
      };
      rewrite('lintleaf.css', (text) => text + ':root { --lintleaf-build: 2; }\n');
      rewrite('index.html', (text) => text.replace(`content="${old}"`, `content="${kBuild.version}"`));
      rewrite('assets/manifest.json', (text) => text.replace(`"${old}"`, `"${kBuild.version}"`));
      writeFileSync(worker, source.replace(json, JSON.stringify(kBuild)));
      for (const suffix of ['.br', '.gz']) rmSync(worker + suffix, {force: true});
      // The next launch still plays the version it has whole, while the new one installs.
      let since = mark();
      await page.reload();
      await waitForLine(/^scene SplashActivity$/, {since, timeout: 60000});
      assert.equal(await build(), '', 'the old version whole: its style sheet too');
      const waiting = () => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting);
      for (let tries = 0; !(await waiting()); ++tries) {
        assert.ok(tries < 300, 'the new version installs');
        await page.waitForTimeout(200);
      }
      // The one after takes the new version, before it loads anything of the old one.
      since = mark();
      await page.reload({waitUntil: 'commit'});  // the page loads itself again
      await waitForLine(/^page: a new version is ready; taking it$/, {since});
      for (let tries = 0; (await build().catch(() => '')) !== '2'; ++tries) {
        assert.ok(tries < 150, 'the new version is taken');
        await page.waitForTimeout(200);
      }
      await waitForLine(/^scene SplashActivity$/, {since, timeout: 60000});
      assert.equal(await build(), '2', 'the new version');
      // The old version is kept until the next one comes, for a page of it still loading.
      assert.deepEqual(await page.evaluate(() => caches.keys()), [`lintleaf-${old}`, 'lintleaf-the-new-one']);
      assert.ok(!lines.some((l) => l.startsWith('page: no offline copy')), lines.join('\n'));
    } finally {
      await context.close();
      server.closeAllConnections();
      server.close();
      rmSync(copy, {recursive: true, force: true});
    }
  });
});

describe('bad input', () => {
  test('a missing pack, a missing asset and a refused storage: one line each, and the game goes on', async () => {
    // A tablet's screen: two pixels to the CSS pixel, so a finger's point must be scaled.
    const context = await browser.newContext({viewport: {width: 800, height: 600},
                                              deviceScaleFactor: 2});
    // Site data blocked: the browser throws on any touch of local storage.
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    });
    // The pack in one download fails, and then one of its files (a byte range of it) too.
    const manifest = JSON.parse(readFileSync(path.join(siteFolder, 'assets/manifest.json'), 'utf8'));
    const music = manifest.files.find((f) => f.name === 'BG.m4a');
    await context.route((url) => url.pathname.endsWith('/assets/pack.bin'), (route) => {
      const range = route.request().headers()['range'];
      if (!range || range === `bytes=${music.offset}-${music.offset + music.size - 1}`) {
        return route.fulfill({status: 404, body: ''});
      }
      return route.continue();
    });
    const {page, lines, waitForLine} = await openPage(context, site.url);
    await waitForLine(/^scene SplashActivity$/, {timeout: 60000});
    const missing = lines.filter((l) => l.startsWith('asset: '));
    assert.deepEqual(missing, [
      'asset: the pack could not be downloaded (HTTP 404); fetching its files one by one',
      'asset: BG.m4a could not be downloaded (HTTP 404); going on without it']);
    assert.equal(lines.filter((l) => /kept in memory/.test(l)).length, 1);
    // 1600 x 1200 device pixels, but no more than the art's 1024 x 768.
    assert.ok(lines.includes('page: the canvas is 1024 x 768 pixels'), lines.join('\n'));
    await page.waitForTimeout(800);
    await clickDesign(page, ...kSplashPlay);  // the home screen plays the missing music
    await waitForLine(/^scene HelloWorld$/);
    await waitForLine(/^sound: cannot play 'BG.m4a': not in the asset pack$/);
    await context.close();
  });

  test('a server that serves another version than its page: loaded again once, then played as it is', async () => {
    const context = await browser.newContext({viewport: {width: 800, height: 600}});
    const text = readFileSync(path.join(siteFolder, 'assets/manifest.json'), 'utf8');
    const other = text.replace(/"version": "\w+"/, '"version": "another"');
    await context.route((url) => url.pathname.endsWith('/assets/manifest.json') && !url.searchParams.has('v'),
                        (route) => route.fulfill({status: 200, contentType: 'application/json', body: other}));
    const {lines, waitForLine} = await openPage(context, site.url);
    await waitForLine(/^scene SplashActivity$/, {timeout: 60000});
    assert.equal(lines.filter((l) => l === 'page: a new version is ready; taking it').length, 1);
    assert.ok(lines.some((l) => /^page: this page is of version \w+, the site serves another$/.test(l)));
    await context.close();
  });

  test('without WebGL the page says so instead of showing a blank canvas', async () => {
    const plain = await launch({webgl: false});
    try {
      const context = await plain.newContext();
      const {page, lines} = await openPage(context, site.url);
      await page.locator('#no-webgl').waitFor({state: 'visible'});
      assert.equal(await page.locator('#canvas').isVisible(), false);
      assert.equal(await page.locator('#loading').isVisible(), false);
      assert.match(await page.locator('#no-webgl h1').textContent(), /needs WebGL/);
      assert.ok(lines.some((l) => l.startsWith('page: no WebGL')));
    } finally {
      await plain.close();
    }
  });
});
