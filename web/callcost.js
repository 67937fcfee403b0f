// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The window's behaviour: the click computes through the calculation's
// WebAssembly module, a failure shows the error box, and the keys move
// along the controls as in the window.

import loadCallCost from './callcost_web.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A text is measured a piece of this many UTF-16 units at a time.
const measuredUnits = 1 << 16;
const measureRoom = new Uint8Array(3 * measuredUnits);
// An answer is decoded a piece of this many bytes at a time: fewer
// characters than a string may hold, so that the answer naming the
// longest text a field holds can still be shown.
const answerPieceBytes = 1 << 28;
// The module's memory is addressed with 32 bits.
const mostRoom = 2 ** 32 - 1;
// A module's memory never shrinks: one grown beyond this by a long text
// is replaced by a fresh one.
const renewedAbove = 64 * 1024 * 1024;

function isHighSurrogate(unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}

// The size of a text in UTF-8, each piece encoded into a small buffer of
// its own: the module's room is then that size exactly, never three bytes
// for each unit.
function utf8Size(text) {
  let size = 0;
  for (let from = 0; from < text.length;) {
    let to = Math.min(from + measuredUnits, text.length);
    if (to < text.length && isHighSurrogate(text.charCodeAt(to - 1))) {
      --to;  // a pair of surrogates is one character, measured in one piece
    }
    size += encoder.encodeInto(text.slice(from, to), measureRoom).written;
    from = to;
  }
  return size;
}

// A failure on the page's side, shown as the window shows a failure's
// message: with a period after a last character that sorts after ".".
function failureText(error) {
  const message = String(error?.message ?? error);
  return message !== '' && message.at(-1) > '.' ? `${message}.` : message;
}

// The calculation's module: texts go in and come out as UTF-8 bytes.
// Each question gives back the room it took once its answer is read.
class Calculation {
  constructor(module) {
    this.module = module;
    module._callcost_answer_out_of_memory();
    this.outOfMemoryText = decoder.decode(this.answerView());
  }

  // Room for `size` bytes in the module's input: its address, or null
  // when there is none, the answer then saying so.
  room(size) {
    const at = this.module._callcost_input(Math.min(size, mostRoom)) >>> 0;
    return at === 0 ? null : at;
  }

  // Copies the byte arrays one after another into the module's input;
  // false when there is no room for them.
  write(...parts) {
    const at = this.room(parts.reduce((sum, part) => sum + part.length, 0));
    if (at === null) {
      return false;
    }
    let offset = at;
    for (const part of parts) {
      this.module.HEAPU8.set(part, offset);
      offset += part.length;
    }
    return true;
  }

  answerView() {
    const at = this.module._callcost_output() >>> 0;
    return this.module.HEAPU8.subarray(at, at + (this.module._callcost_output_size() >>> 0));
  }

  // The answer as texts to be shown one after another.
  answerTexts() {
    const bytes = this.answerView();
    if (bytes.length <= answerPieceBytes) {
      return [decoder.decode(bytes)];
    }
    const pieces = new TextDecoder();  // streaming: a character split between two pieces is read whole
    const texts = [];
    for (let from = 0; from < bytes.length; from += answerPieceBytes) {
      texts.push(pieces.decode(bytes.subarray(from, from + answerPieceBytes), {stream: true}));
    }
    const rest = pieces.decode();
    return rest === '' ? texts : [...texts, rest];
  }

  // Asks the module, then gives back its room. A failure on this side is
  // answered through `failed`: the page's own failure to allocate (a
  // RangeError) with the window's text for one, any other with its message.
  ask(question, failed) {
    try {
      return question();
    } catch (error) {
      return failed(error instanceof RangeError ? this.outOfMemoryText : failureText(error));
    } finally {
      this.module._callcost_release();
      this.renewIfGrown();
    }
  }

  // A fresh module takes the place of one whose memory a long text grew,
  // and the old one's memory goes back to the browser with it. The old one
  // answers until then, and on if no fresh one can be loaded.
  renewIfGrown() {
    if (this.renewal || this.module.HEAPU8.length <= renewedAbove) {
      return;
    }
    this.renewal = loadCallCost()
      .then((module) => {
        this.module = module;
      }, () => {})
      .finally(() => {
        this.renewal = null;
      });
  }

  // The click on two texts and a separator, all UTF-8 bytes: {failed,
  // bytes}, the bytes being the result line or the error box's text.
  clickBytes(duration, day, separator) {
    return this.ask(() => {
      if (!this.write(duration, day, separator)) {
        return {failed: true, bytes: this.answerView().slice()};
      }
      const failed = this.module._callcost_click(duration.length, day.length, separator.length) !== 0;
      return {failed, bytes: this.answerView().slice()};
    }, (text) => ({failed: true, bytes: encoder.encode(text)}));
  }

  // The same for texts, encoded straight into the module's input and
  // decoded from its output, with no copy in between: {failed, texts},
  // the texts being the answer in order (one unless it is very long).
  click(durationText, dayText, separator) {
    return this.ask(() => {
      const texts = [durationText, dayText, separator];
      const sizes = texts.map(utf8Size);
      const at = this.room(sizes.reduce((sum, size) => sum + size, 0));
      if (at === null) {
        return {failed: true, texts: this.answerTexts()};
      }
      const heap = this.module.HEAPU8;
      let offset = at;
      texts.forEach((text, i) => {
        encoder.encodeInto(text, heap.subarray(offset, offset + sizes[i]));
        offset += sizes[i];
      });
      const failed = this.module._callcost_click(...sizes) !== 0;
      return {failed, texts: this.answerTexts()};
    }, (text) => ({failed: true, texts: [text]}));
  }

  // The separator that a regional setting names: its one character, or
  // "." when it is not one usable character.
  separatorFromSetting(setting) {
    return this.ask(() => {
      const bytes = encoder.encode(setting);
      if (!this.write(bytes)) {
        return '.';
      }
      this.module._callcost_separator_from_setting(bytes.length);
      return decoder.decode(this.answerView());
    }, () => '.');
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

// The texts one after another, as one message.
function showErrorBox(texts) {
  focusBeforeErrorBox = document.activeElement;
  errorBoxText.replaceChildren(...texts);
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
  const {failed, texts} = calc.click(edit1.value, edit2.value, separator);
  if (failed) {
    showErrorBox(texts);
    return;
  }
  const line = texts.join('');
  if (label3.textContent !== line) {
    label3.textContent = line;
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
