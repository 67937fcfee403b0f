// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// After one visit the page loads and computes with its server gone: its
// service worker keeps every file it needs.

import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {Browser, pageProblems} from './browser.mjs';

let browser;

before(async () => {
  browser = await Browser.start();
});

after(async () => {
  await browser?.stop();
});

test('loaded once, the page loads again and computes with the network off', async () => {
  const opened = await browser.open({locale: 'ru-RU'});
  const {page} = opened;
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
    }
  });
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return {names: names.length, files: (await cache.keys()).map((request) => new URL(request.url).pathname)};
  });
  assert.equal(cached.names, 1);
  const needed = ['/', '/index.html', '/callcost.js', '/calculation.js', '/callcost_web.js', '/callcost_web.wasm', '/callcost.css', '/tform1.css',
                  '/fonts/LiberationSans-Regular.woff2', '/fonts/LICENSE-LiberationSans.txt', '/manifest.webmanifest',
                  '/icons/callcost-256.png'];
  for (const file of needed) {
    assert.ok(cached.files.includes(file), `${file} is cached`);
  }

  await browser.stopServer();
  await page.setOfflineMode(true);
  const reloaded = await page.reload({waitUntil: 'load'});
  assert.ok(reloaded.fromServiceWorker(), 'the page came from the service worker');
  await page.waitForFunction(() => performance.getEntriesByName('callcost-ready').length > 0);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit1');
  await page.keyboard.type('10');
  await page.keyboard.press('Tab');
  await page.keyboard.type('6');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  assert.equal(await page.$eval('#Label3', (label) => label.textContent), 'К оплате 1,2руб.');
  assert.ok(await page.evaluate(() => document.fonts.check('11px "Callcost Sans"')));
  assert.deepEqual(await pageProblems(opened), []);
  await opened.context.close();
});

test('the manifest names the application and its icons', async () => {
  await browser.startServer(browser.extraFiles);
  const opened = await browser.open();
  const manifest = await opened.page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, 'Call Cost');
  const icons = await opened.page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const response = await fetch(icon.src);
    return `${icon.src} ${response.status} ${response.headers.get('Content-Type')}`;
  })), manifest.icons);
  assert.deepEqual(icons, manifest.icons.map((icon) => `${icon.src} 200 ${icon.type}`));
  assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'));
  assert.deepEqual(await pageProblems(opened), []);
  await opened.context.close();
});
