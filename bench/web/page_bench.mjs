// SPDX-License-Identifier: MIT
// The web version in headless Chromium with SwiftShader (no GPU), on a first visit (nothing
// cached): the bytes that came over the network (compressed, headers included), the time from
// navigation to the splash's first frame on a link throttled to 10 Mbit/s, and the home screen's
// frame rate on a 1024 x 768 tablet at two device pixels to the CSS pixel.
// Usage: node bench/web/page_bench.mjs [RUNS]   (after hosts/web/build.sh; needs tests/web's
// node_modules: cd tests/web && npm ci). LINTLEAF_WEB_SITE names another built site.
import {clickDesign, launch, openPage, startServer} from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 3);
const kHomeSettles = 7000;  // the home screen's opening, then some
const kFrameWindow = 5000;
const kLink = {offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Navigation to the first frame, on a link as slow as `link` (none: as fast as the loopback),
// with what came over the network by file until then, and all the server sent for the visit,
// the offline copy's own downloads included (once it says it is kept, or 3 s after the frame).
async function firstVisit(browser, url, link) {
  const sockets = new Set();
  const onConnection = (socket) => sockets.add(socket);
  server.on('connection', onConnection);
  const context = await browser.newContext({viewport: {width: 1024, height: 768}});
  const {page, waitForLine} = await openPage(context);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  if (link) await cdp.send('Network.emulateNetworkConditions', link);
  const urls = new Map();
  const bytes = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, new URL(e.request.url).pathname));
  cdp.on('Network.loadingFinished', (e) => {
    const name = (urls.get(e.requestId) || '?').replace(/^.*\//, '') || 'index.html';
    bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
  });
  await page.goto(url);
  await waitForLine(/^page: first frame drawn/, {timeout: 120000});
  const firstFrame = await page.evaluate(
      () => performance.getEntriesByName('lintleaf-first-frame')[0].startTime);
  await waitForLine(/^page: version \w+ kept for offline play$/, {timeout: 3000}).catch(() => {});
  await page.waitForTimeout(200);
  const served = [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  server.off('connection', onConnection);
  await context.close();
  return {firstFrame, bytes, served};
}

async function tabletFrameRate(browser, url) {
  const context = await browser.newContext({viewport: {width: 1024, height: 768}, deviceScaleFactor: 2});
  const {page, waitForLine} = await openPage(context, url);
  await waitForLine(/^page: first frame drawn/, {timeout: 60000});
  await page.waitForTimeout(800);
  await clickDesign(page, 538, 203);
  await waitForLine(/^scene HelloWorld$/);
  await page.waitForTimeout(kHomeSettles);
  const before = await page.evaluate(() => [Module._lintleaf_frames(), performance.now()]);
  await page.waitForTimeout(kFrameWindow);
  const after = await page.evaluate(() => [Module._lintleaf_frames(), performance.now()]);
  const canvas = await page.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
  await context.close();
  return {fps: (after[0] - before[0]) / ((after[1] - before[1]) / 1000), canvas};
}

const browser = await launch();
const {server, url} = await startServer();
server.keepAliveTimeout = 60000;  // one visit's sockets stay open to be counted
const results = [];
try {
  for (let run = 0; run < runs; ++run) {
    const fast = await firstVisit(browser, url, null);
    const slow = await firstVisit(browser, url, kLink);
    const tablet = await tabletFrameRate(browser, url);
    const total = [...slow.bytes.values()].reduce((a, b) => a + b, 0);
    results.push({fast: fast.firstFrame, slow: slow.firstFrame, total, bytes: slow.bytes,
                  served: fast.served, ...tablet});
    console.log(`run ${run + 1}: first frame ${fast.firstFrame.toFixed(0)} ms after navigation ` +
                `(${slow.firstFrame.toFixed(0)} ms at 10 Mbit/s), ${total} B transferred by then, ` +
                `${fast.served} B served for the whole visit, ` +
                `tablet home screen ${tablet.fps.toFixed(1)} frames per second (canvas ${tablet.canvas})`);
  }
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
console.log(`median of ${runs}: first frame ${median(results.map((r) => r.fast)).toFixed(0)} ms, ` +
            `${median(results.map((r) => r.slow)).toFixed(0)} ms at 10 Mbit/s; ` +
            `tablet home ${median(results.map((r) => r.fps)).toFixed(1)} fps`);
const files = [...results[0].bytes].sort((a, b) => b[1] - a[1]);
console.log(`transferred on a first visit: ${results[0].total} B: ` +
            files.map(([name, size]) => `${name} ${size}`).join(', '));
