// Reads the 8-bit RGB/RGBA PNGs that chromium's screenshots are, into RGBA pixels.
import {inflateSync} from "node:zlib";

export const PNG = {
  read(buffer) {
    let at = 8, width = 0, height = 0, type = 0;
    const idat = [];
    while (at < buffer.length) {
      const length = buffer.readUInt32BE(at), kind = buffer.toString("ascii", at + 4, at + 8);
      const body = buffer.subarray(at + 8, at + 8 + length);
      if (kind === "IHDR") {
        width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
        if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error("PNG: only 8-bit RGB/RGBA, not interlaced");
      } else if (kind === "IDAT") idat.push(body);
      at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const channels = type === 6 ? 4 : 3, stride = width * channels;
    const data = new Uint8Array(width * height * 4);
    const line = new Uint8Array(stride), previous = new Uint8Array(stride);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      for (let i = 0; i < stride; ++i) {
        const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
        let v = row[i];
        if (filter === 1) v += a;
        else if (filter === 2) v += b;
        else if (filter === 3) v += (a + b) >> 1;
        else if (filter === 4) {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        line[i] = v & 255;
      }
      for (let x = 0; x < width; ++x) {
        const o = (y * width + x) * 4;
        data[o] = line[x * channels]; data[o + 1] = line[x * channels + 1]; data[o + 2] = line[x * channels + 2];
        data[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
      }
      previous.set(line);
    }
    return {width, height, data};
  },
};
