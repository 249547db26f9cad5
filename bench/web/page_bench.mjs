// The web version in headless Chromium with SwiftShader (no GPU): the time from navigation to the
// splash's first frame, the home screen's frame rate, and what the browser downloads.
// Usage: node bench/web/page_bench.mjs [RUNS]   (after hosts/web/build.sh; needs tests/web's
// node_modules: cd tests/web && npm ci). LINTLEAF_WEB_SITE names another built site.
import {clickDesign, launch, openPage, startServer} from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 3);
const kHomeSettles = 7000;  // the home screen's opening, then some
const kFrameWindow = 5000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
const {server, url} = await startServer();
const results = [];
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({viewport: {width: 1024, height: 768}});
    // Room for every download: the browser keeps only 250 timings by default.
    await context.addInitScript(() => performance.setResourceTimingBufferSize(10000));
    const {page, waitForLine} = await openPage(context, url);
    await waitForLine(/^page: first frame drawn/, {timeout: 60000});
    const firstFrame = await page.evaluate(
        () => performance.getEntriesByName('lintleaf-first-frame')[0].startTime);
    const downloads = await page.evaluate(() => {
      const sizes = {wasm: 0, js: 0, pack: 0, packFiles: 0, page: 0};
      for (const entry of performance.getEntriesByType('resource')) {
        const name = new URL(entry.name).pathname;
        const bytes = entry.encodedBodySize;
        if (name.endsWith('/lintleaf.wasm')) sizes.wasm += bytes;
        else if (name.endsWith('/lintleaf.js')) sizes.js += bytes;
        else if (name.includes('/assets/')) {
          sizes.pack += bytes;
          ++sizes.packFiles;
        } else sizes.page += bytes;
      }
      return sizes;
    });
    await page.waitForTimeout(800);
    await clickDesign(page, 538, 203);
    await waitForLine(/^scene HelloWorld$/);
    await page.waitForTimeout(kHomeSettles);
    const before = await page.evaluate(() => [Module._lintleaf_frames(), performance.now()]);
    await page.waitForTimeout(kFrameWindow);
    const after = await page.evaluate(() => [Module._lintleaf_frames(), performance.now()]);
    const fps = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
    results.push({firstFrame, fps, downloads});
    console.log(`run ${run + 1}: first frame ${firstFrame.toFixed(0)} ms after navigation, ` +
                `home screen ${fps.toFixed(1)} frames per second`);
    await context.close();
  }
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
const d = results[0].downloads;
console.log(`median of ${runs}: first frame ${median(results.map((r) => r.firstFrame)).toFixed(0)} ms, ` +
            `home ${median(results.map((r) => r.fps)).toFixed(1)} fps`);
console.log(`downloaded: lintleaf.wasm ${d.wasm} B, lintleaf.js ${d.js} B, ` +
            `asset pack ${d.pack} B in ${d.packFiles} files (with its manifest), page ${d.page} B`);
