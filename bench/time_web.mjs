// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page in headless Chromium on loopback: the time from navigation to
// the first click the page can answer, against a blank page that loads
// one script; the bytes a first visit transfers; and a click's time
// inside the page.
//
// Usage: node bench/time_web.mjs    (RUNS rounds, default 20; each loads both pages, in alternating order)

import {mkdtemp, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {Browser} from '../tests/web/browser.mjs';

const runs = Number(process.env.RUNS ?? 20);
const clicks = Number(process.env.CLICKS ?? 200000);

const work = await mkdtemp(join(tmpdir(), 'callcost-bench-web-'));
await writeFile(join(work, 'blank.html'),
                '<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title>' +
                '<script type="module" src="blank.js"></script></head><body></body></html>\n');
await writeFile(join(work, 'blank.js'), "performance.mark('callcost-ready');\n");
const browser = await Browser.start({
  extraFiles: {'/bench/blank.html': join(work, 'blank.html'), '/bench/blank.js': join(work, 'blank.js')},
});

// Navigation to the ready mark in a fresh context: a first visit, nothing
// cached. With the bytes of every response the page received.
async function load(path) {
  const context = await browser.chromium.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', {cacheDisabled: true});
  const urls = new Map();
  const bytes = new Map();
  session.on('Network.responseReceived', (event) => urls.set(event.requestId, event.response.url));
  session.on('Network.loadingFinished', (event) => bytes.set(event.requestId, event.encodedDataLength));
  await page.goto(browser.url + path, {waitUntil: 'load'});
  await page.waitForFunction(() => performance.getEntriesByName('callcost-ready').length > 0);
  const ready = await page.evaluate(() => performance.getEntriesByName('callcost-ready')[0].startTime);
  const transfers = [...bytes].map(([id, size]) => ({path: new URL(urls.get(id)).pathname, size}));
  await context.close();
  return {ready, transfers};
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

try {
  await load('');
  await load('bench/blank.html');
  const page = [];
  const blank = [];
  let transfers = [];
  for (let round = 0; round < runs; ++round) {
    const order = round % 2 ? ['blank', 'page'] : ['page', 'blank'];
    for (const which of order) {
      const result = await load(which === 'page' ? '' : 'bench/blank.html');
      (which === 'page' ? page : blank).push(result.ready);
      if (which === 'page') {
        transfers = result.transfers;
      }
    }
  }
  const counted = transfers.filter(({path}) => !path.startsWith('/fonts/') && !path.startsWith('/icons/'));
  const sum = (list) => list.reduce((total, {size}) => total + size, 0);

  const context = await browser.chromium.createBrowserContext();
  const tab = await context.newPage();
  await browser.goto(tab);
  const timing = await tab.evaluate(async (count) => {
    const {calculation} = await import('./callcost.js');
    const calc = await calculation;
    const texts = [['10', '6'], ['12,5', '3'], ['68,836950767749', '7'], ['1E-3', '1']];
    for (let i = 0; i < 10000; ++i) {
      calc.click(...texts[i & 3], ',');
    }
    const start = performance.now();
    for (let i = 0; i < count; ++i) {
      calc.click(...texts[i & 3], ',');
    }
    const module = (performance.now() - start) / count;

    const edit1 = document.getElementById('Edit1');
    const edit2 = document.getElementById('Edit2');
    const button = document.getElementById('Button1');
    const label = document.getElementById('Label3');
    const pressCount = Math.min(count, 20000);
    const pressStart = performance.now();
    for (let i = 0; i < pressCount; ++i) {
      [edit1.value, edit2.value] = texts[i & 3];
      button.click();
      await calculation;  // the handler sets the line once the calculation it awaits is at hand
    }
    const pressed = (performance.now() - pressStart) / pressCount;
    return {module, pressed, line: label.textContent};
  }, clicks);
  await context.close();

  const ms = (value) => value.toFixed(1);
  console.log(`load to the first possible click, median of ${runs} first visits:`);
  console.log(`  the page       ${ms(median(page))} ms`);
  console.log(`  a blank page   ${ms(median(blank))} ms (one script)`);
  console.log(`  ratio          ${(median(page) / median(blank)).toFixed(2)}   (goal: at most 2)`);
  console.log('bytes a first visit transfers, headers included, uncompressed:');
  for (const {path, size} of transfers.sort((a, b) => b.size - a.size)) {
    console.log(`  ${String(size).padStart(8)}  ${path}`);
  }
  console.log(`  ${String(sum(counted)).padStart(8)}  without the font and the icons (goal: under 100 KB = 102400)`);
  console.log(`  ${String(sum(transfers)).padStart(8)}  in all`);
  console.log(`a click inside the page, mean of ${clicks} (texts in and the line out through the module):`);
  console.log(`  ${(timing.module * 1000).toFixed(2)} µs   (goal: under 10 µs)`);
  console.log(`the button's whole click handler, mean of ${Math.min(clicks, 20000)}, the line set: ` +
              `${(timing.pressed * 1000).toFixed(2)} µs`);
} finally {
  await browser.stop();
  await rm(work, {recursive: true, force: true});
}
