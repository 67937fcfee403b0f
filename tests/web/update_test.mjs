// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// A new version of the page behind a server that lets the browser keep
// its files for an hour, as static hosts do: a returning user's next load
// takes it, all of it, and no load shows files of two versions. Each
// version marks its page, scripts and style sheet, which the scenario
// reads after every load.

import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, afterEach, before, test} from 'node:test';

import {startServer} from '../../scripts/serve-web.mjs';
import {Browser, pageProblems, siteDir} from './browser.mjs';

const cacheControl = 'max-age=3600';

let browser;
let versions;
let port;

async function edit(file, change) {
  await writeFile(file, change(await readFile(file, 'utf8')));
}

// The site as version `name`: each file that a page loads marked with it,
// the worker's cache named after it and its files' digests those of the
// marked files.
async function makeVersion(name) {
  const dir = join(versions, name);
  await cp(siteDir, dir, {recursive: true});
  await edit(join(dir, 'index.html'),
             (text) => text.replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta name="callcost-version" content="${name}">`));
  await edit(join(dir, 'callcost.js'), (text) => `${text}document.documentElement.dataset.wiring = '${name}';\n`);
  await edit(join(dir, 'calculation.js'), (text) => `${text}document.documentElement.dataset.binding = '${name}';\n`);
  await edit(join(dir, 'callcost.css'), (text) => `${text}:root { --callcost-version: "${name}"; }\n`);
  const digest = async (file) => createHash('sha256').update(await readFile(join(dir, file))).digest('hex');
  const worker = join(dir, 'sw.js');
  let text = (await readFile(worker, 'utf8')).replace(/const cacheName = '([^']*)'/, `const cacheName = '$1-${name}'`);
  for (const [entry, url] of text.matchAll(/\['\.\/([^']*)', '[0-9a-f]+'\]/g)) {
    text = text.replace(entry, `['./${url}', '${await digest(url === '' ? 'index.html' : url)}']`);
  }
  await writeFile(worker, text);
  return dir;
}

async function serve(dir) {
  await browser.stopServer();
  const {server} = await startServer(dir, {port, cacheControl});
  browser.server = server;
}

// The versions the loaded page's files are of.
const versionsShown = (page) => page.evaluate(() => ({
  page: document.querySelector('meta[name=callcost-version]').content,
  wiring: document.documentElement.dataset.wiring,
  binding: document.documentElement.dataset.binding,
  style: getComputedStyle(document.documentElement).getPropertyValue('--callcost-version').trim().replaceAll('"', ''),
}));

const allOf = (name) => ({page: name, wiring: name, binding: name, style: name});

async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
    }
  });
}

// Waits, across the page's own reloads, until it shows one whole version
// other than `old`; every load seen on the way shows one version only.
async function untilNewVersion(page, old) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const shown = await versionsShown(page).catch(() => null);
    if (shown) {
      const names = new Set(Object.values(shown));
      assert.equal(names.size, 1, `a load of two versions: ${JSON.stringify(shown)}`);
      if (!names.has(old) && !names.has(undefined)) {
        return [...names][0];
      }
    }
    assert.ok(Date.now() < deadline, `still version ${old}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

before(async () => {
  browser = await Browser.start();
  port = new URL(browser.url).port;
  versions = await mkdtemp(join(tmpdir(), 'callcost-versions-'));
  await makeVersion('A');
  await makeVersion('B');
});

after(async () => {
  await browser?.stop();
  await rm(versions, {recursive: true, force: true});
});

let contexts = [];

afterEach(async () => {
  await Promise.all(contexts.map((context) => context.close()));
  contexts = [];
});

test('the next load after a new version takes all of it, behind a server that lets files be kept', async () => {
  await serve(join(versions, 'A'));
  const opened = await browser.open({locale: 'ru-RU'});
  contexts.push(opened.context);
  const {page} = opened;
  await controlled(page);
  assert.deepEqual(await versionsShown(page), allOf('A'));
  await browser.goto(page);
  assert.deepEqual(await versionsShown(page), allOf('A'), 'loaded again, the same version');

  await serve(join(versions, 'B'));
  await page.reload({waitUntil: 'load'});
  assert.equal(await untilNewVersion(page, 'A'), 'B');
  await browser.goto(page);
  assert.deepEqual(await versionsShown(page), allOf('B'));
  const caches = await page.evaluate(async () => (await caches.keys()).length);
  assert.equal(caches, 1, 'the old version\'s cache is dropped');
  await page.type('#Edit1', '10');
  await page.type('#Edit2', '6');
  await page.click('#Button1');
  assert.equal(await page.$eval('#Label3', (label) => label.textContent), 'К оплате 1,2руб.');
  assert.deepEqual(await pageProblems(opened), []);
});

test('with another page of the old version open, the user is told and takes the new one when asked', async () => {
  await serve(join(versions, 'A'));
  const first = await browser.open({locale: 'ru-RU'});
  contexts.push(first.context);
  await controlled(first.page);
  const second = await browser.open({locale: 'ru-RU', context: first.context});
  await second.page.type('#Edit1', '10');

  await serve(join(versions, 'B'));
  await first.page.bringToFront();
  await first.page.reload({waitUntil: 'load'});
  const notice = (page) => page.$eval('#UpdateNotice', (element) => element.checkVisibility());
  await first.page.waitForFunction(() => document.getElementById('UpdateNotice').checkVisibility(), {timeout: 30000, polling: 100});
  assert.deepEqual(await versionsShown(first.page), allOf('A'), 'no other page is changed under its user');
  await second.page.waitForFunction(() => document.getElementById('UpdateNotice').checkVisibility(), {timeout: 30000, polling: 100});
  await first.page.click('#UpdateNow');
  assert.equal(await untilNewVersion(first.page, 'A'), 'B');
  assert.equal(await notice(first.page), false);
  assert.deepEqual(await versionsShown(second.page), allOf('A'), 'the page in use keeps what it loaded');
  assert.equal(await second.page.$eval('#Edit1', (field) => field.value), '10');
  assert.deepEqual(await pageProblems(first), []);
});
