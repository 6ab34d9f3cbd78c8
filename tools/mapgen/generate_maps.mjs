// Draws the program's world maps, "map400.bmp" and "map1000.bmp", and writes
// the land outlines as vectors, "land.bin", from the Natural Earth 1:50m land
// polygons (public domain) that the world-atlas package ships as TopoJSON.
//
// The maps are equirectangular, W x W/2 pixels: longitude -180 at the left
// edge, 0 at column W/2 and +180 at the right edge; latitude +90 at the top,
// the equator at row W/4 and -90 at the bottom. Pixel (c, r) shows the point
// at its centre. They are 8-bit bitmaps whose colour table is the program's
// standard 256-colour palette, so that they show unchanged on a palette
// display too.
//
// "land.bin" holds the same land as polygons to fill and coastlines to
// stroke, for maps drawn at any size. At 1:50m it stays sharp on a map 4000
// pixels wide (a pixel there is about 0.09°) and is about 480 KB. Layout,
// every number little-endian:
//
//   offset  size  field
//   0       6     "OBLAND"
//   6       2     version, uint16: 1
//   8       4     ring count R, uint32: land polygon rings
//   12      4     line count L, uint32: coastlines
//   16      4     point count P, uint32: all points of both
//   20      4·R   points in each ring, uint32, at least 3
//   ..      4·L   points in each coastline, uint32, at least 2
//   ..      4·P   the points, rings first, then coastlines, in order: longitude
//                 and latitude as int16 hundredths of a degree (east and north
//                 positive); latitudes within ±9000
//
// and nothing after. A ring's longitudes run on across the date line rather
// than jumping (so a ring may reach past ±180°), and a ring that goes round a
// pole (Antarctica) is closed along that pole; rings are filled with the
// non-zero rule and a map that repeats sideways draws them once per copy of
// the globe. Coastlines leave out the edges where the data cuts land along
// the date line or the pole.
//
// Made with Natural Earth.
//
// Regenerate (needs the npm registry once):
//   cd tools/mapgen && npm install && npm run generate
// and commit the three files it writes to assets/.

import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { feature, mesh } from "topojson-client";

const require = createRequire(import.meta.url);
const outputFolder = process.argv[2] ?? "../../assets";
const land = JSON.parse(fs.readFileSync(require.resolve("world-atlas/land-50m.json"), "utf8"));

// --- the standard palette, in the order the program defines it -------------

function standardPalette() {
  const p = [
    [0, 0, 0], [128, 0, 0], [0, 128, 0], [128, 128, 0], [0, 0, 128],
    [128, 0, 128], [0, 128, 128], [192, 192, 192], [192, 220, 192], [166, 202, 240],
  ];
  const levels = [0, 44, 86, 135, 192, 255];
  const fixed = ["0,0,0", "192,192,192", "0,255,255"];
  for (const b of levels)
    for (const g of levels)
      for (const r of levels) if (!fixed.includes(`${r},${g},${b}`)) p.push([r, g, b]);
  for (const v of [17, 24, 30, 37, 44, 52, 60, 68, 77, 86, 95, 105, 114, 125, 146, 157, 168, 180, 204, 216, 229, 242, 255])
    p.push([v, v, v]);
  p.push([255, 251, 240], [160, 160, 164], [128, 128, 128], [255, 0, 0], [0, 255, 0],
         [255, 255, 0], [0, 0, 255], [255, 0, 255], [0, 255, 255], [255, 255, 255]);
  if (p.length !== 256) throw new Error(`palette has ${p.length} entries`);
  return p;
}

const palette = standardPalette();
const paletteIndex = (rgb) => {
  const i = palette.findIndex((c) => c[0] === rgb[0] && c[1] === rgb[1] && c[2] === rgb[2]);
  if (i < 0) throw new Error(`${rgb} is not in the standard palette`);
  return i;
};

// A dark sea and a tan land, on which the yellow footprint, the green and
// magenta tracks with their black shadows and the sprites all stand out; the
// coastline is a light rim around the land.
const SEA = paletteIndex([0, 44, 135]);
const LAND = paletteIndex([192, 135, 86]);
const COAST = paletteIndex([255, 192, 135]);

// --- geometry ---------------------------------------------------------------

// Makes a ring's longitudes continuous across the antimeridian. A ring that
// goes once round a pole (Antarctica) is closed along that pole, so that it
// fills everything between it and the pole.
function unwrapRing(ring) {
  const out = [[ring[0][0], ring[0][1]]];
  for (let i = 1; i < ring.length; ++i) {
    let lon = ring[i][0];
    const previous = out[out.length - 1][0];
    while (lon - previous > 180) lon -= 360;
    while (lon - previous < -180) lon += 360;
    out.push([lon, ring[i][1]]);
  }
  const turn = out[out.length - 1][0] - out[0][0];
  if (Math.abs(turn) > 180) {
    const meanLat = out.reduce((s, p) => s + p[1], 0) / out.length;
    const pole = meanLat < 0 ? -90 : 90;
    out.push([out[out.length - 1][0], pole], [out[0][0], pole]);
  }
  return out;
}

// Every polygon edge, at the three copies of the world that can reach the
// map after unwrapping.
function landEdges() {
  const edges = [];
  const polygons = feature(land, land.objects.land).features.flatMap((f) =>
    f.geometry.type === "Polygon" ? [f.geometry.coordinates] : f.geometry.coordinates);
  for (const polygon of polygons)
    for (const ring of polygon) {
      const r = unwrapRing(ring);
      for (const shift of [-360, 0, 360])
        for (let i = 0; i < r.length; ++i) {
          const a = r[i], b = r[(i + 1) % r.length];
          if (a[1] !== b[1]) edges.push([a[0] + shift, a[1], b[0] + shift, b[1]]);
        }
    }
  return edges;
}

// Even-odd scanline fill at the pixel centres.
function fillLand(pixels, width, height, edges) {
  for (let row = 0; row < height; ++row) {
    const lat = 90 - ((row + 0.5) * 180) / height;
    const crossings = [];
    for (const [lon1, lat1, lon2, lat2] of edges)
      if ((lat1 > lat) !== (lat2 > lat)) crossings.push(lon1 + ((lat - lat1) / (lat2 - lat1)) * (lon2 - lon1));
    crossings.sort((a, b) => a - b);
    for (let i = 0; i + 1 < crossings.length; i += 2) {
      // Columns whose centre lies in [from, to).
      const first = Math.max(0, Math.ceil(((crossings[i] + 180) * width) / 360 - 0.5));
      const last = Math.min(width, Math.ceil(((crossings[i + 1] + 180) * width) / 360 - 0.5));
      for (let c = first; c < last; ++c) pixels[row * width + c] = LAND;
    }
  }
}

// One-pixel coastlines along the land boundaries, leaving out the pieces
// that only close Antarctica along the pole.
function drawCoasts(pixels, width, height) {
  const lines = mesh(land, land.objects.land).coordinates;
  const plot = (x, y) => {
    const c = Math.floor(x), r = Math.floor(y);
    if (c >= 0 && c < width && r >= 0 && r < height) pixels[r * width + c] = COAST;
  };
  for (const line of lines) {
    const points = unwrapRing(line).slice(0, line.length);
    for (let i = 0; i + 1 < points.length; ++i) {
      const [lon1, lat1] = points[i], [lon2, lat2] = points[i + 1];
      if (lat1 < -89.9 && lat2 < -89.9) continue;
      for (const shift of [-360, 0, 360]) {
        const x1 = ((lon1 + shift + 180) * width) / 360, y1 = ((90 - lat1) * height) / 180;
        const x2 = ((lon2 + shift + 180) * width) / 360, y2 = ((90 - lat2) * height) / 180;
        if (Math.max(x1, x2) < 0 || Math.min(x1, x2) >= width) continue;
        const steps = Math.max(1, Math.ceil(2 * Math.max(Math.abs(x2 - x1), Math.abs(y2 - y1))));
        for (let s = 0; s <= steps; ++s) plot(x1 + ((x2 - x1) * s) / steps, y1 + ((y2 - y1) * s) / steps);
      }
    }
  }
}

// --- bitmap file --------------------------------------------------------------

function bmp8(pixels, width, height) {
  const rowLength = Math.ceil(width / 4) * 4;
  const offset = 14 + 40 + 4 * 256;
  const size = offset + rowLength * height;
  const b = Buffer.alloc(size);
  b.write("BM", 0, "latin1");
  b.writeUInt32LE(size, 2);
  b.writeUInt32LE(offset, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22);  // positive: bottom row first
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(8, 28);
  b.writeUInt32LE(0, 30);
  b.writeUInt32LE(rowLength * height, 34);
  b.writeInt32LE(2835, 38);
  b.writeInt32LE(2835, 42);
  b.writeUInt32LE(256, 46);
  palette.forEach(([r, g, bl], i) => {
    b[54 + 4 * i] = bl;
    b[55 + 4 * i] = g;
    b[56 + 4 * i] = r;
  });
  for (let row = 0; row < height; ++row) {
    const at = offset + (height - 1 - row) * rowLength;
    for (let c = 0; c < width; ++c) b[at + c] = pixels[row * width + c];
  }
  return b;
}

const edges = landEdges();
for (const width of [400, 1000]) {
  const height = width / 2;
  const pixels = new Uint8Array(width * height).fill(SEA);
  fillLand(pixels, width, height, edges);
  drawCoasts(pixels, width, height);
  const file = path.join(outputFolder, `map${width}.bmp`);
  fs.writeFileSync(file, bmp8(pixels, width, height));
  console.log(`wrote ${file}`);
}

// --- vector land file ---------------------------------------------------------

const hundredths = (degrees) => Math.round(degrees * 100);

// Consecutive points that fall on the same hundredth are written once. The
// whole outline is first moved by whole turns so that the middle of its
// longitudes lies within ±180°.
function quantized(points) {
  const lons = points.map((p) => p[0]);
  const middle = (Math.min(...lons) + Math.max(...lons)) / 2;
  const shift = -360 * Math.round(middle / 360);
  const out = [];
  for (const [unshifted, lat] of points) {
    const lon = unshifted + shift;
    const q = [hundredths(lon), hundredths(lat)];
    const last = out[out.length - 1];
    if (!last || last[0] !== q[0] || last[1] !== q[1]) out.push(q);
  }
  return out;
}

function landRings() {
  const polygons = feature(land, land.objects.land).features.flatMap((f) =>
    f.geometry.type === "Polygon" ? [f.geometry.coordinates] : f.geometry.coordinates);
  const rings = [];
  for (const polygon of polygons)
    for (const ring of polygon) {
      // Slivers along a pole have no area.
      if (ring.every((p) => Math.abs(p[1]) > 89.99)) continue;
      const q = quantized(unwrapRing(ring));
      if (q.length >= 3) rings.push(q);
    }
  return rings;
}

// The coastlines, split where an edge only follows a cut of the data.
function coastlines() {
  const cut = (a, b) => (Math.abs(a[0]) === 180 && Math.abs(b[0]) === 180) || (a[1] < -89.9 && b[1] < -89.9);
  const lines = [];
  for (const line of mesh(land, land.objects.land).coordinates) {
    const points = unwrapRing(line).slice(0, line.length);
    let piece = [points[0]];
    for (let i = 1; i < points.length; ++i) {
      if (cut(line[i - 1], line[i])) {
        if (piece.length >= 2) lines.push(piece);
        piece = [];
      }
      piece.push(points[i]);
    }
    if (piece.length >= 2) lines.push(piece);
  }
  return lines.map(quantized).filter((q) => q.length >= 2);
}

function landFile(rings, lines) {
  const all = [...rings, ...lines];
  const pointCount = all.reduce((n, r) => n + r.length, 0);
  const b = Buffer.alloc(20 + 4 * all.length + 4 * pointCount);
  b.write("OBLAND", 0, "latin1");
  b.writeUInt16LE(1, 6);
  b.writeUInt32LE(rings.length, 8);
  b.writeUInt32LE(lines.length, 12);
  b.writeUInt32LE(pointCount, 16);
  let at = 20;
  for (const r of all) at = b.writeUInt32LE(r.length, at);
  for (const r of all)
    for (const [lon, lat] of r) {
      if (Math.abs(lat) > 9000 || Math.abs(lon) > 32767) throw new Error(`point ${lon}, ${lat} out of range`);
      at = b.writeInt16LE(lon, at);
      at = b.writeInt16LE(lat, at);
    }
  return b;
}

{
  const rings = landRings();
  const lines = coastlines();
  const file = path.join(outputFolder, "land.bin");
  fs.writeFileSync(file, landFile(rings, lines));
  console.log(`wrote ${file}: ${rings.length} rings, ${lines.length} coastlines`);
}
