// Serves the browser build (build-web/site) on this machine, gzip-compressed as a store's web
// host would. Run directly it prints the address and serves until stopped:
//   node scripts/web/serve.mjs [SITE_DIR] [--host 127.0.0.1] [--port 0]
// The tests and the benchmark start it in-process and may answer remote-config.json themselves.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

/**
 * Starts serving `root`. `remoteConfig()` (optional) gives the body of remote-config.json for each
 * request, or an object {status, headers, body}. Resolves to {url, port, bytesSent(), close()}.
 */
export async function startServer({ root, host = '127.0.0.1', port = 0, remoteConfig } = {}) {
  const base = resolve(root);
  let bytesSent = 0;
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    // Nothing outside the site folder is ever served.
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(404).end();
      return;
    }
    let status = 200;
    let headers = {};
    let body;
    try {
      if (path === '/remote-config.json' && remoteConfig) {
        const answer = remoteConfig();
        const reply = typeof answer === 'string' ? { body: answer } : answer;
        status = reply.status ?? 200;
        headers = reply.headers ?? {};
        body = Buffer.from(reply.body ?? '');
      } else {
        body = await readFile(file);
      }
    } catch {
      response.writeHead(404).end();
      return;
    }
    // A copy the browser already holds is confirmed, not sent again (the offline cache asks).
    const etag = '"' + createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"';
    if (status === 200 && request.headers['if-none-match'] === etag) {
      response.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' }).end();
      return;
    }
    const type = TYPES[extname(file)] || 'application/octet-stream';
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const sent = gzip ? gzipSync(body, { level: 9 }) : body;
    bytesSent += sent.length;
    response.writeHead(status, {
      'Content-Type': type,
      'Content-Length': sent.length,
      'Cache-Control': 'no-cache',
      ETag: etag,
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
      ...headers,
    });
    response.end(request.method === 'HEAD' ? undefined : sent);
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const actual = server.address().port;
  return {
    url: `http://${host}:${actual}/`,
    port: actual,
    bytesSent: () => bytesSent,
    close: () => new Promise((ok) => server.close(ok)),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
  };
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '0'));
  const root = args[0] || fileURLToPath(new URL('../../build-web/site', import.meta.url));
  const served = await startServer({ root, host, port });
  console.log(`Hoopfall is served at ${served.url} (port ${served.port}); Ctrl+C stops it.`);
}
