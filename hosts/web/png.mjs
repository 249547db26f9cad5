// SPDX-License-Identifier: MIT
// PNG pixels as 8-bit RGBA rows, for every layout a PNG writer picks (grey, RGB, palette with or
// without transparency, grey with alpha, RGBA; 1 to 8 bits a sample). The build compares a
// recompressed picture with its original through it; the browser tests read screenshots with it.
import {inflateSync} from 'node:zlib';

const kChannels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4};

function unfilter(raw, rows, stride, bpp) {
  const out = Buffer.alloc(rows * stride);
  for (let y = 0; y < rows; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const at = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= bpp ? out[at + x - bpp] : 0;
      const up = y > 0 ? out[at - stride + x] : 0;
      const upLeft = x >= bpp && y > 0 ? out[at - stride + x - bpp] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      } else if (filter !== 0) {
        throw new Error('bad PNG filter ' + filter);
      }
      out[at + x] = value & 0xff;
    }
  }
  return out;
}

// {width, height, rgba}. Throws on what it does not read: interlaced or 16-bit pictures.
export function decodePNG(png) {
  if (png.toString('latin1', 1, 4) !== 'PNG') throw new Error('not a PNG');
  let at = 8;
  let width = 0, height = 0, depth = 0, type = 0;
  let palette = null, transparency = null;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (body[12] !== 0) throw new Error('interlaced PNG');
      if (depth > 8) throw new Error(depth + '-bit PNG');
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'tRNS') {
      transparency = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    } else if (kind === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = kChannels[type];
  if (!channels) throw new Error('bad PNG colour type ' + type);
  const bits = channels * depth;
  const stride = Math.ceil(width * bits / 8);
  const rows = unfilter(inflateSync(Buffer.concat(data)), height, stride, Math.max(1, bits >> 3));
  const sample = (y, i) => {  // the i-th sample of row y, 0..2^depth-1
    if (depth === 8) return rows[y * stride + i];
    const bit = i * depth;
    return (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
  };
  const scale = 255 / ((1 << depth) - 1);
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      const s = (c) => sample(y, x * channels + c);
      let r, g, b, a = 255;
      if (type === 3) {
        const i = s(0);
        [r, g, b] = [palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]];
        if (transparency && i < transparency.length) a = transparency[i];
      } else if (type === 0 || type === 4) {
        const v = s(0);
        r = g = b = Math.round(v * scale);
        if (type === 4) a = s(1);
        else if (transparency && v === transparency.readUInt16BE(0)) a = 0;
      } else {
        [r, g, b] = [s(0), s(1), s(2)];
        if (type === 6) a = s(3);
        else if (transparency && r === transparency.readUInt16BE(0) &&
                 g === transparency.readUInt16BE(2) && b === transparency.readUInt16BE(4)) a = 0;
      }
      rgba[o] = r;
      rgba[o + 1] = g;
      rgba[o + 2] = b;
      rgba[o + 3] = a;
    }
  }
  return {width, height, rgba};
}
