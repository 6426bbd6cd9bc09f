// A small static file server for the browser tests: loopback only, a free port, the MIME types
// the page needs, gzip when the browser asks for it, a count of the bytes each path sent, and
// the ways real servers and networks differ: their caching headers, a Content-Security-Policy,
// a download cut halfway or damaged, a file refused, answered with an error status or with a
// type that is not its own, held back until the test lets it go, another release put in place.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

export const kMimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Types that compress; pictures are compressed already and are sent as they are.
const kCompressible = new Set(['.html', '.js', '.mjs', '.wasm', '.css', '.json', '.webmanifest', '.svg', '.txt', '.ico']);

// The file a URL path names under one of the roots, or null; never a file outside them.
async function Resolve(roots, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  for (const root of roots) {
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) return null;
    try {
      if ((await stat(file)).isFile()) return file;
    } catch {
      // not under this root; try the next one
    }
  }
  return null;
}

// A file's bytes and their gzip form, made once per version of the file, so that the time a
// response takes is the same on every request.
const kContents = new Map();
async function Content(file) {
  const { mtimeMs, size } = await stat(file);
  const known = kContents.get(file);
  if (known && known.mtimeMs === mtimeMs && known.size === size) return known;
  const raw = await readFile(file);
  let gz = null;
  const content = { mtimeMs, size, raw, gzip: () => (gz ??= gzipSync(raw, { level: 9 })) };
  kContents.set(file, content);
  return content;
}

// The caching headers of each style a server may have: `no-cache` (every use asks the server),
// `none` (no caching header at all), `last-modified` (the file's time moved a year back and
// nothing else, as python's http.server sends for files long unchanged: the browser then takes
// its copy for fresh for weeks; a conditional request of that date is answered with 304) and
// `max-age` (a year); and `no-store`, which lets the browser keep nothing in its HTTP cache.
export const kCachingStyles = ['no-cache', 'none', 'last-modified', 'max-age'];
const kYear = 365 * 24 * 3600 * 1000;
function CachingHeaders(style) {
  if (style === 'no-cache') return { 'Cache-Control': 'no-cache' };
  if (style === 'no-store') return { 'Cache-Control': 'no-store' };
  if (style === 'last-modified') return { 'Last-Modified': (mtimeMs) => new Date(mtimeMs - kYear).toUTCString() };
  if (style === 'max-age') return { 'Cache-Control': 'max-age=31536000' };
  if (style === 'none') return {};
  throw new Error(`unknown caching style ${style}`);
}

// What a fault does to a body: `cut` sends the headers of the whole and half the body, then
// drops the connection; `damaged` sends it whole with 64 bytes in the middle overwritten.
function Damaged(body) {
  const copy = Buffer.from(body);
  const middle = copy.length >> 1;
  copy.fill(0xff, middle, Math.min(copy.length, middle + 64));
  return copy;
}

// Serves the files of `roots` (looked up in order) at http://127.0.0.1:PORT/, with the caching
// headers of `options.Caching` (default `no-cache`), on `options.Port` (default 0: a free one),
// and `options.Csp` as the
// Content-Security-Policy of every response. `Sent` maps each path to the bytes of body sent for
// it; `ResetCounts` clears it. `SetDown(true)` makes it drop every connection, as a server that
// is gone, counting what was asked for. `SetFault(path, 'cut' | 'damaged' | 'refuse' |
// 'unavailable' | 'plain' | null)` spoils one path's downloads ('unavailable': HTTP 503;
// 'plain': sent as text/plain with nosniff, so that a browser refuses it as a script);
// `Hold(path)` keeps every answer for the path back until the function it gives is called;
// `SetRoots` puts other files (another release) in place.
export async function StartServer(roots, options = {}) {
  let absolute = roots.map((r) => normalize(r));
  const caching = CachingHeaders(options.Caching ?? 'no-cache');
  const sent = new Map();
  const refused = [];
  const faults = new Map();
  const held = new Map();
  let down = false;
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    await held.get(url.pathname)?.Promise;
    const fault = faults.get(url.pathname);
    if (down || fault === 'refuse') {
      refused.push(url.pathname);
      request.socket.destroy();
      return;
    }
    const file = request.method === 'GET' || request.method === 'HEAD' ? await Resolve(absolute, url.pathname) : null;
    if (fault === 'unavailable') {
      response.writeHead(503, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
      response.end('service unavailable');
      return;
    }
    if (file === null) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('not found');
      return;
    }
    const type = kMimeTypes[extname(file).toLowerCase()] ?? 'application/octet-stream';
    const content = await Content(file);
    const headers = { 'Content-Type': type, ...caching };
    if (fault === 'plain') Object.assign(headers, { 'Content-Type': kMimeTypes['.txt'], 'X-Content-Type-Options': 'nosniff' });
    if (headers['Last-Modified']) headers['Last-Modified'] = headers['Last-Modified'](content.mtimeMs);
    if (options.Csp) headers['Content-Security-Policy'] = options.Csp;
    if (headers['Last-Modified'] && request.headers['if-modified-since'] === headers['Last-Modified'] && !fault) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    let body = fault === 'damaged' ? Damaged(content.raw) : content.raw;
    if (kCompressible.has(extname(file).toLowerCase()) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = fault === 'damaged' ? gzipSync(body) : content.gzip();
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    if (fault === 'cut') {
      const half = body.subarray(0, body.length >> 1);
      sent.set(url.pathname, (sent.get(url.pathname) ?? 0) + half.length);
      response.write(half, () => request.socket.end());
      return;
    }
    sent.set(url.pathname, (sent.get(url.pathname) ?? 0) + body.length);
    response.end(body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.Port ?? 0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    Origin: `http://127.0.0.1:${port}`,
    Sent: sent,
    ResetCounts: () => {
      sent.clear();
      refused.length = 0;
    },
    SetDown: (d) => (down = d),
    SetFault: (path, fault) => (fault ? faults.set(path, fault) : faults.delete(path)),
    Hold: (path) => {
      const hold = {};
      hold.Promise = new Promise((r) => (hold.Release = r));
      held.set(path, hold);
      return () => {
        if (held.get(path) === hold) held.delete(path);
        hold.Release();
      };
    },
    SetRoots: (r) => (absolute = r.map((root) => normalize(root))),
    Refused: () => refused.length,
    RefusedPaths: () => new Set(refused),
    Close: () =>
      new Promise((resolve) => {
        for (const hold of held.values()) hold.Release();
        server.closeAllConnections?.();
        server.close(resolve);
      }),
  };
}
