// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page in headless Chromium on loopback, its frames not held to the
// display's rate: the window's first paint (first-contentful-paint) on a
// first and a repeat visit, against the same page with an empty script and
// a blank page with one script; a click made as soon as the window shows,
// to the frame that paints its answer; the bytes of a first visit, the
// worker's included; and a click's time inside the page.
//
// Usage: node bench/time_web.mjs    (RUNS rounds, default 20, each loading
// every kind of page in a rotating order; CLICKS=200000)

import assert from 'node:assert/strict';
import {mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {Browser, siteDir} from '../tests/web/browser.mjs';

const runs = Number(process.env.RUNS ?? 20);
const clicks = Number(process.env.CLICKS ?? 200000);
// Each end's share of the loads left out of a trimmed mean.
const trimmed = 0.2;
const answerDeadline = 5000;

// The same page with an empty script: its HTML, style sheets and font,
// without the script and what it preloads.
const pageHtml = await readFile(join(siteDir, 'index.html'), 'utf8');
const emptyScriptHtml = pageHtml
  .replace(/<link rel="modulepreload"[^>]*>\n/g, '')
  .replace(/<link rel="preload" href="callcost_web\.wasm"[^>]*>\n/, '')
  .replace(/(<script type="module" )src="callcost\.js"/, '$1src="bench-empty.js"');
assert.ok(!/modulepreload|callcost\.js|\.wasm/.test(emptyScriptHtml), 'the page\'s script left in the empty-script page');

const work = await mkdtemp(join(tmpdir(), 'callcost-bench-web-'));
const served = {
  '/bench-empty.html': emptyScriptHtml,
  '/bench-blank.html': '<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title>' +
    '<script type="module" src="bench-empty.js"></script></head><body>blank</body></html>\n',
  '/bench-empty.js': '\n',
};
const extraFiles = {};
for (const [path, text] of Object.entries(served)) {
  extraFiles[path] = join(work, path.slice(1));
  await writeFile(extraFiles[path], text);
}
const browser = await Browser.start({extraFiles, args: ['--disable-frame-rate-limit', '--disable-gpu-vsync']});

const kinds = {page: '', empty: 'bench-empty.html', blank: 'bench-blank.html'};

// In the page before its own scripts: the first contentful paint's time,
// and on the page a click at the moment that paint is reported, the
// fields filled as a user would have, timed to the end of the frame that
// shows the result line or the error box.
function watchFirstPaint(clickAtPaint) {
  const firstPaint = new Promise((done) => {
    new PerformanceObserver((list, observer) => {
      const entry = list.getEntriesByName('first-contentful-paint')[0];
      if (entry) {
        observer.disconnect();
        done(entry.startTime);
      }
    }).observe({type: 'paint', buffered: true});
  });
  window.benchFirstPaint = firstPaint;
  if (!clickAtPaint) {
    return;
  }
  // When the button gets its click handler: a click before that is lost.
  const addEventListener = EventTarget.prototype.addEventListener;
  EventTarget.prototype.addEventListener = function (type, ...rest) {
    if (type === 'click' && this instanceof Element && this.id === 'Button1') {
      window.benchClickable ??= performance.now();
    }
    return addEventListener.call(this, type, ...rest);
  };
  const afterNextFrame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
  const click = () => {
    const label = document.getElementById('Label3');
    const box = document.getElementById('ErrorBox');
    const answered = new Promise((done) => {
      const watcher = new MutationObserver(() => {
        watcher.disconnect();
        done();
      });
      watcher.observe(label, {subtree: true, childList: true, characterData: true});
      watcher.observe(box, {attributeFilter: ['open']});
    }).then(afterNextFrame);
    document.getElementById('Edit1').value = window.benchDuration;
    document.getElementById('Edit2').value = '3';
    const clickedAt = performance.now();
    document.getElementById('Button1').click();
    return answered.then(() => ({
      clickedAt, shownAt: performance.now(), clickable: window.benchClickable, line: label.textContent, box: box.open,
    }));
  };
  // Right after the first frame that draws the button.
  window.benchEarlyClick = new Promise((done) => {
    const onFrame = () => {
      if (document.getElementById('Button1')) {
        setTimeout(() => done(click()), 0);
      } else {
        requestAnimationFrame(onFrame);
      }
    };
    requestAnimationFrame(onFrame);
  });
}

// One load of a kind of page in the context, in the locale: its first
// paint, and for the page the early click's answer and the answer the
// same click gets once the page is ready.
async function load(context, kind, locale) {
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Emulation.setLocaleOverride', {locale});
  await page.evaluateOnNewDocument((duration) => {
    window.benchDuration = duration;
  }, locale === 'ru-RU' ? '12,5' : '12.5');
  await page.evaluateOnNewDocument(watchFirstPaint, kind === 'page');
  await page.goto(browser.url + kinds[kind], {waitUntil: 'load'});
  const firstPaint = await page.evaluate(() => window.benchFirstPaint);
  let early = null;
  if (kind === 'page') {
    early = await page.evaluate((deadline) => Promise.race([
      window.benchEarlyClick,
      new Promise((done) => setTimeout(() => done(null), deadline)),
    ]), answerDeadline);
    await page.waitForFunction(() => performance.getEntriesByName('callcost-ready').length > 0);
    // The same press once the page is ready.
    const settled = await page.evaluate(async () => {
      const label = document.getElementById('Label3');
      const box = document.getElementById('ErrorBox');
      document.getElementById('ErrorBoxOk').click();
      label.replaceChildren();
      document.getElementById('Button1').click();
      while (label.textContent === '' && !box.open) {
        await new Promise((done) => setTimeout(done, 1));
      }
      return {line: label.textContent, box: box.open};
    });
    if (early) {
      early.right = !early.box && !settled.box && early.line === settled.line;
    }
  }
  await page.close();
  return {firstPaint, early};
}

// A first visit: a context of its own. A repeat visit: a new tab in a
// context that has loaded the page before and whose worker, for the page,
// holds its files.
async function visit(kind, repeat, locale) {
  const context = await browser.chromium.createBrowserContext();
  try {
    if (repeat) {
      const page = await context.newPage();
      await page.goto(browser.url + kinds[kind], {waitUntil: 'load'});
      if (kind === 'page') {
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
        });
      }
      await page.close();
    }
    return await load(context, kind, locale);
  } finally {
    await context.close();
  }
}

// The bytes the server sends on a first visit until the worker holds every
// file.
async function firstVisitBytes() {
  const sent = [];
  const count = (request, response) => response.on('finish', () => {
    const path = request.url.endsWith('/') ? `${request.url}index.html` : request.url;
    sent.push({path, bytes: response.statusCode === 200 ? statSync(join(siteDir, path)).size : 0});
  });
  browser.server.on('request', count);
  const context = await browser.chromium.createBrowserContext();
  const page = await context.newPage();
  await page.goto(browser.url, {waitUntil: 'load'});
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await context.close();
  browser.server.off('request', count);
  return sent;
}

function trimmedMean(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const cut = Math.floor(sorted.length * trimmed);
  const kept = sorted.slice(cut, sorted.length - cut);
  return kept.reduce((sum, value) => sum + value, 0) / kept.length;
}

async function clickInsideThePage() {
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
    const pressCount = Math.min(count, 20000);
    const pressStart = performance.now();
    for (let i = 0; i < pressCount; ++i) {
      [edit1.value, edit2.value] = texts[i & 3];
      button.click();
      await calculation;  // the handler sets the line once the calculation it awaits is at hand
    }
    const pressed = (performance.now() - pressStart) / pressCount;
    return {module, pressed};
  }, clicks);
  await context.close();
  return timing;
}

try {
  const order = Object.keys(kinds);
  const locales = ['en-US', 'ru-RU'];
  await visit('page', false, 'en-US');
  await visit('empty', false, 'en-US');
  const paints = {};
  const earlyClicks = [];
  for (const repeat of [false, true]) {
    for (let round = 0; round < runs; ++round) {
      const locale = locales[round % locales.length];
      for (let i = 0; i < order.length; ++i) {
        const kind = order[(round + i) % order.length];
        const {firstPaint, early} = await visit(kind, repeat, locale);
        (paints[`${kind} ${repeat}`] ??= []).push(firstPaint);
        if (kind === 'page') {
          earlyClicks.push({repeat, locale, firstPaint, early});
        }
      }
    }
  }
  const sent = await firstVisitBytes();
  const timing = await clickInsideThePage();

  const ms = (value) => `${value.toFixed(1).padStart(6)} ms`;
  const of = (kind, repeat) => trimmedMean(paints[`${kind} ${repeat}`]);
  console.log(`the window's first contentful paint from navigation, trimmed mean of ${runs} loads ` +
              `(${trimmed * 100} % off each end), first visit / repeat visit:`);
  for (const [kind, name] of [['page', 'the page'], ['empty', 'its empty-script page'], ['blank', 'a blank page']]) {
    console.log(`  ${name.padEnd(22)} ${ms(of(kind, false))}  ${ms(of(kind, true))}`);
  }
  for (const [kind, name, goal] of [['empty', 'the empty-script page', '   (goal: at most 1.3)'],
    ['blank', 'the blank page', '']]) {
    console.log(`  the page / ${name.padEnd(22)} ${(of('page', false) / of(kind, false)).toFixed(2)}      ` +
                `${(of('page', true) / of(kind, true)).toFixed(2)}${goal}`);
  }
  console.log('a click made right after the first frame that draws the button, the fields filled, to the end of the ' +
              'frame showing its answer, trimmed means:');
  for (const repeat of [false, true]) {
    const these = earlyClicks.filter((click) => click.repeat === repeat);
    const answered = these.filter(({early}) => early);
    const wrong = answered.filter(({early}) => !early.right);
    const waits = answered.map(({early}) => early.shownAt - early.clickedAt);
    const clickedAfter = answered.map(({firstPaint, early}) => early.clickedAt - firstPaint);
    const late = answered.filter(({early}) => !(early.clickable <= early.clickedAt));
    const painted = answered.map(({early}) => early.shownAt);
    console.log(`  ${repeat ? 'repeat' : 'first '}  click to answer ${ms(trimmedMean(waits))} (longest ` +
                `${ms(Math.max(...waits)).trim()}; goal: within 50 ms), clicked at ` +
                `${ms(trimmedMean(clickedAfter)).trim()} from the first paint's time; the answer painted at ` +
                `${ms(trimmedMean(painted)).trim()} ` +
                `= ${(trimmedMean(painted) / of('empty', repeat)).toFixed(2)} x the empty-script page's first paint; ` +
                `${these.length - answered.length} unanswered, ${wrong.length} not the settled answer, ` +
                `${late.length} clicked before the button took clicks`);
  }
  console.log('bytes the server sends on a first visit, until the worker holds every file:');
  for (const {path, bytes} of sent.sort((a, b) => b.bytes - a.bytes)) {
    console.log(`  ${String(bytes).padStart(8)}  ${path}`);
  }
  console.log(`  ${String(sent.reduce((sum, {bytes}) => sum + bytes, 0)).padStart(8)}  in all (goal: under 150 KB)`);
  console.log(`a click inside the page, mean of ${clicks} (texts in and the line out through the module):`);
  console.log(`  ${(timing.module * 1000).toFixed(2)} µs   (goal: under 10 µs)`);
  console.log(`the button's whole click handler, mean of ${Math.min(clicks, 20000)}, the line set: ` +
              `${(timing.pressed * 1000).toFixed(2)} µs`);
} finally {
  await browser.stop();
  await rm(work, {recursive: true, force: true});
}
