// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// A small static server for the page, on the loopback interface only:
// the site's files with their types (WebAssembly's above all, which the
// browser compiles only when it is labelled so) and the page's security
// policy as a header. Nothing but GET and HEAD, nothing that lies outside
// the site once every link is followed, whole files only, and only to
// requests addressed to 127.0.0.1 or localhost on its port.
//
// Usage: node scripts/serve-web.mjs SITE_DIR [PORT]    (0 or none: a free port)
// Imported, startServer(siteDir, {port, extraFiles}) serves the same way;
// extraFiles maps further URL paths to files (the tests' data).

import {constants} from 'node:fs';
import {open, realpath} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';
import {pipeline} from 'node:stream';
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

// Failures of a file that mean it is not there to be served.
const absentFileCodes = new Set(['ENOENT', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG', 'EACCES', 'EPERM', 'ENXIO']);

function respond(response, status, headers, body) {
  response.writeHead(status, {'Content-Security-Policy': contentSecurityPolicy, ...headers});
  response.end(body);
}

function refuse(response, status, text) {
  respond(response, status, {'Content-Type': 'text/plain; charset=utf-8'}, `${text}\n`);
}

function nullIfAbsent(error) {
  if (absentFileCodes.has(error.code)) {
    return null;
  }
  throw error;
}

// The Host values that name this server. A page of another name that
// resolves here (DNS rebinding) is refused; browsers leave out port 80.
function servedHosts(port) {
  const names = ['127.0.0.1', 'localhost'];
  const hosts = names.map((name) => `${name}:${port}`);
  return new Set(port === 80 ? [...hosts, ...names] : hosts);
}

// The status that refuses a request's Host, or 0. HTTP/1.0 may send none:
// a browser always does, so such a client gets no more than a named one.
function hostRefusal(request, hosts) {
  const values = request.headersDistinct.host ?? [];
  if (values.length === 0) {
    return request.httpVersion === '1.0' ? 0 : 400;
  }
  if (values.length > 1) {
    return 400;
  }
  return hosts.has(values[0].toLowerCase()) ? 0 : 421;
}

// The path of a request target in origin form ("/path?query"), or null.
// Any other form, "//" (an authority) among them, names no file here.
function targetPath(target) {
  if (!target.startsWith('/') || target.startsWith('//')) {
    return null;
  }
  return target.split(/[?#]/, 1)[0];
}

// The file a URL path names inside the site as written, or null.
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

// The real path of the site's file a URL path names, or null where it is
// missing or a link leads out of the site.
async function siteFile(site, urlPath) {
  const file = fileFor(site.root, urlPath);
  const real = file && await realpath(file).catch(nullIfAbsent);
  return real?.startsWith(site.realPrefix) ? real : null;
}

// The file opened with its size, or null if it is no regular file. Opened
// without waiting, so that a named pipe cannot hold the server up.
async function openRegularFile(path) {
  const handle = await open(path, constants.O_RDONLY | constants.O_NONBLOCK).catch(nullIfAbsent);
  if (!handle) {
    return null;
  }
  try {
    const info = await handle.stat();
    if (info.isFile()) {
      return {handle, size: info.size};
    }
  } catch (error) {
    await handle.close();
    throw error;
  }
  await handle.close();
  return null;
}

async function serve(site, request, response) {
  const hostStatus = hostRefusal(request, site.hosts);
  if (hostStatus) {
    refuse(response, hostStatus, 'Not served under this name');
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    respond(response, 405, {Allow: 'GET, HEAD'}, '');
    return;
  }
  const urlPath = targetPath(request.url);
  if (urlPath === null) {
    refuse(response, 400, 'Bad request');
    return;
  }
  const path = Object.hasOwn(site.extraFiles, urlPath) ? site.extraFiles[urlPath] : await siteFile(site, urlPath);
  const file = path && await openRegularFile(path);
  if (!file) {
    refuse(response, 404, 'Not found');
    return;
  }
  const headers = {
    'Content-Type': types[extname(path)] ?? 'application/octet-stream',
    'Content-Length': file.size,
    'Accept-Ranges': 'none',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  if (request.method === 'HEAD') {
    await file.handle.close();
    respond(response, 200, headers, '');
    return;
  }
  response.writeHead(200, {'Content-Security-Policy': contentSecurityPolicy, ...headers});
  // A read that fails, or a client that goes, ends this answer only:
  // pipeline closes the file and the connection.
  pipeline(file.handle.createReadStream(), response, () => {});
}

// A request that fails in any way gets 500, or loses its connection if
// its answer has begun; the server goes on.
function answerFailure(response, error) {
  console.error(`callcost: a request failed: ${error.message}`);
  if (response.headersSent) {
    response.destroy();
  } else {
    refuse(response, 500, 'Server error');
  }
}

export async function startServer(siteDir, {port = 0, extraFiles = {}} = {}) {
  const root = resolve(siteDir);
  const realRoot = await realpath(root);
  const site = {root, realPrefix: realRoot.endsWith(sep) ? realRoot : realRoot + sep, extraFiles, hosts: new Set()};
  const server = createServer((request, response) => {
    serve(site, request, response).catch((error) => answerFailure(response, error));
  });
  await new Promise((resolveStart, rejectStart) => {
    server.once('error', rejectStart);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', rejectStart);
      site.hosts = servedHosts(server.address().port);
      resolveStart();
    });
  });
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [siteDir, port = '0'] = process.argv.slice(2);
  if (!siteDir || !/^\d+$/.test(port)) {
    console.error('Usage: node scripts/serve-web.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  try {
    const {url} = await startServer(siteDir, {port: Number(port)});
    console.log(`callcost is served at ${url} (Ctrl+C stops it)`);
  } catch (error) {
    console.error(`callcost: cannot serve ${siteDir}: ${error.message}`);
    process.exit(1);
  }
}
