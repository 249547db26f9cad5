// The web build in a real headless Chromium: downloaded with its loading bar, played by real
// pointer events through the front screens, looked at pixel by pixel, and its platform services
// (sound, storage, analytics, back key, visibility, context loss) checked from the page.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {createServer} from 'node:http';
import {mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {canvasPixels, clickDesign, launch, openPage, pictureDifference, pictureStats,
        startServer, tapDesign} from './harness.mjs';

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
    assert.equal(await page.locator('#loading').isVisible(), true);
    await waitForLine(/^scene SplashActivity$/, {timeout: 60000});
    await waitForLine(/^page: first frame drawn/);
    assert.equal(await page.locator('#loading').isVisible(), false);
    assert.equal(await page.locator('.bar').getAttribute('aria-valuenow'), '100');
    assert.ok(lines.some((l) => /^page: 5\d\d of 5\d\d asset files downloaded/.test(l)));
    const box = await page.locator('#canvas').boundingBox();
    const expected = [(1280 - 800 * 4 / 3) / 2, 0, 800 * 4 / 3, 800];
    [box.x, box.y, box.width, box.height].forEach((v, i) => assert.ok(Math.abs(v - expected[i]) < 0.5,
                                                                    JSON.stringify(box)));
    assert.ok(lines.includes('99 View Scale'), 'the banner report "99" at start');
    await page.waitForTimeout(800);
    pictures.splash = await canvasPixels(page);
    assertDrawn(pictures.splash, 'the splash');
  });

  test('a mouse click on the play picture opens the home screen and starts the music', async () => {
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
    assert.ok(audio.playing.some((v) => v.file === 'BG.m4a' && v.loop && !v.paused),
              JSON.stringify(audio.playing));
  });

  test('the home screen sent its analytics hit through fetch', async () => {
    await waitForLine(/^http: done 200$/);
    assert.ok(hits.some((url) => url.startsWith('/collect?') && url.includes('v=1')), hits.join('\n'));
  });

  test('a finger on the play button opens mode selection, also after the tab turned upright', async () => {
    await page.setViewportSize({width: 768, height: 1024});
    await waitForLine(/^page: the canvas is 768 x 576 pixels$/);
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 224, 768, 576]);
    await tapDesign(page, ...kHomePlay);
    await waitForLine(/^scene LevelScreen$/);
    await page.waitForTimeout(1000);
    pictures.level = await canvasPixels(page);
    assertDrawn(pictures.level, 'mode selection');
    await page.setViewportSize({width: 1280, height: 800});
    await waitForLine(/^page: the canvas is 1067 x 800 pixels$/);
    await page.waitForTimeout(100);
    const wide = await canvasPixels(page);
    assert.ok(pictureDifference(pictures.home, wide) > 20, 'mode selection shows');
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

  test('a lost WebGL context is drawn again once the browser restores it', async () => {
    await page.evaluate(() => {
      window.loseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await waitForLine(/^webgl: context lost$/);
    await page.evaluate(() => window.loseContext.restoreContext());
    await waitForLine(/^webgl: context restored$/);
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
    // The pack in one file fails, and then one of its files too.
    for (const name of ['pack.bin', 'BG.m4a']) {
      await context.route(`**/assets/${name}`, (route) => route.fulfill({status: 404, body: ''}));
    }
    const {page, lines, waitForLine} = await openPage(context, site.url);
    await waitForLine(/^scene SplashActivity$/, {timeout: 60000});
    const missing = lines.filter((l) => l.startsWith('asset: '));
    assert.deepEqual(missing, [
      'asset: the pack could not be downloaded (HTTP 404); fetching its files one by one',
      'asset: BG.m4a could not be downloaded (HTTP 404); going on without it']);
    assert.equal(lines.filter((l) => /kept in memory/.test(l)).length, 1);
    assert.ok(lines.includes('page: the canvas is 1600 x 1200 pixels'));
    await page.waitForTimeout(800);
    await clickDesign(page, ...kSplashPlay);  // the home screen plays the missing music
    await waitForLine(/^scene HelloWorld$/);
    await waitForLine(/^sound: cannot play 'BG.m4a': not in the asset pack$/);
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
