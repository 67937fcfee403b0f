// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Photographs the page as the README shows it: in headless Chromium in a
// Russian setting, a call typed and the button pressed with the keyboard.
//
// Usage: node scripts/screenshot-web.mjs OUTPUT.png

import {Browser} from '../tests/web/browser.mjs';

const [output] = process.argv.slice(2);
if (!output) {
  console.error('Usage: node scripts/screenshot-web.mjs OUTPUT.png');
  process.exit(2);
}
const browser = await Browser.start();
try {
  const {page} = await browser.open({locale: 'ru-RU'});
  await page.setViewport({width: 225, height: 160, deviceScaleFactor: 1});
  await page.evaluate(() => document.fonts.ready);
  await page.keyboard.type('12,5');
  await page.keyboard.press('Tab');
  await page.keyboard.type('6');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.getElementById('Label3').textContent !== '');
  await page.screenshot({path: output});
  console.log(output);
} finally {
  await browser.stop();
}
