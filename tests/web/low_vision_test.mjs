// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The page as a user who sees poorly sets it up: a larger font and wider
// text spacing, forced colours, a dark scheme; the duration's separator
// named to a screen reader; the installed app's colour and icons.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {browserForTheFile, siteDir} from './browser.mjs';

const design = JSON.parse(readFileSync(process.env.CALLCOST_FORM_DESIGN, 'utf8'));
const captions = design.controls.filter(({buddy}) => buddy);

const session = browserForTheFile();

async function open(options) {
  session.opened = await session.browser.open(options);
  return session.opened.page;
}

const painted = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// The user's own style sheet, as a browser's settings or a bookmarklet
// add it: rules the page's own cannot override.
async function addUserRules(page, rules) {
  await page.evaluate((all) => {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(all);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
  }, rules);
  await painted(page);
}

function luminance([red, green, blue]) {
  const linear = (channel) => {
    const c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

function contrast(one, other) {
  const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The pixels painted in an element's box, as [red, green, blue] each.
async function pixelsOf(page, selector) {
  const element = await page.$(selector);
  const png = await element.screenshot({encoding: 'base64'});
  const decoder = await session.opened.context.newPage();
  try {
    return await decoder.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const {data} = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const pixels = [];
      for (let i = 0; i < data.length; i += 4) {
        pixels.push([data[i], data[i + 1], data[i + 2]]);
      }
      return pixels;
    }, png);
  } finally {
    await decoder.close();
  }
}

// The contrast between the lightest and the darkest pixel of an element.
async function widestContrast(page, selector) {
  const pixels = await pixelsOf(page, selector);
  const byLuminance = pixels.map((pixel) => [luminance(pixel), pixel]).sort((a, b) => a[0] - b[0]);
  return contrast(byLuminance[0][1], byLuminance[byLuminance.length - 1][1]);
}

// The contrast of an element's text against the background painted
// behind it, each colour as it is painted.
async function textContrast(page, selector) {
  const [text, background] = await page.$eval(selector, (element) => {
    const canvas = new OffscreenCanvas(1, 1);
    const context = canvas.getContext('2d', {willReadFrequently: true});
    const painted = (colour) => {
      context.fillStyle = '#808080';
      context.fillRect(0, 0, 1, 1);
      for (const layer of colour) {
        context.fillStyle = layer;
        context.fillRect(0, 0, 1, 1);
      }
      return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
    };
    const backgrounds = [];
    for (let at = element; at; at = at.parentElement) {
      backgrounds.unshift(getComputedStyle(at).backgroundColor);
    }
    const behind = painted(backgrounds);
    return [painted([...backgrounds, getComputedStyle(element).color]), behind];
  });
  return contrast(text, background);
}

const emulate = (features) => session.opened.session.send('Emulation.setEmulatedMedia', {features});

async function openErrorBox(page) {
  await page.click('#Button1');
  await painted(page);
}

describe('captions', () => {
  const settings = [
    ['a minimum font size of 16 px', ':root { font-size: 16px !important; }'],
    ['the text spacing of WCAG 1.4.12',
     '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }'],
    ['both', ':root { font-size: 16px !important; } * { line-height: 1.5 !important; ' +
     'letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }'],
  ];
  for (const [name, rules] of settings) {
    test(`with ${name} the captions push the fields right, never under them`, async () => {
      const page = await open();
      await addUserRules(page, rules);
      const placed = await page.evaluate((names) => names.map(([caption, field]) => {
        const range = document.createRange();
        range.selectNodeContents(document.getElementById(caption));
        const text = range.getBoundingClientRect();
        const box = document.getElementById(field).getBoundingClientRect();
        return {caption, textRight: text.right, fieldLeft: box.left, fieldRight: box.right};
      }), captions.map(({name: caption, buddy}) => [caption, buddy]));
      const extent = await page.evaluate(() => document.documentElement.scrollWidth);
      for (const {caption, textRight, fieldLeft, fieldRight} of placed) {
        assert.ok(textRight <= fieldLeft, `${caption} ends at ${textRight}, its field starts at ${fieldLeft}`);
        assert.ok(fieldRight <= extent, `the field ends at ${fieldRight}, the page at ${extent}`);
      }
      assert.equal(new Set(placed.map(({fieldLeft}) => fieldLeft)).size, 1, 'the fields stand in one column');
    });
  }
});

describe('colours', () => {
  test('forced colours: the box keeps a visible caption and stop icon', async () => {
    const page = await open();
    await emulate([{name: 'forced-colors', value: 'active'}]);
    await openErrorBox(page);
    const caption = await textContrast(page, '#ErrorBoxCaption');
    assert.ok(caption >= 4.5, `the caption's contrast is ${caption.toFixed(2)}:1`);
    const icon = await widestContrast(page, '#ErrorBoxIcon');
    assert.ok(icon >= 3, `the icon's contrast with itself is ${icon.toFixed(2)}:1`);
  });

  const schemes = ['light', 'dark'];
  for (const scheme of schemes) {
    test(`a ${scheme} scheme: the box's caption and the window's texts stand out by 4.5:1`, async () => {
      const page = await open();
      await emulate([{name: 'prefers-color-scheme', value: scheme}]);
      await page.type('#Edit1', '10');
      await openErrorBox(page);
      for (const selector of ['#ErrorBoxCaption', '#ErrorBoxText', '#Label1', '#Edit1']) {
        const ratio = await textContrast(page, selector);
        assert.ok(ratio >= 4.5, `${selector}: ${ratio.toFixed(2)}:1`);
      }
    });
  }

  test('a dark scheme darkens the window; a light one looks as the light design alone', async () => {
    const page = await open();
    await emulate([{name: 'prefers-color-scheme', value: 'dark'}]);
    const [dark] = await pixelsOf(page, '#Form1');
    assert.ok(luminance(dark) < 0.2, `the dark window is ${dark}`);
    await emulate([{name: 'prefers-color-scheme', value: 'light'}]);
    // The field's blinking caret would make two pictures of one design differ.
    await page.evaluate(() => document.activeElement?.blur());
    await painted(page);
    const form = await page.$('#Form1');
    const light = await form.screenshot({encoding: 'base64'});
    await page.evaluate(() => {
      document.documentElement.style.colorScheme = 'light';
    });
    await painted(page);
    assert.ok(light === await form.screenshot({encoding: 'base64'}), 'the light scheme changes the design');
  });
});

describe('separator', () => {
  const locales = [
    ['ru-RU', 'Дробная часть через запятую, например 1,5'],
    ['en-US', 'Дробная часть через точку, например 1.5'],
    ['fa-IR', 'Дробная часть через «\u066b», например 1\u066b5'],
  ];
  for (const [locale, description] of locales) {
    test(`${locale}: the duration's field names its separator`, async () => {
      await open({locale});
      const {nodes} = await session.opened.session.send('Accessibility.getFullAXTree');
      const field = nodes.find((node) => node.role?.value === 'textbox' && node.name?.value === captions[0].text);
      assert.equal(field?.description?.value, description);
    });
  }
});

describe('installed app', () => {
  // A PNG's width and height, from its header.
  const pngSize = (path) => {
    const bytes = readFileSync(join(siteDir, path));
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
  };

  test('the manifest gives the theme colour of the page, a 512 px icon and a maskable one', async () => {
    const page = await open();
    const [manifest, themeColour] = await page.evaluate(async () => [
      await (await fetch('manifest.webmanifest')).json(),
      document.querySelector('meta[name=theme-color]')?.content,
    ]);
    assert.equal(themeColour, manifest.theme_color);
    const large = (purpose) => manifest.icons.find((icon) =>
      icon.sizes === '512x512' && (icon.purpose ?? 'any').split(' ').includes(purpose));
    for (const purpose of ['any', 'maskable']) {
      const icon = large(purpose);
      assert.ok(icon, `a 512 px icon for ${purpose}`);
      assert.deepEqual(pngSize(icon.src), [512, 512], icon.src);
    }
  });

  test('the maskable icon is painted to its edges, its drawing inside the circle every mask keeps', async () => {
    const page = await open();
    const icon = 'app-icons/callcost-maskable-512.png';
    const painted = await page.evaluate(async (url) => {
      const bitmap = await createImageBitmap(await (await fetch(url)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const {data, width, height} = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const at = (x, y) => [...data.slice(4 * (y * width + x), 4 * (y * width + x) + 4)];
      const background = at(0, 0);
      let opaque = true;
      let farthest = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const pixel = at(x, y);
          opaque &&= pixel[3] === 255;
          if (pixel.some((channel, i) => channel !== background[i])) {
            farthest = Math.max(farthest, Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) / width);
          }
        }
      }
      return {opaque, farthest};
    }, icon);
    assert.ok(painted.opaque, 'every pixel opaque');
    assert.ok(painted.farthest > 0.2 && painted.farthest <= 0.4, `the drawing reaches ${painted.farthest} of the width`);
  });
});
