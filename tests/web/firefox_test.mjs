// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page in Debian's Firefox ESR, driven over WebDriver BiDi with real
// key presses: the keys along the tab order and on the button, the error
// box and its focus, and the decimal separator of the browser's language
// (Russian here: a comma), typed by the keypad's decimal key. The answers
// are the x87 build's. Firefox is kept off the network: every address
// but the loopback one goes to a proxy that is not there.

import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {access} from 'node:fs/promises';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {promisify} from 'node:util';

import puppeteer from 'puppeteer-core';

import {startServer} from '../../scripts/serve-web.mjs';
import {hostBuildDir, siteDir} from './browser.mjs';

const firefoxPath = process.env.CALLCOST_FIREFOX ?? '/usr/bin/firefox-esr';
const separator = ',';

let server;
let url;
let firefox;
let cli;

before(async () => {
  cli = join(hostBuildDir, 'cli/callcost-cli');
  await access(cli).catch(() => {
    throw new Error(`${cli} is missing: build the preset release first`);
  });
  ({server, url} = await startServer(siteDir));
  firefox = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath,
    headless: true,
    // Firefox takes its number formats from the system's locale.
    env: {...process.env, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8'},
    extraPrefsFirefox: {
      'intl.regional_prefs.use_os_locales': true,
      'intl.accept_languages': 'ru-RU',
      'network.proxy.type': 1,
      'network.proxy.http': '127.0.0.1',
      'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1',
      'network.proxy.ssl_port': 9,
      'network.proxy.no_proxies_on': '127.0.0.1',
    },
  });
});

after(async () => {
  await firefox?.close();
  server?.closeAllConnections();
  server?.close();
});

// The x87 build's result line, or its error box's text.
async function hostAnswer(duration, day) {
  const {stdout, stderr} = await promisify(execFile)(cli, ['--separator', separator, duration, day])
    .catch((failure) => failure);
  return (stdout || stderr).replace(/\n$/, '');
}

// A fresh page at the site, once it can answer a click; every error it
// logs is recorded.
async function open() {
  const page = await firefox.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(message.text());
    }
  });
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => performance.getEntriesByName('callcost-ready').length > 0);
  return {page, problems};
}

const activeId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const resultLine = (page) => page.$eval('#Label3', (label) => label.textContent);

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.keyboard.press(key);
  }
}

async function shiftTab(page, times) {
  await page.keyboard.down('Shift');
  await press(page, 'Tab', times);
  await page.keyboard.up('Shift');
}

test('the keys: the duration focused at load, Tab and Shift+Tab round the tab order, Enter and Space on the button compute', async () => {
  const {page, problems} = await open();
  assert.equal(await activeId(page), 'Edit1');
  const round = [];
  for (let i = 0; i < 3; ++i) {
    await press(page, 'Tab');
    round.push(await activeId(page));
  }
  assert.deepEqual(round, ['Edit2', 'Button1', 'Edit1']);
  await shiftTab(page, 1);
  assert.equal(await activeId(page), 'Button1');

  await shiftTab(page, 2);
  await page.keyboard.type('10');
  await press(page, 'Tab');
  await page.keyboard.type('6');
  await press(page, 'Tab');
  await press(page, 'Enter');
  await page.waitForFunction(() => document.getElementById('Label3').textContent !== '');
  assert.equal(await resultLine(page), await hostAnswer('10', '6'));
  await shiftTab(page, 2);
  await page.keyboard.type('3');
  await press(page, 'Tab', 2);
  await press(page, ' ');
  await page.waitForFunction((old) => document.getElementById('Label3').textContent !== old, {},
                             await hostAnswer('10', '6'));
  assert.equal(await resultLine(page), await hostAnswer('3', '6'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the separator of the browser\'s language: the keypad\'s decimal key types it, the field names it', async () => {
  const {page, problems} = await open();
  const hint = await page.$eval('#Edit1', (field) => document.getElementById(field.getAttribute('aria-describedby'))
    .textContent);
  assert.match(hint, /запятую, например 1,5$/);
  await page.keyboard.type('12');
  await press(page, 'NumpadDecimal');
  await page.keyboard.type('5');
  assert.equal(await page.$eval('#Edit1', (field) => field.value), '12,5');
  await press(page, 'Tab');
  await page.keyboard.type('3');
  await press(page, 'Tab');
  await press(page, 'Enter');
  await page.waitForFunction(() => document.getElementById('Label3').textContent !== '');
  assert.equal(await resultLine(page), await hostAnswer('12,5', '3'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the error box: its message with the focus on OK, Tab keeping it there, Enter closing it and the focus back on the button', async () => {
  const {page, problems} = await open();
  await page.keyboard.type('12.5');
  await press(page, 'Tab');
  await page.keyboard.type('3');
  await press(page, 'Tab');
  await press(page, ' ');
  await page.waitForFunction(() => document.getElementById('ErrorBox').open);
  assert.equal(await page.$eval('#ErrorBoxText', (text) => text.textContent), await hostAnswer('12.5', '3'));
  assert.equal(await activeId(page), 'ErrorBoxOk');
  await press(page, 'Tab');
  assert.equal(await activeId(page), 'ErrorBoxOk');
  await press(page, 'Enter');
  assert.equal(await page.$eval('#ErrorBox', (box) => box.open), false);
  assert.equal(await activeId(page), 'Button1');
  assert.equal(await resultLine(page), '');
  assert.deepEqual(problems, []);
  await page.close();
});
