// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// A first visit, the browser's cache on: everything the server sends
// until the page's worker holds every file, font and worker included. No
// file is sent twice; the worker keeps what the page already fetched.

import assert from 'node:assert/strict';
import {statSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {Browser, pageProblems, siteDir} from './browser.mjs';

// What a first visit may cost on a slow link.
const mostBytes = 150 * 1000;

let browser;

before(async () => {
  browser = await Browser.start();
});

after(async () => {
  await browser?.stop();
});

test(`a first visit transfers under ${mostBytes} bytes, each file once`, async (t) => {
  const sent = [];
  browser.server.on('request', (request, response) => {
    response.on('finish', () => {
      const file = join(siteDir, request.url.endsWith('/') ? `${request.url}index.html` : request.url);
      sent.push({path: request.url, bytes: response.statusCode === 200 ? statSync(file).size : 0});
    });
  });
  const opened = await browser.open({locale: 'ru-RU'});
  const {page} = opened;
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return (await (await caches.open(names[0])).keys()).length;
  });
  assert.ok(cached > 10, `the worker holds ${cached} files`);
  const total = sent.reduce((sum, {bytes}) => sum + bytes, 0);
  t.diagnostic(`${total} bytes: ${sent.map(({path, bytes}) => `${path} ${bytes}`).join(', ')}`);
  const paths = sent.map(({path}) => path);
  assert.deepEqual(paths.filter((path, i) => paths.indexOf(path) !== i), [], 'files sent twice');
  assert.ok(!paths.includes('/index.html'), 'the page sent again under its other name');
  assert.ok(total < mostBytes, `${total} bytes sent`);
  assert.deepEqual(await pageProblems(opened), []);
  await opened.context.close();
});
