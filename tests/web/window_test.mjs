// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page behaves as the window does, driven with real key presses and
// mouse clicks in Chromium: layout, focus and the tab order, selection on
// entering a field, the button's keys, the result line, the error box,
// the decimal separator of the browser's language, the accessibility
// tree. The design it is held to is the form description's, from the
// JSON generated from it (CALLCOST_FORM_DESIGN). No scenario may log an
// error or violate the security policy.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {describe, test} from 'node:test';

import {contentSecurityPolicy} from '../../scripts/serve-web.mjs';
import {browserForTheFile} from './browser.mjs';

const design = JSON.parse(readFileSync(process.env.CALLCOST_FORM_DESIGN, 'utf8'));
const designed = (name) => design.controls.find((control) => control.name === name);
// The page's extent: up to the right and bottom edges of the furthest controls.
const extentOfControls = {
  width: Math.max(...design.controls.map(({bounds}) => bounds.left + bounds.width)),
  height: Math.max(...design.controls.map(({bounds}) => bounds.top + bounds.height)),
};
const tabRound = design.controls.filter((control) => control.tabOrder >= 0)
  .sort((one, other) => one.tabOrder - other.tabOrder).map((control) => control.name);
// The order a screen reader reads the controls in: each of the tab round
// after the captions naming it, then the rest (the result line).
const readingOrder = [
  ...tabRound.flatMap((name) => [...design.controls.filter(({buddy}) => buddy === name), designed(name)]),
  ...design.controls.filter(({name, buddy}) => !tabRound.includes(name) && !tabRound.includes(buddy)),
];
// 8 points at 96 pixels per inch.
const fontPixels = Math.round(design.fontPointSize * 96 / 72);

const session = browserForTheFile();

async function open(options) {
  session.opened = await session.browser.open(options);
  return session.opened.page;
}

const activeId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const value = (page, id) => page.$eval(`#${id}`, (field) => field.value);
const resultLine = (page) => page.$eval('#Label3', (label) => label.textContent);
const selection = (page, id) =>
  page.$eval(`#${id}`, (field) => [field.selectionStart, field.selectionEnd]);
const errorBoxOpen = (page) => page.$eval('#ErrorBox', (box) => box.open);

async function typeCall(page, duration, day) {
  await page.focus('#Edit1');
  await page.keyboard.type(duration);
  await page.focus('#Edit2');
  await page.keyboard.type(day);
}

// The next frame painted.
const painted = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));

// A generous deadline for what would otherwise hang the scenario.
function withinDeadline(promise, what, milliseconds = 5000) {
  let timer;
  const deadline = new Promise((done, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: not within ${milliseconds} ms`)), milliseconds);
  });
  return Promise.race([promise, deadline]).finally(() => clearTimeout(timer));
}

async function box(page, id) {
  const rect = await page.$eval(`#${id}`, (element) => {
    const r = element.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return rect;
}

function assertNear(actual, expected, what) {
  for (const key of Object.keys(expected)) {
    assert.ok(Math.abs(actual[key] - expected[key]) <= 1,
              `${what} ${key}: ${actual[key]}, designed ${expected[key]}`);
  }
}

describe('layout', () => {
  test('the controls stand at their designed places and sizes, the texts as designed', async () => {
    const page = await open();
    for (const {name, bounds} of design.controls) {
      assertNear(await box(page, name), bounds, name);
    }
    assert.equal(await page.title(), design.caption);
    const shown = await page.$$eval(`#${design.name} > *`, (elements) => elements.map((element) => ({
      name: element.id,
      className: element.className,
      text: element.localName === 'input' ? element.value : element.textContent,
    })));
    assert.deepEqual(shown, readingOrder.map(({name, className, text}) => ({name, className, text})));
    assert.ok(await page.evaluate((size) => document.fonts.check(`${size}px "Callcost Sans"`), fontPixels));
    const family = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts].filter((font) => font.status === 'loaded').map((font) => font.family);
    });
    assert.deepEqual(family.map((name) => name.replaceAll('"', '')), ['Callcost Sans']);
  });

  test('the page scrolls only when it is smaller than the controls need', async () => {
    const page = await open();
    const extent = () => page.evaluate(() => ({
      width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
    }));
    const larger = {width: extentOfControls.width + 10, height: extentOfControls.height + 10};
    await page.setViewport(larger);
    assert.deepEqual(await extent(), larger);
    await page.setViewport({width: 100, height: 100});
    assert.deepEqual(await extent(), extentOfControls);
  });

  test('the captions end left of the fields', async () => {
    const page = await open();
    for (const {name, buddy} of design.controls.filter((control) => control.buddy)) {
      const textRight = await page.$eval(`#${name}`, (label) => {
        const range = document.createRange();
        range.selectNodeContents(label);
        return range.getBoundingClientRect().right;
      });
      assert.ok(textRight <= designed(buddy).bounds.left, `${name} ends at ${textRight}`);
    }
  });

  test('the result line takes the width of its text, growing and shrinking right of its left edge', async () => {
    const page = await open({locale: 'ru-RU'});
    await typeCall(page, '123456789', '1');
    await page.click('#Button1');
    const wide = await box(page, 'Label3');
    const textWidth = await page.$eval('#Label3', (label) => {
      const range = document.createRange();
      range.selectNodeContents(label);
      return range.getBoundingClientRect().width;
    });
    assert.equal(wide.left, designed('Label3').bounds.left);
    assert.ok(Math.abs(wide.width - textWidth) <= 1, `${wide.width} wide for a text ${textWidth} wide`);
    await page.click('#Edit1', {clickCount: 3});
    await page.keyboard.type('1');
    await page.click('#Button1');
    const narrow = await box(page, 'Label3');
    assert.equal(narrow.left, designed('Label3').bounds.left);
    assert.ok(narrow.width < wide.width);
  });
});

describe('focus and keys', () => {
  test('the focus is in the first of the tab order at load, Tab and Shift+Tab go round it', async () => {
    const page = await open();
    const round = (at) => tabRound[(at % tabRound.length + tabRound.length) % tabRound.length];
    assert.equal(await activeId(page), round(0));
    const forward = [];
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      forward.push(await activeId(page));
    }
    assert.deepEqual(forward, [1, 2, 3, 4].map(round));
    const backward = [];
    await page.keyboard.down('Shift');
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      backward.push(await activeId(page));
    }
    await page.keyboard.up('Shift');
    assert.deepEqual(backward, [3, 2, 1, 0].map(round));
  });

  test('a field entered by the keyboard has its text selected, one entered by a click does not', async () => {
    const page = await open();
    await page.keyboard.type('12');
    await page.keyboard.press('Tab');
    await page.keyboard.type('345');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await selection(page, 'Edit1'), [0, 2]);
    await page.keyboard.press('Tab');
    assert.deepEqual(await selection(page, 'Edit2'), [0, 3]);
    await page.click('#Edit1');
    assert.equal(await activeId(page), 'Edit1');
    const [start, end] = await selection(page, 'Edit1');
    assert.equal(start, end, 'a click selects nothing');
    await page.click('#Button1');
    await page.click('#Edit2');
    const [start2, end2] = await selection(page, 'Edit2');
    assert.equal(start2, end2, 'a click from the button selects nothing');
  });

  test('the arrow keys on the button move along the round, in a field they move the caret', async () => {
    const page = await open();
    await page.keyboard.type('123');
    const moves = [['ArrowRight', 'Edit1'], ['ArrowDown', 'Edit1'], ['ArrowLeft', 'Edit2'], ['ArrowUp', 'Edit2']];
    for (const [key, expected] of moves) {
      await page.focus('#Button1');
      await page.keyboard.press(key);
      assert.equal(await activeId(page), expected, key);
    }
    await page.focus('#Button1');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await selection(page, 'Edit1'), [0, 3], 'entered by an arrow key, the text is selected');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await activeId(page), 'Edit1');
    assert.deepEqual(await selection(page, 'Edit1'), [0, 0]);
  });

  test('Return in a field computes nothing and submits nothing', async () => {
    const page = await open();
    await typeCall(page, '10', '6');
    const url = page.url();
    for (const id of ['Edit1', 'Edit2']) {
      await page.focus(`#${id}`);
      await page.keyboard.press('Enter');
    }
    assert.equal(await resultLine(page), '');
    assert.equal(await errorBoxOpen(page), false);
    assert.equal(page.url(), url);
    assert.equal(await value(page, 'Edit1'), '10');
  });

  const presses = [
    ['Return', async (page) => page.keyboard.press('Enter')],
    ['Space', async (page) => page.keyboard.press('Space')],
    ['a click', async (page) => page.click('#Button1')],
  ];
  for (const [name, press] of presses) {
    test(`${name} on the button computes`, async () => {
      const page = await open({locale: 'ru-RU'});
      await typeCall(page, '10', '6');
      await page.focus('#Button1');
      await press(page);
      assert.equal(await resultLine(page), 'К оплате 1,2руб.');
    });
  }

  const notPresses = [
    ['Shift+Return', ['Shift', 'Enter']], ['Ctrl+Return', ['Control', 'Enter']], ['Alt+Return', ['Alt', 'Enter']],
    ['Escape', ['Escape']],
  ];
  for (const [name, keys] of notPresses) {
    test(`${name} on the button computes nothing`, async () => {
      const page = await open({locale: 'ru-RU'});
      await typeCall(page, '10', '6');
      await page.focus('#Button1');
      for (const key of keys) {
        await page.keyboard.down(key);
      }
      for (const key of [...keys].reverse()) {
        await page.keyboard.up(key);
      }
      assert.equal(await resultLine(page), '');
    });
  }
});

describe('result line', () => {
  test('10 minutes on day 6 cost 1,2 with a comma; it can be selected and copied', async () => {
    const page = await open({locale: 'ru-RU'});
    await session.opened.context.overridePermissions(session.browser.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await typeCall(page, '10', '6');
    await page.click('#Button1');
    assert.equal(await resultLine(page), 'К оплате 1,2руб.');
    await page.click('#Label3', {clickCount: 3});
    assert.equal(await page.evaluate(() => window.getSelection().toString().trim()), 'К оплате 1,2руб.');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    assert.equal((await page.evaluate(() => navigator.clipboard.readText())).trim(), 'К оплате 1,2руб.');
  });

  test('each computing press sets the result line once, the same result included; a failure leaves it', async () => {
    const page = await open({locale: 'ru-RU'});
    await page.evaluate(() => {
      window.resultChanges = [];
      new MutationObserver((records) => window.resultChanges.push(...records.map((record) => ({
        added: [...record.addedNodes].map((node) => node.textContent),
        attribute: record.attributeName,
      })))).observe(document.getElementById('Label3'),
                    {childList: true, characterData: true, subtree: true, attributes: true});
    });
    // The line's changes since the last look, the live state's and the
    // press's mark (the blank that ends the line) that leave it as it was
    // left out.
    const changes = () => page.evaluate(() => {
      const label = document.getElementById('Label3');
      const seen = window.resultChanges.splice(0)
        .filter((change) => change.attribute !== 'aria-live' && change.attribute !== 'data-press');
      return {seen, live: label.getAttribute('aria-live'), press: label.dataset.press};
    });
    const setOnce = (line, press) => ({seen: [{added: [line], attribute: null}], live: 'polite', press});
    await typeCall(page, '10', '6');
    await page.click('#Button1');
    assert.deepEqual(await changes(), setOnce('К оплате 1,2руб.', 'odd'));
    await page.click('#Button1');
    assert.deepEqual(await changes(), setOnce('К оплате 1,2руб.', 'even'), 'the same result again, the other blank');
    await page.click('#Edit2', {clickCount: 3});
    await page.keyboard.type('x');
    await page.click('#Button1');
    assert.deepEqual(await changes(), {seen: [], live: 'off', press: 'even'}, 'a failure, the box open');
    await page.keyboard.press('Escape');
    assert.deepEqual(await changes(), {seen: [], live: 'off', press: 'even'}, 'the old result is not read again');
    assert.equal(await resultLine(page), 'К оплате 1,2руб.', 'a failure keeps the old result');
    await page.click('#Edit2', {clickCount: 3});
    await page.keyboard.type('1');
    await page.click('#Button1');
    assert.deepEqual(await changes(), setOnce('К оплате 1,5руб.', 'odd'));
    // The two blanks: whitespace of no width, the line's end for a screen
    // reader, which is so told of a change at every press.
    const blanks = await page.evaluate(async () => {
      const label = document.getElementById('Label3');
      const seen = [];
      for (const press of ['odd', 'even']) {
        label.dataset.press = press;
        const after = getComputedStyle(label, '::after');
        seen.push({content: after.content, width: label.getBoundingClientRect().width});
      }
      return seen;
    });
    assert.deepEqual(blanks.map(({content}) => content), ['"\u00a0"', '"\u2002"']);
    assert.equal(blanks[0].width, blanks[1].width, 'the blanks take no room');
  });

  test('a field of 100,000 characters is read whole', async () => {
    const page = await open({locale: 'ru-RU'});
    await session.opened.context.overridePermissions(session.browser.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const long = `${'0'.repeat(99999)}5`;
    await page.evaluate((text) => navigator.clipboard.writeText(text), long);
    await page.focus('#Edit1');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    assert.ok(await value(page, 'Edit1') === long, 'the whole text is in the field');
    await page.focus('#Edit2');
    await page.keyboard.type('1');
    await page.click('#Button1');
    assert.equal(await resultLine(page), 'К оплате 0,75руб.');
    await page.click('#Edit1');
    await page.keyboard.press('End');
    await page.keyboard.type('x');
    await page.click('#Button1');
    await withinDeadline(page.evaluate(painted), 'the box painted');
    const shown = await page.$eval('#ErrorBoxText', (text) => text.textContent);
    const [start, end] = [`'${long.slice(0, 10)}`, "5x' is not a valid floating point value."];
    assert.ok(shown.startsWith(start) && shown.endsWith(end) && shown.includes('\u2026') && shown.length < 2000,
              `the box shows ${shown.length} characters: ${shown.slice(0, 20)}…${shown.slice(-50)}`);
    assert.ok(await value(page, 'Edit1') === `${long}x`, 'the whole text stays in the field');
  });
});

describe('error box', () => {
  const failures = [
    ['', '', "'' is not a valid floating point value."],
    ['10', 'x', "'x' is not a valid integer value."],
    ['1e400', '1', 'Floating point overflow.'],
    ['<b>5</b>', '1', "'<b>5</b>' is not a valid floating point value."],
  ];
  for (const [duration, day, message] of failures) {
    test(`"${duration}" and "${day}" show the box: ${message}`, async () => {
      const page = await open();
      await typeCall(page, duration, day);
      await page.click('#Button1');
      assert.equal(await errorBoxOpen(page), true);
      const shown = await page.$eval('#ErrorBox', (errorBox) => ({
        caption: document.getElementById('ErrorBoxCaption').textContent,
        text: document.getElementById('ErrorBoxText').textContent,
        elements: [...document.querySelectorAll('#ErrorBoxText > span *')]
          .map((element) => [element.localName, element.innerHTML]),
        buttons: [...errorBox.querySelectorAll('button')].map((button) => button.textContent),
      }));
      // What the user typed stands as text in the one element that isolates it.
      const quoted = message.startsWith("'") ? [['bdi', message.slice(1, message.lastIndexOf("'"))
        .replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;')]] : [];
      assert.deepEqual(shown, {caption: 'callcost', text: message, elements: quoted, buttons: ['OK']});
      assert.equal(await activeId(page), 'ErrorBoxOk');
      assert.equal(await resultLine(page), '');
    });
  }

  test("a right-to-left override in the user's text turns only that text, not the message around it", async () => {
    const page = await open();
    await page.$eval('#Edit1', (field) => {
      field.value = 'abc\u202edef';
    });
    await typeCall(page, '', '1');
    await page.click('#Button1');
    const shown = await page.$eval('#ErrorBoxText', (text) => {
      const node = [...text.querySelectorAll('*'), text].flatMap((element) => [...element.childNodes])
        .filter((child) => child.nodeType === Node.TEXT_NODE);
      const rectOf = (word) => {
        const holder = node.find((child) => child.data.includes(word));
        const range = document.createRange();
        range.setStart(holder, holder.data.indexOf(word));
        range.setEnd(holder, holder.data.indexOf(word) + word.length);
        return range.getBoundingClientRect();
      };
      const message = text.firstElementChild;
      return {text: text.textContent, isolated: [...message.children].map((child) => [child.localName, child.textContent]),
              defRight: rectOf('def').right, valueLeft: rectOf('value.').left};
    });
    assert.equal(shown.text, "'abc\u202edef' is not a valid floating point value.");
    assert.deepEqual(shown.isolated, [['bdi', 'abc\u202edef']]);
    assert.ok(shown.defRight <= shown.valueLeft, `"def" ends at ${shown.defRight}, "value." starts at ${shown.valueLeft}`);
  });

  test('a message longer than the box is scrolled by the keys, the focus staying on OK', async () => {
    const page = await open();
    await page.$eval('#Edit1', (field) => {
      field.value = 'word '.repeat(200);
    });
    await typeCall(page, '', '1');
    await page.click('#Button1');
    // Fewer lines than the message has, as with a larger font.
    await page.$eval('#ErrorBoxText', (text) => {
      text.style.maxHeight = '26px';
    });
    const scrolled = () => page.$eval('#ErrorBoxText', (text) => ({
      top: text.scrollTop, bottom: text.scrollHeight - text.clientHeight,
    }));
    const {bottom} = await scrolled();
    assert.ok(bottom > 0, 'the message does not fit');
    await page.keyboard.press('ArrowDown');
    assert.ok((await scrolled()).top > 0, 'ArrowDown scrolls');
    await page.keyboard.press('End');
    assert.equal((await scrolled()).top, bottom, 'End goes to the end');
    await page.keyboard.press('PageUp');
    assert.ok((await scrolled()).top < bottom, 'PageUp goes back');
    await page.keyboard.press('Home');
    assert.equal((await scrolled()).top, 0, 'Home goes to the start');
    assert.equal(await activeId(page), 'ErrorBoxOk');
  });

  const closers = [
    ['Return', async (page) => page.keyboard.press('Enter')],
    ['Escape', async (page) => page.keyboard.press('Escape')],
    ['Space', async (page) => page.keyboard.press('Space')],
    ['a click on OK', async (page) => page.click('#ErrorBoxOk')],
  ];
  for (const [name, close] of closers) {
    test(`${name} closes the box and the focus goes back`, async () => {
      const page = await open();
      await typeCall(page, '12', 'x');
      await page.focus('#Button1');
      await page.keyboard.press('Enter');
      assert.equal(await errorBoxOpen(page), true);
      await close(page);
      assert.equal(await errorBoxOpen(page), false);
      assert.equal(await activeId(page), 'Button1');
      await page.keyboard.press('Tab');
      assert.equal(await activeId(page), 'Edit1', 'the window is usable as before');
    });
  }

  test('the focus goes back to a field with nothing selected anew', async () => {
    const page = await open();
    await typeCall(page, '12', 'x');
    await page.focus('#Edit1');
    await page.evaluate(() => document.getElementById('Edit1').setSelectionRange(1, 1));
    await page.evaluate(() => document.getElementById('Button1').click());
    await page.keyboard.press('Escape');
    assert.equal(await activeId(page), 'Edit1');
    assert.deepEqual(await selection(page, 'Edit1'), [1, 1]);
  });

  test('while the box is open nothing else takes input', async () => {
    const page = await open();
    await typeCall(page, '', '6');
    await page.click('#Button1');
    await page.click('#Edit1');
    await page.keyboard.type('99');
    await page.keyboard.press('Tab');
    assert.equal(await activeId(page), 'ErrorBoxOk');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await activeId(page), 'ErrorBoxOk');
    assert.equal(await value(page, 'Edit1'), '');
    await page.click('#Button1');
    assert.equal(await errorBoxOpen(page), true);
    assert.equal(await value(page, 'Edit2'), '6');
    await page.keyboard.press('Enter');
    assert.equal(await errorBoxOpen(page), false);
  });
});

describe('decimal separator', () => {
  const locales = [
    ['ru-RU', ',', '12,5', 'К оплате 1,5руб.'],
    ['en-US', '.', '12.5', 'К оплате 1.5руб.'],
    ['fa-IR', '\u066b', '12\u066b5', 'К оплате 1\u066b5руб.'],
    ['ps-AF', '.', '12.5', 'К оплате 1.5руб.'],
  ];
  for (const [locale, separator, typed, line] of locales) {
    test(`${locale}: "${separator}" typed and by the keypad's decimal key`, async () => {
      const page = await open({locale});
      await typeCall(page, typed, '6');
      await page.click('#Button1');
      assert.equal(await resultLine(page), line);
      await page.click('#Edit1', {clickCount: 3});
      await page.keyboard.type('12');
      await page.keyboard.press('NumpadDecimal');
      await page.keyboard.type('5');
      assert.equal(await value(page, 'Edit1'), typed);
      await page.click('#Button1');
      assert.equal(await resultLine(page), line);
    });
  }

  test("with Num Lock off the keypad's decimal key deletes", async () => {
    const page = await open({locale: 'ru-RU'});
    await page.keyboard.type('125');
    await page.keyboard.press('Home');
    for (const type of ['rawKeyDown', 'keyUp']) {
      await session.opened.session.send('Input.dispatchKeyEvent', {
        type, key: 'Delete', code: 'NumpadDecimal', windowsVirtualKeyCode: 46, location: 3,
      });
    }
    assert.equal(await value(page, 'Edit1'), '25');
  });

  test("another language's separator is not a number's", async () => {
    const page = await open({locale: 'en-US'});
    await typeCall(page, '12,5', '6');
    await page.click('#Button1');
    assert.equal(await page.$eval('#ErrorBoxText', (text) => text.textContent),
                 "'12,5' is not a valid floating point value.");
  });

  test('a setting that is not one usable character gives "."', async () => {
    const page = await open();
    const separators = await page.evaluate(async () => {
      const {calculation} = await import('./callcost.js');
      const calc = await calculation;
      return ['', ',', '\u066b', '..', '5', ' ', '-', 'e', '\t', '\u00a0'].map((s) => calc.separatorFromSetting(s));
    });
    assert.deepEqual(separators, ['.', ',', '\u066b', '.', '.', '.', '.', '.', '.', '\u00a0']);
  });
});

describe('accessibility tree', () => {
  async function tree(page) {
    const {nodes} = await session.opened.session.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored).map((node) => ({
      role: node.role?.value,
      name: node.name?.value ?? '',
      description: node.description?.value ?? '',
    }));
  }

  // What browse mode reads, in order: the texts, and each field and button
  // as its role and name (their own insides left out).
  async function readBack() {
    const {nodes} = await session.opened.session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const read = [];
    const walk = (node) => {
      const role = node.role?.value;
      if (!node.ignored && (role === 'textbox' || role === 'button')) {
        read.push(`${role}: ${node.name?.value}`);
        return;
      }
      if (!node.ignored && role === 'StaticText') {
        if (node.name?.value?.trim()) {
          read.push(node.name.value);  // a blank alone is not read
        }
        return;
      }
      for (const child of node.childIds ?? []) {
        walk(byId.get(child));
      }
    };
    walk(nodes.find((node) => !node.parentId));
    return read;
  }

  test('the fields are named by their captions, the button by its text, the result line is a polite live region read whole', async () => {
    const page = await open({locale: 'ru-RU'});
    await typeCall(page, '10', '6');
    await page.click('#Button1');
    const nodes = await tree(page);
    const find = (role, name) => nodes.find((node) => node.role === role && node.name === name);
    for (const {text} of design.controls.filter((control) => control.buddy)) {
      assert.ok(find('textbox', text), `a field named ${text}: ${JSON.stringify(nodes)}`);
    }
    assert.ok(find('button', designed('Button1').text));
    assert.ok(!nodes.find((node) => node.role === 'status'), 'a status is read back as its role only');
    const live = await page.$eval('#Label3', (label) => ['role', 'aria-live', 'aria-atomic']
      .map((name) => label.getAttribute(name)));
    assert.deepEqual(live, [null, 'polite', 'true']);
    assert.equal(await resultLine(page), 'К оплате 1,2руб.');
  });

  test('browse mode reads caption, field, caption, field, button, then the result as text', async () => {
    const page = await open({locale: 'ru-RU'});
    await typeCall(page, '10', '6');
    await page.click('#Button1');
    const captionOf = (name) => design.controls.find(({buddy}) => buddy === name).text;
    const readAs = ({name, kind, text, announced}) => {
      if (kind === 'Button') {
        return `button: ${text}`;
      }
      return kind === 'Edit' ? `textbox: ${captionOf(name)}` : announced ? 'К оплате 1,2руб.' : text;
    };
    const expected = readingOrder.map(readAs);
    assert.deepEqual(await readBack(), expected);
  });

  test('the error box is a dialog named by its title, its message an alert that comes after the box shows', async () => {
    const page = await open();
    // What the tree holds of the box and its alert at each change, from
    // before the click on.
    await page.evaluate(() => {
      window.boxStates = [];
      const text = document.getElementById('ErrorBoxText');
      const look = () => window.boxStates.push({
        open: document.getElementById('ErrorBox').open,
        told: [...text.querySelectorAll('[aria-hidden="true"]')].length === 0 ? text.textContent : '',
      });
      new MutationObserver(look).observe(document.getElementById('ErrorBox'),
                                         {subtree: true, childList: true, attributes: true});
    });
    await page.click('#Button1');
    await page.waitForFunction(() => window.boxStates.at(-1)?.told !== '');
    const message = "'' is not a valid floating point value.";
    const states = await page.evaluate(() => window.boxStates);
    assert.deepEqual(states.at(-1), {open: true, told: message});
    assert.ok(states.some(({open, told}) => open && told === ''), 'the message told only once the box is open');
    const nodes = await tree(page);
    const dialog = nodes.find((node) => node.role === 'dialog');
    assert.deepEqual(dialog, {role: 'dialog', name: 'callcost', description: ''}, 'the focus on OK does not read the message again');
    assert.ok(!nodes.find((node) => node.role === 'alertdialog'));
    assert.deepEqual(nodes.filter((node) => node.role === 'alert'), [{role: 'alert', name: '', description: ''}]);
    const live = await page.$eval('#ErrorBoxText', (text) => ['role', 'aria-live', 'aria-atomic', 'lang']
      .map((name) => text.getAttribute(name)));
    assert.deepEqual(live, ['alert', 'assertive', 'true', 'en']);
    assert.ok(!nodes.find((node) => node.role === 'textbox'), 'the window behind the box is inert');
  });
});

describe('security policy', () => {
  test('the policy comes as a header and in the page, and blocks inline scripts and other origins', async () => {
    const page = await open();
    const response = await page.reload({waitUntil: 'load'});
    const policy = contentSecurityPolicy;
    assert.match(policy, /^default-src 'self'; script-src 'self' 'wasm-unsafe-eval';/);
    assert.equal(response.headers()['content-security-policy'], policy);
    assert.equal(await page.$eval('meta[http-equiv=Content-Security-Policy]', (meta) => meta.content), policy);
    const blocked = await page.evaluate(async () => {
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true;';
      document.body.append(script);
      const fetched = await fetch('http://192.0.2.1/').then(() => 'fetched', () => 'refused');
      await new Promise((done) => setTimeout(done, 100));
      const violations = window.callcostViolations.splice(0);
      return {inlineRan: window.inlineRan === true, fetched, violations: [...new Set(violations.map((v) => v.split(' ')[0]))].sort()};
    });
    assert.deepEqual(blocked, {inlineRan: false, fetched: 'refused', violations: ['connect-src', 'script-src-elem']});
    session.opened.problems.length = 0;  // the refusals just provoked
  });

  test('the page keeps no cookie and nothing in storage', async () => {
    const page = await open({locale: 'ru-RU'});
    await typeCall(page, '10', '6');
    await page.click('#Button1');
    const kept = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
    }));
    assert.deepEqual(kept, {cookie: '', local: 0, session: 0, databases: 0});
  });
});
