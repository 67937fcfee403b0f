// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Texts of hundreds of millions of characters, as the page's button
// passes its fields to the calculation: each answer has the same bytes as
// the x87 build's (build/release, or CALLCOST_HOST_BUILD); afterwards the
// module's allocator holds no more than before, give or take its small
// standing buffers, and a fresh module with the memory of one that has
// answered only short texts takes its place. (The texts go in straight, not through the fields:
// Chromium lays out a field of ten million characters for seconds, of
// hundreds of millions for many minutes.)

import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {createHash} from 'node:crypto';
import {access} from 'node:fs/promises';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {Browser, hostBuildDir, pageProblems} from './browser.mjs';

const million = 1000000;
// The standing buffers of input and answer the module keeps between clicks.
const standingRoom = 2 * 64 * 1024;

// A text as a start, a run of one character and an end.
const text = (unit, count, {start = '', end = ''} = {}) => ({start, unit, count, end});

const cases = [
  {
    name: 'a duration of 300 M characters that is not a number',
    duration: text('x', 300 * million), day: text('1', 1), failed: true,
  },
  {
    name: 'a duration of 300 M characters that is one',
    duration: text(' ', 300 * million - 1, {end: '5'}), day: text('1', 1), failed: false,
  },
  {
    name: 'a duration of 150 M two-byte characters, its answer split inside one',
    duration: text('я', 150 * million), day: text('1', 1), failed: true,
  },
  {
    name: 'two fields of 400 M characters each, the day not a number',
    duration: text(' ', 400 * million - 1, {end: '5'}), day: text('x', 400 * million), failed: true,
  },
  {
    name: 'a duration of surrogate pairs, measured in pieces that end inside one',
    duration: text('\u{1f4de}', 1000000, {start: 'x'}), day: text('1', 1), failed: true,
  },
];

const textBytes = ({start, unit, count, end}) =>
  Buffer.concat([Buffer.from(start), Buffer.alloc(count * Buffer.byteLength(unit), unit), Buffer.from(end)]);

// The x87 build's answer to the case's line: its size and SHA-256, its
// newline included.
function hostAnswer(cli, {duration, day}) {
  return new Promise((done, fail) => {
    const child = spawn(cli, ['--batch', '--separator', '.'], {stdio: ['pipe', 'pipe', 'inherit']});
    const hash = createHash('sha256');
    let bytes = 0;
    child.stdout.on('data', (chunk) => {
      hash.update(chunk);
      bytes += chunk.length;
    });
    child.on('error', fail);
    child.on('close', (status) => (status === 0 ? done({bytes, sha256: hash.digest('hex')})
                                                : fail(new Error(`${cli} ended with ${status}`))));
    child.stdin.write(textBytes(duration));
    child.stdin.write('\t');
    child.stdin.write(textBytes(day));
    child.stdin.end('\n');
  });
}

// In the page: the click on the case's texts, its answer's size and
// SHA-256 with a newline after it, and what the module holds.
async function clickInPage({duration, day}, expectedBytes) {
  const {calculation} = await import('./callcost.js');
  const calc = await calculation;
  const held = () => calc.module._callcost_bytes_held() >>> 0;
  const make = ({start, unit, count, end}) => start + unit.repeat(count) + end;
  const memory = () => calc.module.HEAPU8.length;
  calc.click('10', '6', '.');  // the standing buffers, as after any click
  const [heldBefore, memoryBefore] = [held(), memory()];
  const {failed, texts} = calc.click(make(duration), make(day), '.');
  const [heldAfter, memoryGrown] = [held(), memory()];
  await calc.renewal;
  const encoder = new TextEncoder();
  const bytes = new Uint8Array(expectedBytes);
  let written = 0;
  let whole = true;
  for (const piece of [...texts, '\n']) {
    const result = encoder.encodeInto(piece, bytes.subarray(written));
    written += result.written;
    whole &&= result.read === piece.length;
  }
  const digest = await crypto.subtle.digest('SHA-256', bytes.subarray(0, written));
  const sha256 = Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
  return {
    failed, answer: {bytes: whole ? written : 'more', sha256}, heldBefore, heldAfter,
    memoryBefore, memoryGrown, memoryAfter: memory(), start: texts[0].slice(0, 40), end: texts.at(-1).slice(-40),
  };
}

let browser;
let cli;

before(async () => {
  cli = join(hostBuildDir, 'cli/callcost-cli');
  await access(cli).catch(() => {
    throw new Error(`${cli} is missing: build the preset release first`);
  });
  browser = await Browser.start();
});

after(async () => {
  await browser?.stop();
});

for (const testCase of cases) {
  test(`${testCase.name}: the x87 build's answer, and the room given back`, async (t) => {
    const expected = await hostAnswer(cli, testCase);
    const opened = await browser.open();
    try {
      const result = await opened.page.evaluate(clickInPage, testCase, expected.bytes);
      t.diagnostic(`module memory ${result.memoryBefore} bytes before, ${result.memoryGrown} grown, ` +
                   `${result.memoryAfter} after; allocator held ${result.heldBefore} before, ${result.heldAfter} after`);
      assert.equal(result.failed, testCase.failed, `answered "${result.start}…${result.end}"`);
      assert.deepEqual(result.answer, expected, `answered "${result.start}…${result.end}"`);
      assert.ok(result.heldAfter <= result.heldBefore + standingRoom,
                `the module holds ${result.heldAfter} bytes after the click, ${result.heldBefore} before`);
      assert.ok(result.memoryAfter <= result.memoryBefore,
                `the module's memory is ${result.memoryAfter} bytes after the click, ${result.memoryBefore} before`);
      assert.deepEqual(await pageProblems(opened), []);
    } finally {
      await opened.context.close();
    }
  });
}
