// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page's calculation answers the generated lines inside the browser,
// bytes in and bytes out, with the same bytes as the x87 build on this
// machine (build/release, or CALLCOST_HOST_BUILD). The lines' fields come
// cut as the batch cuts them, from that build's batch_fields.

import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {createReadStream, createWriteStream} from 'node:fs';
import {access, mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {Browser, hostBuildDir, pageProblems} from './browser.mjs';

const lineCount = Number(process.env.CALLCOST_WEB_LINES ?? 1000000);

function run(program, args, {input = null, output}) {
  return new Promise((done, fail) => {
    const child = spawn(program, args, {stdio: [input ? 'pipe' : 'ignore', 'pipe', 'inherit']});
    if (input) {
      createReadStream(input).pipe(child.stdin);
    }
    child.stdout.pipe(createWriteStream(output));
    child.on('error', fail);
    child.on('close', (status) => (status === 0 ? done() : fail(new Error(`${program} ended with ${status}`))));
  });
}

let work;
let browser;

before(async () => {
  const generate = join(hostBuildDir, 'tests/support/generate_texts');
  const fields = join(hostBuildDir, 'tests/support/batch_fields');
  const cli = join(hostBuildDir, 'cli/callcost-cli');
  for (const program of [generate, fields, cli]) {
    await access(program).catch(() => {
      throw new Error(`${program} is missing: build the preset release with -DBUILD_TESTING=ON first`);
    });
  }
  work = await mkdtemp(join(tmpdir(), 'callcost-web-exact-'));
  await run(generate, [String(lineCount)], {output: join(work, 'lines')});
  await run(fields, [], {input: join(work, 'lines'), output: join(work, 'fields')});
  await run(cli, ['--batch', '--separator', '.'], {input: join(work, 'lines'), output: join(work, 'x87')});
  browser = await Browser.start({extraFiles: {'/test/fields': join(work, 'fields'), '/test/x87': join(work, 'x87')}});
});

after(async () => {
  await browser?.stop();
  if (work) {
    await rm(work, {recursive: true, force: true});
  }
});

test(`the page's module answers ${lineCount} generated lines with the x87 build's bytes`, async () => {
  const opened = await browser.open();
  const result = await opened.page.evaluate(async () => {
    const {calculation} = await import('./callcost.js');
    const calc = await calculation;
    const bytes = async (path) => new Uint8Array(await (await fetch(path)).arrayBuffer());
    const [fields, expected] = await Promise.all([bytes('test/fields'), bytes('test/x87')]);
    const newline = 10;
    const separator = new Uint8Array([0x2e]);
    const hex = (array) => Array.from(array.slice(0, 120), (byte) => byte.toString(16).padStart(2, '0')).join('');
    // The next LF-ended piece of `array` from `at`, and where the one after begins.
    const pieceAt = (array, at) => {
      const end = array.indexOf(newline, at);
      const stop = end < 0 ? array.length : end;
      return {bytes: array.subarray(at, stop), next: stop + 1};
    };
    let answered = 0;
    let at = 0;
    let expectedAt = 0;
    const differing = [];
    while (at < fields.length) {
      const duration = pieceAt(fields, at);
      const day = pieceAt(fields, duration.next);
      const answer = calc.clickBytes(duration.bytes, day.bytes, separator).bytes;
      const want = pieceAt(expected, expectedAt);
      if (answer.length !== want.bytes.length || answer.some((byte, i) => byte !== want.bytes[i])) {
        if (differing.length < 10) {
          differing.push({line: answered + 1, duration: hex(duration.bytes), day: hex(day.bytes), want: hex(want.bytes),
            got: hex(answer)});
        }
      }
      ++answered;
      at = day.next;
      expectedAt = want.next;
    }
    return {answered, expectedLeft: expected.length - Math.min(expectedAt, expected.length), differing};
  });
  assert.equal(result.answered, lineCount);
  assert.equal(result.expectedLeft, 0, 'the x87 build answered more lines');
  assert.deepEqual(result.differing, [], 'answers that differ from the x87 build (hex, first 120 bytes)');
  assert.deepEqual(await pageProblems(opened), []);
});
