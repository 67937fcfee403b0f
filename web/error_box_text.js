// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The error box's text as the window's box shows it: a word wider than a
// line shortened in its middle, then the whole text shortened in its
// middle to a few lines, which keeps its start and its end; the user's
// text between the apostrophes isolated, so that a right-to-left text
// keeps its own direction without turning the message around it. The
// message itself stays whole wherever else it is used.

// The box is a few lines high.
const mostLines = 6;
const ellipsis = '\u2026';

function isHighSurrogate(unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}

function isLowSurrogate(unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

// The first `count` UTF-16 units of a text given in pieces, a pair of
// surrogates never split.
function headOf(texts, count) {
  let head = '';
  for (const text of texts) {
    if (head.length >= count) {
      break;
    }
    head += text.slice(0, count - head.length);
  }
  return isHighSurrogate(head.charCodeAt(head.length - 1)) ? head.slice(0, -1) : head;
}

// The last `count` units the same way.
function tailOf(texts, count) {
  let tail = '';
  for (let i = texts.length - 1; i >= 0 && tail.length < count; --i) {
    tail = texts[i].slice(Math.max(0, texts[i].length - (count - tail.length))) + tail;
  }
  return isLowSurrogate(tail.charCodeAt(0)) ? tail.slice(1) : tail;
}

// The text with `kept` units of its start and of its end around an
// ellipsis, a pair of surrogates never split.
function keptAround(text, kept) {
  return headOf([text], kept) + ellipsis + tailOf([text], kept);
}

// The text shortened in its middle to `widest` pixels, or as it is when
// it fits.
function elidedMiddle(text, widest, measure) {
  if (measure(text) <= widest) {
    return text;
  }
  let fits = 0;
  let tooWide = Math.ceil(text.length / 2);
  while (tooWide - fits > 1) {
    const kept = Math.floor((fits + tooWide) / 2);
    if (measure(keptAround(text, kept)) <= widest) {
      fits = kept;
    } else {
      tooWide = kept;
    }
  }
  return keptAround(text, fits);
}

// The message, given as texts one after another, fitted to lines of
// `widest` pixels as `measure` (a text's width in pixels) finds them. Only
// its start and end are measured: no character is narrower than a pixel
// once more than the box's lines hold of them is cut off.
export function fittedText(texts, widest, measure) {
  const length = texts.reduce((sum, text) => sum + text.length, 0);
  const most = Math.ceil(widest * mostLines);
  const text = length <= 2 * most ? texts.join('') : headOf(texts, most) + ellipsis + tailOf(texts, most);
  const words = text.split(' ').map((word) => elidedMiddle(word, widest, measure));
  return elidedMiddle(words.join(' '), widest * mostLines, measure);
}

// The message's parts: before the user's text, the user's text, after it.
// A message that quotes nothing is all in its first part.
export function quotationParts(text) {
  const closing = text.lastIndexOf("'");
  if (!text.startsWith("'") || closing <= 0) {
    return [text, null, ''];
  }
  return [text.slice(0, 1), text.slice(1, closing), text.slice(closing)];
}
