// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page on a phone: Chromium's device emulation, 360 by 740 CSS pixels
// at three device pixels each, with touch. The form is laid out for
// fingers, its fields offer the keyboards the form description names, and
// nothing scrolls sideways, down to 320 pixels.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {browserForTheFile} from './browser.mjs';

const design = JSON.parse(readFileSync(process.env.CALLCOST_FORM_DESIGN, 'utf8'));
const phone = {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Below this a phone zooms into a field that takes the focus.
const smallestText = 16;
const smallestTarget = 44;

const session = browserForTheFile();

async function openPhone(viewport = phone) {
  session.opened = await session.browser.open({locale: 'ru-RU', prepare: (page) => page.setViewport(viewport)});
  return session.opened.page;
}

// Each control's box, its text's size and what keyboard it asks for.
const controls = (page) => page.$$eval('#Form1 > *', (elements) => elements.map((element) => {
  const rect = element.getBoundingClientRect();
  return {
    name: element.id, left: rect.left, right: rect.right, width: rect.width, height: rect.height,
    fontSize: parseFloat(getComputedStyle(element).fontSize), inputMode: element.inputMode ?? '',
  };
}));

const sideways = (page) => page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);

test('the fields ask for the keyboards the form description names', async () => {
  const page = await openPhone();
  const shown = Object.fromEntries((await controls(page)).filter(({name}) => name.startsWith('Edit'))
    .map(({name, inputMode}) => [name, inputMode]));
  const described = Object.fromEntries(design.controls.filter(({kind}) => kind === 'Edit')
    .map(({name, inputMode}) => [name, inputMode]));
  assert.deepEqual(shown, described);
  assert.deepEqual(shown, {Edit1: 'decimal', Edit2: 'numeric'});
});

test('text of 16 pixels or more, targets of 44 by 44 or more, the form the width of the screen', async () => {
  const page = await openPhone();
  for (const control of await controls(page)) {
    assert.ok(control.fontSize >= smallestText, `${control.name}'s text is ${control.fontSize} px`);
    if (!control.name.startsWith('Label')) {
      assert.ok(control.width >= smallestTarget && control.height >= smallestTarget,
                `${control.name} is ${control.width} by ${control.height}`);
      assert.ok(control.width >= phone.width * 0.8, `${control.name} is ${control.width} wide of ${phone.width}`);
    }
  }
});

for (const width of [360, 320]) {
  test(`at ${width} pixels nothing scrolls sideways: the form, a long result, the error box`, async () => {
    const page = await openPhone({...phone, width});
    assert.equal(await sideways(page), 0, 'the form');
    await page.tap('#Edit1');
    await page.keyboard.type('123456789012345678');
    await page.tap('#Edit2');
    await page.keyboard.type('1');
    await page.tap('#Button1');
    assert.match(await page.$eval('#Label3', (label) => label.textContent), /^К оплате /);
    assert.equal(await sideways(page), 0, 'a long result');
    await page.tap('#Edit1');
    await page.keyboard.type('x'.repeat(300));
    await page.tap('#Button1');
    assert.equal(await page.$eval('#ErrorBox', (box) => box.open), true);
    assert.equal(await sideways(page), 0, 'the error box');
    const box = await page.$eval('#ErrorBox', (element) => element.getBoundingClientRect().right);
    assert.ok(box <= width, `the box reaches ${box}`);
    await page.tap('#ErrorBoxOk');
    assert.equal(await page.$eval('#ErrorBox', (element) => element.open), false);
  });
}
