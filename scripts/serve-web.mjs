// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// A small static server for the page, on the loopback interface only:
// the site's files with their types (WebAssembly's above all, which the
// browser compiles only when it is labelled so) and the page's security
// policy as a header. Nothing but GET and HEAD, nothing outside the site.
//
// Usage: node scripts/serve-web.mjs SITE_DIR [PORT]    (0 or none: a free port)
// Imported, startServer(siteDir, {port, extraFiles}) serves the same way;
// extraFiles maps further URL paths to files (the tests' data).

import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

export const contentSecurityPolicy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'";

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

function respond(response, status, headers, body) {
  response.writeHead(status, {'Content-Security-Policy': contentSecurityPolicy, ...headers});
  response.end(body);
}

// The file a URL path names inside the site, or null.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.includes('\0')) {
    return null;
  }
  if (path.endsWith('/')) {
    path += 'index.html';
  }
  const file = resolve(join(root, path));
  return file.startsWith(root + sep) ? file : null;
}

export function startServer(siteDir, {port = 0, extraFiles = {}} = {}) {
  const root = resolve(siteDir);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      respond(response, 405, {Allow: 'GET, HEAD'}, '');
      return;
    }
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = Object.hasOwn(extraFiles, urlPath) ? extraFiles[urlPath] : fileFor(root, urlPath);
    const info = file ? await stat(file).catch(() => null) : null;
    if (!info || !info.isFile()) {
      respond(response, 404, {'Content-Type': 'text/plain; charset=utf-8'}, 'Not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    if (request.method === 'HEAD') {
      respond(response, 200, headers, '');
      return;
    }
    response.writeHead(200, {'Content-Security-Policy': contentSecurityPolicy, ...headers});
    createReadStream(file).on('error', () => response.destroy()).pipe(response);
  });
  return new Promise((resolveStart, rejectStart) => {
    server.once('error', rejectStart);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', rejectStart);
      resolveStart({server, url: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [siteDir, port = '0'] = process.argv.slice(2);
  if (!siteDir || !/^\d+$/.test(port)) {
    console.error('Usage: node scripts/serve-web.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const {url} = await startServer(siteDir, {port: Number(port)});
  console.log(`callcost is served at ${url} (Ctrl+C stops it)`);
}
