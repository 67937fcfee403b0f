// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// A caption wider than designed, in a larger font or with wider letter
// and word spacing than the window's, pushes the fields right until each
// caption ends a little before its field, and the form grows with them:
// no caption runs under a field. In the designed font every caption
// fits, and nothing moves.

// What stays between a pushed caption and its field.
const clearance = 4;

// Each caption's text is put in a box of its own width, whose changes are
// watched; the caption keeps its designed box.
function textBox(caption) {
  const text = document.createElement('span');
  text.className = 'CaptionText';
  text.append(...caption.childNodes);
  caption.append(text);
  return text;
}

export function keepCaptionsClearOfFields(form) {
  const captions = [...form.querySelectorAll('label[for]')].map((caption) => ({
    text: textBox(caption), field: caption.control,
  }));
  const designedLeft = (field) => field.offsetLeft - (parseFloat(getComputedStyle(field).marginLeft) || 0);
  const overlap = ({text, field}) =>
    text.getBoundingClientRect().right + clearance - form.getBoundingClientRect().left - designedLeft(field);
  const makeRoom = () => {
    const room = Math.ceil(Math.max(0, ...captions.map(overlap)));
    form.style.setProperty('--caption-room', `${room}px`);
  };
  const watcher = new ResizeObserver(makeRoom);
  for (const {text} of captions) {
    watcher.observe(text);
  }
}
