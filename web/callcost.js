// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The window's behaviour: the click computes through the calculation's
// WebAssembly module, a failure shows the error box, and the keys move
// along the controls as in the window.

import loadCallCost from './callcost_web.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The calculation's module: texts go in and come out as UTF-8 bytes.
class Calculation {
  constructor(module) {
    this.module = module;
  }

  // Copies the byte arrays one after another into the module's input.
  write(...parts) {
    const size = parts.reduce((sum, part) => sum + part.length, 0);
    const at = this.module._callcost_input(size);
    let offset = at;
    for (const part of parts) {
      this.module.HEAPU8.set(part, offset);
      offset += part.length;
    }
  }

  readOutput() {
    const at = this.module._callcost_output();
    return this.module.HEAPU8.slice(at, at + this.module._callcost_output_size());
  }

  // The click on two texts and a separator, all UTF-8 bytes: {failed,
  // bytes}, the bytes being the result line or the error box's text.
  clickBytes(duration, day, separator) {
    this.write(duration, day, separator);
    const failed = this.module._callcost_click(duration.length, day.length, separator.length) !== 0;
    return {failed, bytes: this.readOutput()};
  }

  // The same for texts: encoded straight into the module's input (a
  // UTF-16 unit takes at most 3 UTF-8 bytes) and decoded from its output,
  // with no copy in between.
  click(durationText, dayText, separator) {
    const texts = [durationText, dayText, separator];
    const room = texts.reduce((sum, text) => sum + 3 * text.length, 0);
    let offset = this.module._callcost_input(room);
    const heap = this.module.HEAPU8;
    const sizes = texts.map((text) => {
      const {written} = encoder.encodeInto(text, heap.subarray(offset, offset + 3 * text.length));
      offset += written;
      return written;
    });
    const failed = this.module._callcost_click(...sizes) !== 0;
    const at = this.module._callcost_output();
    return {failed, text: decoder.decode(this.module.HEAPU8.subarray(at, at + this.module._callcost_output_size()))};
  }

  // The separator that a regional setting names: its one character, or
  // "." when it is not one usable character.
  separatorFromSetting(setting) {
    const bytes = encoder.encode(setting);
    this.write(bytes);
    this.module._callcost_separator_from_setting(bytes.length);
    return decoder.decode(this.readOutput());
  }
}

export const calculation = loadCallCost().then((module) => new Calculation(module));

// The browser's language stands for the regional setting.
function regionalSetting() {
  const decimal = new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal');
  return decimal ? decimal.value : '';
}

const edit1 = document.getElementById('Edit1');
const edit2 = document.getElementById('Edit2');
const button1 = document.getElementById('Button1');
const label3 = document.getElementById('Label3');
const errorBox = document.getElementById('ErrorBox');
const errorBoxText = document.getElementById('ErrorBoxText');
const errorBoxOk = document.getElementById('ErrorBoxOk');
// The form description's tab order, which the controls carry.
const tabOrder = [...document.querySelectorAll('[data-tab-order]')]
  .sort((one, other) => one.dataset.tabOrder - other.dataset.tabOrder);

// Read at start, while the module loads: the first use of the
// browser's number formats takes a while.
let setting = regionalSetting();
let separator = '.';
let enteringByKeyboard = false;
let focusBeforeErrorBox = null;

function readSeparator(calc) {
  separator = calc.separatorFromSetting(setting);
}

// Moves the focus along the round of the tab order, as the keyboard does.
function moveFocus(from, step) {
  const next = tabOrder[(tabOrder.indexOf(from) + step + tabOrder.length) % tabOrder.length];
  enteringByKeyboard = true;
  next.focus();
  enteringByKeyboard = false;
}

function showErrorBox(text) {
  focusBeforeErrorBox = document.activeElement;
  errorBoxText.textContent = text;
  errorBox.showModal();
  errorBoxOk.focus();
}

function closeErrorBox() {
  if (!errorBox.open) {
    return;
  }
  errorBox.close();
  // Straight away, so that a key pressed next reaches the control that
  // had the focus.
  if (focusBeforeErrorBox && focusBeforeErrorBox.isConnected) {
    focusBeforeErrorBox.focus();
  }
  focusBeforeErrorBox = null;
}

async function button1Click() {
  const calc = await calculation;
  const {failed, text} = calc.click(edit1.value, edit2.value, separator);
  if (failed) {
    showErrorBox(text);
  } else if (label3.textContent !== text) {
    label3.textContent = text;
  }
}

for (const field of [edit1, edit2]) {
  // A field entered by the keyboard has its whole text selected; one
  // entered by a click, or given the focus back, does not.
  field.addEventListener('focus', () => {
    if (enteringByKeyboard) {
      field.select();
    }
  });
  // The keypad's decimal key types the separator in force; with Num Lock
  // off it is the keypad's Delete key, and deletes.
  field.addEventListener('keydown', (event) => {
    if (event.code === 'NumpadDecimal' && event.key !== 'Delete' && !event.ctrlKey && !event.altKey &&
        !event.metaKey) {
      event.preventDefault();
      if (!document.execCommand('insertText', false, separator)) {
        field.setRangeText(separator, field.selectionStart, field.selectionEnd, 'end');
      }
    }
  });
}

document.addEventListener('keydown', (event) => {
  if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) {
    return;
  }
  if (errorBox.open) {
    event.preventDefault();  // the box's one button keeps the focus
    return;
  }
  const at = tabOrder.indexOf(document.activeElement);
  event.preventDefault();
  if (at < 0) {
    moveFocus(event.shiftKey ? tabOrder[0] : tabOrder[tabOrder.length - 1], event.shiftKey ? -1 : 1);
  } else {
    moveFocus(tabOrder[at], event.shiftKey ? -1 : 1);
  }
});

const arrowSteps = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1};

button1.addEventListener('keydown', (event) => {
  const modified = event.shiftKey || event.ctrlKey || event.altKey || event.metaKey;
  if (event.key === 'Enter') {
    // Enter with Shift, Ctrl or Alt does not press the button.
    event.preventDefault();
    if (!modified) {
      button1.click();
    }
  } else if (event.key in arrowSteps && !modified) {
    event.preventDefault();
    moveFocus(button1, arrowSteps[event.key]);
  }
});
button1.addEventListener('click', button1Click);

errorBoxOk.addEventListener('click', closeErrorBox);
// A click anywhere else, on the box or on the page behind it, leaves the
// focus on OK.
errorBox.addEventListener('mousedown', (event) => {
  if (event.target !== errorBoxOk) {
    event.preventDefault();
  }
});
errorBox.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' || event.key === 'Escape') {
    event.preventDefault();
    closeErrorBox();
  }
});
errorBox.addEventListener('cancel', (event) => {
  event.preventDefault();
  closeErrorBox();
});

calculation.then((calc) => {
  readSeparator(calc);
  window.addEventListener('languagechange', () => {
    setting = regionalSetting();
    readSeparator(calc);
  });
  // The moment the page can answer a click, for whoever measures it.
  performance.mark('callcost-ready');
  // Cached by its service worker, the page works offline after one
  // visit; the worker fetches the files once the page can compute, not in
  // its way. Where workers are refused (a private window, say) the page
  // works online only.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
});
