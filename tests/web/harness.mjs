// SPDX-License-Identifier: MIT
// What the browser tests share: Debian's Chromium, headless, driven by playwright-core; the built
// site served on 127.0.0.1; the page's console kept; design points turned into page points on the
// canvas; and a look at the canvas's pixels.
import {chromium} from 'playwright-core';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {decodePNG} from '../../hosts/web/png.mjs';
import {serve} from '../../hosts/web/serve.mjs';

export {decodePNG};

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteFolder =
    process.env.LINTLEAF_WEB_SITE || path.resolve(here, '../../build/web/hosts/web/site');

const kBrowser = process.env.LINTLEAF_CHROMIUM || '/usr/bin/chromium';
// WebGL without a GPU: ANGLE over SwiftShader.
const kWebGLArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

export async function launch({webgl = true} = {}) {
  return chromium.launch({
    executablePath: kBrowser,
    headless: true,
    // Chromium's own autoplay policy, as a visitor's browser has it: sound waits for a gesture.
    args: ['--no-sandbox',
           ...(webgl ? kWebGLArgs : ['--disable-webgl', '--disable-3d-apis'])],
  });
}

export async function startServer() {
  const server = await serve(siteFolder, 0);
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

// A page whose console lines are kept in `lines`. waitForLine resolves on the first line that
// matches from line `since` on (0: also one that came before); mark() is the count so far.
export async function openPage(context, url) {
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    for (const w of [...waiters]) {
      if (w.pattern.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => lines.push('pageerror: ' + (error.stack || error.message)));
  const waitForLine = (pattern, {since = 0, timeout = 30000} = {}) => {
    const found = lines.slice(since).find((l) => pattern.test(l));
    if (found !== undefined) return Promise.resolve(found);
    return new Promise((resolve, reject) => {
      const w = {pattern, resolve};
      waiters.push(w);
      w.timer = setTimeout(() => {
        const i = waiters.indexOf(w);
        if (i < 0) return;
        waiters.splice(i, 1);
        reject(new Error(`no console line like ${pattern} in ${timeout} ms; the console said:\n` +
                         lines.slice(-40).join('\n')));
      }, timeout);
    });
  };
  const mark = () => lines.length;
  if (url) await page.goto(url);
  return {page, lines, waitForLine, mark};
}

// A look at the page that does not count as a person's gesture, as playwright's own evaluate
// does: before the first tap, sound must stay off.
export async function quietLook(page) {
  const cdp = await page.context().newCDPSession(page);
  return async (expression) => {
    const {result, exceptionDetails} = await cdp.send('Runtime.evaluate',
                                                      {expression, returnByValue: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
}

// A design point (1024 x 768, y up) as a point of the page, on the canvas as it is laid out.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return {x: box.x + x / 1024 * box.width, y: box.y + (768 - y) / 768 * box.height};
}

export async function clickDesign(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y);
}

export async function tapDesign(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// The canvas as the page shows it: width, height and RGBA rows.
export async function canvasPixels(page) {
  return decodePNG(await page.locator('#canvas').screenshot());
}

// How a picture reads: the share of pixels that are not near black, how many colours it has
// (in 4-bit steps) and its mean colour.
export function pictureStats({width, height, rgba}) {
  let lit = 0;
  const colours = new Set();
  const sum = [0, 0, 0];
  for (let i = 0; i < width * height * 4; i += 4) {
    const [r, g, b] = [rgba[i], rgba[i + 1], rgba[i + 2]];
    if (r + g + b > 48) ++lit;
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
    sum[0] += r;
    sum[1] += g;
    sum[2] += b;
  }
  const n = width * height;
  return {litShare: lit / n, colours: colours.size, mean: sum.map((s) => s / n)};
}

// The mean difference of two pictures of one size, 0..255.
export function pictureDifference(a, b) {
  let total = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    total += Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
             Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
  }
  return total / (a.rgba.length / 4) / 3;
}
