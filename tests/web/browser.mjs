// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page in Debian's Chromium, served by the project's own server on a
// free loopback port: a fresh profile for each run, every console error,
// page error, security policy violation and request to another origin
// recorded for the scenario to check.

import assert from 'node:assert/strict';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {after, afterEach, before} from 'node:test';

import puppeteer from 'puppeteer-core';

import {startServer} from '../../scripts/serve-web.mjs';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.CALLCOST_SITE ?? join(sourceDir, 'build/web/site');
export const hostBuildDir = process.env.CALLCOST_HOST_BUILD ?? join(sourceDir, 'build/release');
const chromium = process.env.CALLCOST_CHROMIUM ?? '/usr/bin/chromium';

// Records the page's violations of its security policy before any of its
// own scripts run.
function recordViolations() {
  window.callcostViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.callcostViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
  });
}

export class Browser {
  // `args` are further command-line switches of the browser.
  static async start({extraFiles = {}, args: extraArgs = []} = {}) {
    const browser = new Browser();
    await browser.startServer(extraFiles);
    browser.profile = await mkdtemp(join(tmpdir(), 'callcost-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...extraArgs,
    ];
    if (process.getuid?.() === 0) {
      args.push('--no-sandbox');  // Chromium refuses to run as root inside its sandbox
    }
    browser.chromium = await puppeteer.launch({
      executablePath: chromium, headless: true, args, userDataDir: browser.profile,
    });
    return browser;
  }

  async startServer(extraFiles) {
    this.extraFiles = extraFiles;
    const {server, url} = await startServer(siteDir, {extraFiles});
    this.server = server;
    this.url = url;
  }

  // Ends the server, as when the network goes away.
  async stopServer() {
    const closed = new Promise((done) => this.server.close(done));
    this.server.closeAllConnections();
    await closed;
  }

  // A new page in a context of its own, in the given locale, at the site;
  // `prepare` runs on the page before it loads. Unless `ready` is false,
  // waits until the page can answer a click.
  async open({locale = 'en-US', path = '', context = null, prepare = null, ready = true} = {}) {
    const ownContext = context ?? await this.chromium.createBrowserContext();
    const page = await ownContext.newPage();
    const problems = [];
    const origin = new URL(this.url).origin;
    page.on('console', (message) => {
      if (message.type() === 'error') {
        problems.push(`console error: ${message.text()}`);
      }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => {
      const url = new URL(request.url());
      if (url.origin !== origin && url.protocol !== 'data:') {
        problems.push(`request to another origin: ${request.url()}`);
      }
    });
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', {locale});
    await page.evaluateOnNewDocument(recordViolations);
    await prepare?.(page);
    if (ready) {
      await this.goto(page, path);
    } else {
      await page.goto(this.url + path, {waitUntil: 'load'});
    }
    return {page, context: ownContext, session, problems};
  }

  // Loads the page and waits until its calculation can answer a click.
  async goto(page, path = '') {
    await page.goto(this.url + path, {waitUntil: 'load'});
    await page.waitForFunction(() => performance.getEntriesByName('callcost-ready').length > 0);
  }

  async stop() {
    await this.chromium?.close();
    await this.stopServer().catch(() => {});
    if (this.profile) {
      await rm(this.profile, {recursive: true, force: true});
    }
  }
}

// Everything that went wrong on the page: what the listeners saw and the
// security policy violations the page recorded.
export async function pageProblems({page, problems}) {
  const violations = await page.evaluate(() => window.callcostViolations ?? []);
  return [...problems, ...violations.map((violation) => `security policy violation: ${violation}`)];
}

// One browser for the scenarios of a test file, started before the first
// and stopped after the last: `browser` is it, and `opened` the page a
// scenario opened, whose context is closed after the scenario, once its
// problems have been found to be none unless `problemsChecked` is false.
export function browserForTheFile({problemsChecked = true, ...startOptions} = {}) {
  const session = {browser: null, opened: null};
  before(async () => {
    session.browser = await Browser.start(startOptions);
  });
  after(async () => {
    await session.browser?.stop();
  });
  afterEach(async () => {
    const {opened} = session;
    session.opened = null;
    if (opened) {
      const problems = problemsChecked ? await pageProblems(opened) : [];
      await opened.context.close();
      assert.deepEqual(problems, [], 'errors or policy violations on the page');
    }
  });
  return session;
}
