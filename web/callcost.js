// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The window's behaviour: the click computes through the calculation
// (calculation.js), a failure shows the error box, and the keys move along
// the controls as in the window.

import {keepCaptionsClearOfFields} from './caption_room.js';
import {fittedText, quotationParts} from './error_box_text.js';

// Imported apart, so that the first frame, which waits for the wiring,
// does not wait for the binding and its loader.
export const calculation = import('./calculation.js').then((binding) => binding.calculation);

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
const updateNotice = document.getElementById('UpdateNotice');
const updateNow = document.getElementById('UpdateNow');
// The form description's tab order, which the controls carry.
const tabOrder = [...document.querySelectorAll('[data-tab-order]')]
  .sort((one, other) => one.dataset.tabOrder - other.dataset.tabOrder);

let separator = '.';
let enteringByKeyboard = false;
let focusBeforeErrorBox = null;

// The duration's separator, named in the field's description: the
// browser's language decides it, not what the page shows.
const separatorNames = {',': 'запятую', '.': 'точку'};

function separatorHint() {
  return `Дробная часть через ${separatorNames[separator] ?? `«${separator}»`}, например 1${separator}5`;
}

function readSeparator(calc) {
  separator = calc.separatorFromSetting(regionalSetting());
  document.getElementById('Edit1Hint').textContent = separatorHint();
  edit1.setAttribute('aria-describedby', 'Edit1Hint');
}

// Moves the focus along the round of the tab order, as the keyboard does.
function moveFocus(from, step) {
  const next = tabOrder[(tabOrder.indexOf(from) + step + tabOrder.length) % tabOrder.length];
  enteringByKeyboard = true;
  next.focus();
  enteringByKeyboard = false;
}

// The box's frame, icon and gaps take this much of its widest from its
// text.
const errorBoxFrame = 70;
const narrowestErrorBoxText = 130;
const measuring = document.createElement('canvas').getContext('2d');

// The message fitted to the box in the box's font, the user's text in it
// isolated; shown, and kept from screen readers until `told`.
function showErrorBoxText(texts) {
  const style = getComputedStyle(errorBoxText);
  measuring.font = `${style.fontSize} ${style.fontFamily}`;
  const widest = Math.max(parseFloat(getComputedStyle(errorBox).maxWidth) - errorBoxFrame, narrowestErrorBoxText);
  const [before, quoted, after] = quotationParts(fittedText(texts, widest, (text) => measuring.measureText(text).width));
  const message = document.createElement('span');
  message.setAttribute('aria-hidden', 'true');
  if (quoted === null) {
    message.append(before);
  } else {
    const isolated = document.createElement('bdi');
    isolated.textContent = quoted;
    message.append(before, isolated, after);
  }
  errorBoxText.replaceChildren(message);
  return {told: () => message.removeAttribute('aria-hidden')};
}

// Runs `then` in the task after the next frame painted; at once for a
// page out of sight, which paints none.
function afterNextFrame(then) {
  if (document.hidden) {
    setTimeout(then, 0);
  } else {
    requestAnimationFrame(() => setTimeout(then, 0));
  }
}

// Set anew at each computing press in one change, ending with the other
// of two blanks of no width (callcost.css): a screen reader that skips a
// text equal to the last it spoke then speaks the whole line once.
function showResult(line) {
  label3.setAttribute('aria-live', 'polite');
  label3.dataset.press = label3.dataset.press === 'odd' ? 'even' : 'odd';
  label3.replaceChildren(line);
}

// The texts one after another, as one message. The window behind the box
// comes back when it closes; its result line, were it live then, would be
// read again as if it answered the failed press.
// The message reaches screen readers after the box shows, into a live
// alert, spoken once in Chromium and Firefox (an alert dialog is spoken
// three times in one, not at all in the other).
function showErrorBox(texts) {
  label3.setAttribute('aria-live', 'off');
  focusBeforeErrorBox = document.activeElement;
  const {told} = showErrorBoxText(texts);
  errorBox.showModal();
  errorBoxOk.focus();
  afterNextFrame(told);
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

// The window gives way to a message when the calculation cannot be had.
function showLoadFailure() {
  document.getElementById('Form1').hidden = true;
  document.getElementById('LoadFailure').hidden = false;
}

// A new version of the page, cached by its worker, waits until it is
// asked to take over; then the page loads anew, all of it the new one. A
// page not yet used asks at once, and the worker takes over if no other
// page of the old version is open; otherwise the user is told, and takes
// it when they like.
function watchForNewVersion(registration) {
  const serving = navigator.serviceWorker.controller;
  if (!serving) {
    return;  // the first visit: this worker is the first version
  }
  let asked = false;
  const offer = () => {
    const waiting = registration.waiting;
    if (!waiting) {
      return;
    }
    if (edit1.value === '' && edit2.value === '' && label3.textContent === '') {
      asked = true;
      waiting.postMessage('take-over-if-alone');
    }
    updateNotice.hidden = false;
  };
  updateNow.addEventListener('click', () => {
    asked = true;
    registration.waiting?.postMessage('take-over');
  });
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (asked) {
      window.location.reload();
    }
  });
  const offerOnceInstalled = (installing) => installing?.addEventListener('statechange', () => {
    if (installing.state === 'installed') {
      offer();
    }
  });
  registration.addEventListener('updatefound', () => offerOnceInstalled(registration.installing));
  offerOnceInstalled(registration.installing);
  offer();
}

// The window's first frame painted, and a moment after it.
const firstPainted = new Promise(afterNextFrame);

// The calculation with the separator in force, read after the first
// paint (the number formats' first use is slow); a press waits for it.
const ready = Promise.all([calculation, firstPainted]).then(([calc]) => {
  readSeparator(calc);
  window.addEventListener('languagechange', () => readSeparator(calc));
  return calc;
});

async function button1Click() {
  const calc = await ready.catch(() => null);
  if (!calc) {
    return;  // the page says that it cannot compute
  }
  const {failed, texts} = calc.click(edit1.value, edit2.value, separator);
  if (failed) {
    showErrorBox(texts);
    return;
  }
  showResult(texts.join(''));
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
keepCaptionsClearOfFields(document.getElementById('Form1'));

errorBoxOk.addEventListener('click', closeErrorBox);
// A click anywhere else, on the box or on the page behind it, leaves the
// focus on OK.
errorBox.addEventListener('mousedown', (event) => {
  if (event.target !== errorBoxOk) {
    event.preventDefault();
  }
});
// The keys that scroll a message longer than the box, the focus staying
// on OK.
const scrollKeys = {
  ArrowDown: (text) => text.scrollBy(0, lineHeight(text)),
  ArrowUp: (text) => text.scrollBy(0, -lineHeight(text)),
  PageDown: (text) => text.scrollBy(0, text.clientHeight),
  PageUp: (text) => text.scrollBy(0, -text.clientHeight),
  Home: (text) => text.scrollTo(0, 0),
  End: (text) => text.scrollTo(0, text.scrollHeight),
};

function lineHeight(element) {
  return parseFloat(getComputedStyle(element).lineHeight) || element.clientHeight;
}

errorBox.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' || event.key === 'Escape') {
    event.preventDefault();
    closeErrorBox();
  } else if (event.key in scrollKeys && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    scrollKeys[event.key](errorBoxText);
  }
});
errorBox.addEventListener('cancel', (event) => {
  event.preventDefault();
  closeErrorBox();
});

ready.then(() => {
  // The moment the page can answer a click, for whoever measures it.
  performance.mark('callcost-ready');
  // Cached by its service worker, the page works offline after one
  // visit; the worker fetches the files once the page is painted and can
  // compute. Where workers are refused the page works online only.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(watchForNewVersion, () => {});
  }
}, showLoadFailure);
