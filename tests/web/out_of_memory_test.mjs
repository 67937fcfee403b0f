// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page with a module of 16 MB of memory in place of its own
// (CALLCOST_SMALL_MEMORY_MODULE), which a few million characters run out:
// the click answers with the window's text for a failure to allocate,
// gives its room back, and the next click computes as before.

import assert from 'node:assert/strict';
import {join, resolve} from 'node:path';
import {test} from 'node:test';

import {browserForTheFile, siteDir} from './browser.mjs';

const moduleDir = process.env.CALLCOST_SMALL_MEMORY_MODULE ?? resolve(siteDir, '../tests/web/small-memory');
// The window's error box for std::bad_alloc, a failure to allocate.
const outOfMemory = 'std::bad_alloc.';
const million = 1000000;
// A text whose room and error text fit together.
const fitting = 2 * million;

const session = browserForTheFile({
    extraFiles: {
      '/callcost_web.js': join(moduleDir, 'callcost_web.js'),
      '/callcost_web.wasm': join(moduleDir, 'callcost_web.wasm'),
    },
  });

const cases = [
  ['a duration whose room fits and whose error text does not', 6 * million],
  ['a duration whose room does not fit', 16 * million],
];

for (const [name, count] of cases) {
  test(`${name}: the window's text for a failure to allocate, then a click computes`, async () => {
    session.opened = await session.browser.open();
    const result = await session.opened.page.evaluate(async (count, fitting) => {
      const {calculation} = await import('./callcost.js');
      const calc = await calculation;
      const held = () => calc.module._callcost_bytes_held() >>> 0;
      const answers = [calc.click('10', '6', '.')];
      const heldBefore = held();
      answers.push(calc.click('x'.repeat(count), '1', '.'));
      const heldAfter = held();
      answers.push(calc.click('x'.repeat(fitting), '1', '.'), calc.click('10', '6', '.'));
      return {
        answers: answers.map(({failed, texts}) => ({failed, start: texts[0].slice(0, 20), length: texts.join('').length})),
        heldBefore, heldAfter,
      };
    }, count, fitting);
    const line = 'К оплате 1.2руб.';
    const computed = {failed: false, start: line, length: line.length};
    assert.deepEqual(result.answers, [
      computed,
      {failed: true, start: outOfMemory, length: outOfMemory.length},
      {failed: true, start: "'xxxxxxxxxxxxxxxxxxx", length: fitting + "'' is not a valid floating point value.".length},
      computed,
    ]);
    assert.ok(result.heldAfter <= result.heldBefore,
              `the module holds ${result.heldAfter} bytes after the failure, ${result.heldBefore} before`);
  });
}

test("the button on a field too long for the module's memory shows the window's text in the error box", async () => {
  session.opened = await session.browser.open();
  const {page} = session.opened;
  await page.$eval('#Edit1', (field, count) => {
    field.value = 'x'.repeat(count);
  }, 6 * million);
  await page.focus('#Edit2');
  await page.keyboard.type('1');
  await page.click('#Button1');
  await page.waitForFunction(() => document.getElementById('ErrorBox').open);
  assert.equal(await page.$eval('#ErrorBoxText', (box) => box.textContent), outOfMemory);
  await page.keyboard.press('Enter');
  await page.$eval('#Edit1', (field) => {
    field.value = '10';
  });
  await page.click('#Edit2', {clickCount: 3});
  await page.keyboard.type('6');
  await page.click('#Button1');
  assert.equal(await page.$eval('#Label3', (label) => label.textContent), 'К оплате 1.2руб.');
});
