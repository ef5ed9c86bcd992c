// A static web server for the site folder on 127.0.0.1, as any web server would serve it: the
// tests and the benchmark start one on a free port and can stop it to see the page offline.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// `compress`: gzip every answer, as a web server set up for it does (the benchmark's budget).
// `headers`: more headers on every answer (a host's security policy); `types`: content types that
// differ from the right ones, by extension (a host that sends .js as text/plain); `refuse`: paths
// answered 404, as a server without those files answers; `pages`: more pages ({ path, html }) the
// tests need beside the site.
// As a host set up by the README serves it: a content-named file (decybel.<hash>.js) may be kept
// for a year, every other file is asked again and answered "not modified" when it is the same.
export async function startServer(site, { compress = false, headers: extra = {}, types = {}, refuse = [], pages = [] } = {}) {
  const requests = [];  // { path, bytes sent }
  // Compressed once per file, as a server that keeps its files compressed sends them.
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const record = { path, bytes: 0 };
    requests.push(record);
    const relative = normalize(path.endsWith('/') ? `${path}index.html` : path).replace(/^[/\\]+/, '');
    const file = join(site, relative);
    const extraPage = pages.find((page) => page.path === path);
    if (extraPage) {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-cache' }).end(extraPage.html);
      return;
    }
    if (refuse.includes(path)) {
      response.writeHead(404).end();
      return;
    }
    if (relative.startsWith('..') || !file.startsWith(site + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      const etag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
      const headers = {
        'content-type': types[extname(file)] ?? TYPES[extname(file)] ?? 'application/octet-stream',
        'cache-control': /\.[0-9a-f]{12}\.\w+$/.test(file) ? 'max-age=31536000, immutable' : 'no-cache',
        etag,
        ...extra,
      };
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers).end();
        return;
      }
      if (compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        if (!compressed.has(file)) compressed.set(file, gzipSync(body, { level: 9 }));
        body = compressed.get(file);
        headers['content-encoding'] = 'gzip';
      }
      headers['content-length'] = body.length;
      record.bytes = body.length;
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
