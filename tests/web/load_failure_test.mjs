// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page whose calculation cannot be had: its module refused by the
// network, or scripts turned off. A message stands in the window's place,
// nothing is left unanswered, and a press made while the module loads is
// answered once it is there, also one made as the window first shows.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserForTheFile, pageProblems} from './browser.mjs';

const session = browserForTheFile({problemsChecked: false});

// What the page shows: the window's visibility and every visible text
// outside it.
const shown = (page) => page.evaluate(() => ({
  window: document.getElementById('Form1').checkVisibility(),
  messages: [...document.body.querySelectorAll('p, div')]
    .filter((element) => !element.closest('#Form1, dialog') && element.checkVisibility() && element.textContent.trim())
    .map((element) => element.textContent.trim()),
}));

// The module's request, decided by `decide`; every other goes on.
async function interceptModule(page, decide) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname === '/callcost_web.wasm') {
      decide(request);
    } else {
      request.continue();
    }
  });
}

test('a module the network refuses: a message in the window\'s place, a press made meanwhile left quiet', async () => {
  let refuse;
  const held = new Promise((done) => {
    refuse = done;
  });
  session.opened = await session.browser.open({
    ready: false, prepare: (page) => interceptModule(page, (request) => held.then(() => request.abort())),
  });
  const {page} = session.opened;
  await page.click('#Button1');
  await page.click('#Button1');
  refuse();
  await page.waitForFunction(() => !document.getElementById('Form1').checkVisibility(), {timeout: 10000});
  const {window, messages} = await shown(page);
  assert.equal(window, false);
  assert.equal(messages.length, 1, JSON.stringify(messages));
  assert.match(messages[0], /Обновите страницу/);
  const uncaught = (await pageProblems(session.opened)).filter((problem) => problem.startsWith('page error'));
  assert.deepEqual(uncaught, []);
});

test('a press made while the module loads waits for it and is answered', async () => {
  let release;
  const held = new Promise((done) => {
    release = done;
  });
  session.opened = await session.browser.open({
    ready: false, locale: 'ru-RU',
    prepare: (page) => interceptModule(page, (request) => held.then(() => request.continue())),
  });
  const {page} = session.opened;
  await page.type('#Edit1', '10');
  await page.type('#Edit2', '6');
  await page.click('#Button1');
  assert.equal(await page.$eval('#Label3', (label) => label.textContent), '');
  release();
  await page.waitForFunction(() => document.getElementById('Label3').textContent !== '', {timeout: 10000});
  assert.equal(await page.$eval('#Label3', (label) => label.textContent), 'К оплате 1,2руб.');
  assert.deepEqual(await pageProblems(session.opened), []);
});

// In the page before its scripts: right after the first frame that draws
// the button, the fields filled as a user would have and the button
// clicked; the answer, or null while none has come.
function clickAtFirstFrame(duration) {
  window.firstFrameAnswer = null;
  const click = () => {
    document.getElementById('Edit1').value = duration;
    document.getElementById('Edit2').value = '3';
    document.getElementById('Button1').click();
  };
  const onFrame = () => {
    if (document.getElementById('Button1')) {
      setTimeout(click, 0);
    } else {
      requestAnimationFrame(onFrame);
    }
  };
  requestAnimationFrame(onFrame);
}

test('a click the moment the window shows is answered, with the separator of the browser\'s language', async () => {
  for (const [locale, duration] of [['ru-RU', '12,5'], ['en-US', '12.5']]) {
    session.opened = await session.browser.open({
      ready: false, locale, prepare: (page) => page.evaluateOnNewDocument(clickAtFirstFrame, duration),
    });
    const {page} = session.opened;
    await page.waitForFunction(() => document.getElementById('Label3').textContent !== '' ||
                               document.getElementById('ErrorBox').open, {timeout: 10000});
    const early = await page.evaluate(() => [document.getElementById('ErrorBox').open,
      document.getElementById('Label3').textContent]);
    // The same press once the page is ready.
    await page.evaluate(() => {
      document.getElementById('ErrorBoxOk').click();
      document.getElementById('Label3').replaceChildren();
      document.getElementById('Button1').click();
    });
    await page.waitForFunction(() => document.getElementById('Label3').textContent !== '' ||
                               document.getElementById('ErrorBox').open, {timeout: 10000});
    const settled = await page.evaluate(() => [document.getElementById('ErrorBox').open,
      document.getElementById('Label3').textContent]);
    assert.deepEqual(early, [false, settled[1]], locale);
    assert.deepEqual(await pageProblems(session.opened), []);
    await session.opened.context.close();
    session.opened = null;
  }
});

test('with scripts off a message stands in the window\'s place', async () => {
  session.opened = await session.browser.open({ready: false, prepare: (page) => page.setJavaScriptEnabled(false)});
  const {window, messages} = await shown(session.opened.page);
  assert.equal(window, false);
  assert.equal(messages.length, 1, JSON.stringify(messages));
  assert.match(messages[0], /JavaScript/);
});
