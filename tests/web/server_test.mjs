// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page's server as users start it, spoken to over raw TCP so that every
// request line reaches it as sent: what it refuses, what it serves, and
// that no request ends it. It needs only node and a folder of files.

import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {mkdir, mkdtemp, rm, symlink, writeFile} from 'node:fs/promises';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {startServer} from '../../scripts/serve-web.mjs';

const serverScript = resolve(dirname(fileURLToPath(import.meta.url)), '../../scripts/serve-web.mjs');
const indexText = '<!doctype html><title>callcost</title>\n';
const helloText = 'hello from the site\n';
const secretText = 'outside the site\n';
// A request the server never answers fails its test instead of hanging it.
const hangDeadline = {timeout: 30_000};

let folder;
let site;
let server;

// The site: two files, a link to one of them, a named pipe no one writes
// to, and links out of it to a file and to a folder.
async function makeSite() {
  folder = await mkdtemp(join(tmpdir(), 'callcost-server-'));
  site = join(folder, 'site');
  const outside = join(folder, 'outside');
  await mkdir(site);
  await mkdir(outside);
  await writeFile(join(site, 'index.html'), indexText);
  await writeFile(join(site, 'hello.txt'), helloText);
  await writeFile(join(outside, 'secret.txt'), secretText);
  await symlink(join(site, 'hello.txt'), join(site, 'inner.txt'));
  await symlink(join(outside, 'secret.txt'), join(site, 'leak.txt'));
  await symlink(outside, join(site, 'out'));
  execFileSync('mkfifo', [join(site, 'pipe')]);
}

// node scripts/serve-web.mjs SITE 0, with the address it prints.
function startScript(siteDir) {
  const child = spawn(process.execPath, [serverScript, siteDir, '0'], {stdio: ['ignore', 'pipe', 'pipe']});
  const exited = new Promise((done) => child.once('exit', (code, signal) => done({code, signal})));
  let printed = '';
  let errors = '';
  child.stderr.setEncoding('utf8').on('data', (text) => {
    errors += text;
  });
  const url = new Promise((done, fail) => {
    child.stdout.setEncoding('utf8').on('data', (text) => {
      printed += text;
      const found = printed.match(/served at (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (found) {
        done(found[1]);
      }
    });
    exited.then(({code}) => fail(new Error(`the server ended (status ${code}) before serving: ${errors}`)));
  });
  return {child, exited, url, errors: () => errors};
}

// One request, written byte for byte; the whole answer the server gives
// before it closes the connection.
function rawRequest(port, text) {
  return new Promise((done, fail) => {
    const chunks = [];
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', (error) => (error.code === 'ECONNRESET' ? socket.destroy() : fail(error)));
    socket.on('close', () => done(parseAnswer(Buffer.concat(chunks).toString('latin1'))));
  });
}

function parseAnswer(answer) {
  const headEnd = answer.indexOf('\r\n\r\n');
  if (headEnd < 0) {
    return {status: null, headers: {}, body: '', answer};
  }
  const [statusLine, ...headerLines] = answer.slice(0, headEnd).split('\r\n');
  const headers = {};
  for (const line of headerLines) {
    const colon = line.indexOf(':');
    headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
  }
  return {status: Number(statusLine.split(' ')[1]), headers, body: answer.slice(headEnd + 4), answer};
}

function get(port, target, {host = `127.0.0.1:${port}`, version = '1.1', extra = ''} = {}) {
  const hostLine = host === null ? '' : `Host: ${host}\r\n`;
  return rawRequest(port, `GET ${target} HTTP/${version}\r\n${hostLine}Connection: close\r\n${extra}\r\n`);
}

before(makeSite);

after(async () => {
  await rm(folder, {recursive: true, force: true});
});

describe('the script as users start it', hangDeadline, () => {
  let port;

  before(async () => {
    server = startScript(site);
    port = Number(new URL(await server.url).port);
  });

  after(async () => {
    server.child.kill();
    await server.exited;
  });

  const stillServes = async () => {
    const answer = await get(port, '/');
    assert.equal(answer.status, 200, `the server still answers; it wrote: ${server.errors()}`);
    assert.equal(answer.body, indexText);
  };

  test('request targets that are no path of this site are refused and the server keeps serving', async () => {
    const targets = ['///', '//[', '//x%zz/', '//a:b@c:99999/', '//127.0.0.1/index.html', `http://127.0.0.1:${port}/`, '*'];
    for (const target of targets) {
      const answer = await get(port, target);
      assert.equal(answer.status, 400, `${target}: ${answer.answer}`);
      await stillServes();
    }
  });

  test('files of the site are served; links out of it are not', async () => {
    const cases = [
      {target: '/', status: 200, body: indexText},
      {target: '/hello.txt', status: 200, body: helloText},
      {target: '/inner.txt', status: 200, body: helloText},
      {target: '/hello.txt?v=2', status: 200, body: helloText},
      {target: '/leak.txt', status: 404},
      {target: '/out/secret.txt', status: 404},
      {target: '/out/', status: 404},
      {target: '/../outside/secret.txt', status: 404},
      {target: '/%2e%2e/outside/secret.txt', status: 404},
      {target: '/missing.txt', status: 404},
      {target: '/pipe', status: 404},
    ];
    for (const {target, status, body} of cases) {
      const answer = await get(port, target);
      assert.equal(answer.status, status, target);
      assert.ok(!answer.body.includes(secretText), `${target} shows nothing from outside the site`);
      if (body !== undefined) {
        assert.equal(answer.body, body, target);
        assert.equal(answer.headers['content-length'], String(Buffer.byteLength(body)), target);
      }
    }
  });

  test('only the names of this server are answered', async () => {
    const cases = [
      {host: `127.0.0.1:${port}`, status: 200},
      {host: `localhost:${port}`, status: 200},
      {host: `LocalHost:${port}`, status: 200},
      {host: `rebound.example:${port}`, status: 421},
      {host: 'rebound.example', status: 421},
      {host: `127.0.0.1:${port + 1}`, status: 421},
      {host: '127.0.0.1', status: 421},
      {host: `[::1]:${port}`, status: 421},
      {host: '', status: 421},
    ];
    for (const {host, status} of cases) {
      const answer = await get(port, '/hello.txt', {host});
      assert.equal(answer.status, status, `Host: ${host}`);
      assert.equal(answer.body.includes(helloText), status === 200, `Host: ${host}`);
    }
    const twice = await get(port, '/hello.txt', {extra: 'Host: rebound.example\r\n'});
    assert.equal(twice.status, 400, 'two Host headers');
  });

  test('without a Host, HTTP/1.0 is served and HTTP/1.1 refused', async () => {
    const old = await get(port, '/hello.txt', {host: null, version: '1.0'});
    assert.equal(old.status, 200);
    assert.equal(old.body, helloText);
    const current = await get(port, '/hello.txt', {host: null});
    assert.equal(current.status, 400);
  });

  test('a range is not served: the whole file comes, and the server says it serves no ranges', async () => {
    for (const range of ['bytes=0-3', 'bytes=5-', 'bytes=-4', 'bytes=99-100', 'bytes=x']) {
      const answer = await get(port, '/hello.txt', {extra: `Range: ${range}\r\n`});
      assert.equal(answer.status, 200, range);
      assert.equal(answer.headers['accept-ranges'], 'none', range);
      assert.equal(answer.body, helloText, range);
    }
  });

  test('the server is still running after all of that', async () => {
    await stillServes();
    const ended = await Promise.race([server.exited, new Promise((done) => setTimeout(done, 100, null))]);
    assert.equal(ended, null, `the server ended: ${server.errors()}`);
  });
});

describe('the server started from a test', hangDeadline, () => {
  let started;
  let port;

  before(async () => {
    // Reading a process's own memory at address 0 fails: a file that opens
    // and then fails while its answer is under way.
    started = await startServer(site, {extraFiles: {'/unreadable': '/proc/self/mem'}});
    port = started.server.address().port;
  });

  after(async () => {
    const closed = new Promise((done) => started.server.close(done));
    started.server.closeAllConnections();
    await closed;
  });

  test('a file that fails while it is sent ends only its own answer', async () => {
    const failed = await get(port, '/unreadable');
    assert.notEqual(failed.status, 200, failed.answer);
    const answer = await get(port, '/hello.txt');
    assert.equal(answer.status, 200);
    assert.equal(answer.body, helloText);
  });

  test('a site folder that is not there is reported at the start', async () => {
    await assert.rejects(startServer(join(folder, 'no-such-site')), {code: 'ENOENT'});
  });
});
