// The DOM's part of the behaviour suite's web driver (web_form_driver.cpp): each test opens the
// page's own window (window.js) afresh and acts on it as a browser does for a user: focus, keys
// dispatched to the focused element with the browser's own default actions where the page lets
// them happen, text inserted at the selection, clicks on the menu and the button.
import { ErrorBox } from '../page/error_box.js';
import { openWindow } from '../page/window.js';

const KEYS = {
  Enter: { key: 'Enter', code: 'Enter', location: 0 },
  KeypadEnter: { key: 'Enter', code: 'NumpadEnter', location: 3 },
  Tab: { key: 'Tab', code: 'Tab', location: 0 },
  Backspace: { key: 'Backspace', code: 'Backspace', location: 0 },
};

function keyDown(target, init, shift) {
  return target.dispatchEvent(
    new KeyboardEvent('keydown', {
      ...init,
      shiftKey: Boolean(shift & 1),
      altKey: Boolean(shift & 2),
      ctrlKey: Boolean(shift & 4),
      bubbles: true,
      cancelable: true,
    }),
  );
}

function inputEvent(field) {
  field.dispatchEvent(new Event('input', { bubbles: true }));
}

// One key typed as the browser types it: the key's keydown, then, where the page lets it be, the
// text inserted at the selection after a cancellable beforeinput. A key with Alt or Ctrl types no
// text in the browsers of the desktop systems (Ctrl+Alt, Windows' AltGr, does).
function typeKey(character, shift) {
  const target = document.activeElement instanceof HTMLElement ? document.activeElement : document.body;
  if (!keyDown(target, { key: character }, shift)) return;
  if (!(target instanceof HTMLInputElement)) return;
  const alt = Boolean(shift & 2);
  const ctrl = Boolean(shift & 4);
  if (alt !== ctrl) return;
  const typing = new InputEvent('beforeinput', {
    inputType: 'insertText',
    data: character,
    bubbles: true,
    cancelable: true,
  });
  if (!target.dispatchEvent(typing)) return;
  target.setRangeText(character, target.selectionStart, target.selectionEnd, 'end');
  inputEvent(target);
}

// The page's own error box, as a user meets it: each box that the page shows is read off the page
// (its caption, and its text without the page's isolate marks around a quoted typed text), reported to
// the suite, which may act on the window behind it, and closed with its OK button; the next box,
// if closing this one brings one, the same way. A box that the suite's act behind it brings is
// left to the loop that is reading the one before it.
let readingBoxes = false;

// The box's text without the marks that the page put in to isolate the quoted typed text: one or
// more FIRST STRONG ISOLATEs after the opening "'", one or more POP DIRECTIONAL ISOLATEs before
// the closing one; the text that, isolated as the page isolates it, is the one shown. Where typed
// marks of the same kinds stand at the ends the reading is ambiguous, as it is for the eye; the
// page's marks are taken to be as many as can be.
function typedText(decybel, shown) {
  const open = shown.indexOf("'");
  const close = shown.lastIndexOf("'");
  if (open < 0 || close <= open) return shown;
  let before = 0;
  while (shown[open + 1 + before] === '\u2068') before += 1;
  let after = 0;
  while (shown[close - 1 - after] === '\u2069' && close - 1 - after > open + before) after += 1;
  for (let b = before; b >= 1; --b) {
    for (let a = after; a >= 1; --a) {
      const text = shown.slice(0, open + 1) + shown.slice(open + 1 + b, close - a) + shown.slice(close);
      if (decybel.shownErrorText(text) === shown) return text;
    }
  }
  return shown;
}

function readBoxes(decybel) {
  if (readingBoxes) return;
  readingBoxes = true;
  try {
    const dialog = document.getElementById('error-box');
    for (let boxes = 0; dialog.open && boxes < 100; ++boxes) {
      const caption = document.getElementById('error-caption').textContent;
      const text = typedText(decybel, document.getElementById('error-text').textContent);
      decybel.suiteBoxShown(caption, text);
      document.getElementById('error-ok').click();
    }
  } finally {
    readingBoxes = false;
  }
}

// The driver's acts on the window, after each of which the boxes it brought are read and closed.
const ACTS = ['show', 'switchAwayAndBack', 'setText', 'press', 'typeWith', 'paste', 'choose', 'clickButton'];

export function makeSuiteDriver(decybel, programFile) {
  let opened = null;
  let quitRequested = false;
  const focused = () => (document.activeElement instanceof HTMLElement ? document.activeElement : document.body);

  const driver = {
    open() {
      quitRequested = false;
      opened = openWindow(decybel, {
        programFile,
        quit: () => {
          quitRequested = true;
        },
        afterChange: (control) => decybel.suiteAfterChange(control),
      });
    },
    close() {
      focused().blur();
      opened.close();
      opened = null;
    },
    title: () => opened.form.title(),
    show: () => opened.form.activated(),
    switchAwayAndBack() {
      // Another window of the system, then this one; then minimized and restored: activations.
      opened.form.activated();
      opened.form.activated();
    },
    setText(control, text) {
      const field = opened.controls[control];
      field.value = text;
      inputEvent(field);
    },
    click(control) {
      const element = opened.controls[control];
      element.focus();
      if (element instanceof HTMLInputElement) element.setSelectionRange(1, 1);
    },
    focusNoControl: () => focused().blur(),
    press(name, shift) {
      const target = focused();
      if (!keyDown(target, KEYS[name], shift)) return;
      // What the browser does with the key when the page leaves it be.
      if (name === 'Backspace' && target instanceof HTMLInputElement) {
        let start = target.selectionStart;
        const end = target.selectionEnd;
        if (start === end && start > 0) start -= 1;
        if (start === end) return;
        target.setRangeText('', start, end, 'end');
        inputEvent(target);
      } else if (name !== 'Tab' && target instanceof HTMLButtonElement && shift === 0) {
        target.click();
      }
    },
    type(text) {
      for (const character of text) {
        typeKey(character, 0);
        readBoxes(decybel);
      }
    },
    typeWith: (character, shift) => typeKey(character, shift),
    // A paste by the paste key, as the browser pastes: the key, the paste event, then a
    // cancellable beforeinput with the clipboard's text and, where the page lets it be, the text
    // put in at the selection, without the line breaks that a single-line field cannot hold.
    paste(text) {
      const target = focused();
      if (!keyDown(target, { key: 'v', code: 'KeyV' }, 4)) return;
      const data = new DataTransfer();
      data.setData('text/plain', text);
      const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
      if (!target.dispatchEvent(paste) || !(target instanceof HTMLInputElement)) return;
      const init = { inputType: 'insertFromPaste', bubbles: true, cancelable: true };
      let pasting = new InputEvent('beforeinput', { ...init, dataTransfer: data });
      if (!pasting.dataTransfer) pasting = new InputEvent('beforeinput', { ...init, data: text });
      if (!target.dispatchEvent(pasting)) return;
      target.setRangeText(text.replace(/[\r\n]/g, ''), target.selectionStart, target.selectionEnd, 'end');
      inputEvent(target);
    },
    choose(item) {
      opened.menu.barButton.click();
      opened.menu.elements[item].click();
    },
    clickButton() {
      const button = opened.controls.find((element) => element instanceof HTMLButtonElement);
      button.focus();
      button.click();
    },
    resetQuit() {
      quitRequested = false;
    },
    quitRequested: () => quitRequested,

    caption: () => document.getElementById('caption').textContent,
    clientArea() {
      const box = document.getElementById('client').getBoundingClientRect();
      return [Math.round(box.width), Math.round(box.height)];
    },
    text: (control) => opened.view.text(control),
    shown: (control) => opened.view.shown(control),
    checked: (item) => opened.menu.elements[item].getAttribute('aria-checked') === 'true',
    focused: () => opened.view.focused(),
    selectedText(control) {
      const field = opened.controls[control];
      return field.value.slice(field.selectionStart, field.selectionEnd);
    },
    accessibleName: (control) => opened.controls[control].getAttribute('aria-label'),
    // "&" before the access key, a literal "&" doubled, as the desktop menus mark them.
    menuCaption(item) {
      const element = opened.menu.elements[item];
      if (element.getAttribute('role') === 'separator') return '';
      let caption = '';
      for (const node of element.childNodes) {
        if (node.nodeType === Node.TEXT_NODE) caption += node.textContent.replaceAll('&', '&&');
        else if (node.classList?.contains('access-key')) caption += `&${node.textContent}`;
      }
      return caption;
    },
    // A hidden control keeps its place, as a desktop window's does: it is measured where it is
    // drawn once shown (shown for the measure and hidden again before anything is painted).
    boundsOf(control) {
      const element = opened.controls[control];
      const hidden = element.hidden;
      element.hidden = false;
      const client = document.getElementById('client').getBoundingClientRect();
      const box = element.getBoundingClientRect();
      element.hidden = hidden;
      return [box.left - client.left, box.top - client.top, box.width, box.height].map(Math.round);
    },
    fontOf(control) {
      const style = getComputedStyle(opened.controls[control]);
      return [Math.round(parseFloat(style.fontSize)), Number(style.fontWeight) >= 600];
    },
    showsItsFirstCharacter: (control) => opened.controls[control].scrollLeft === 0,
    // The page's own box with the message, as the browser lays it out, character by character:
    // the words after the last "'" each right of the one before where they share its line, right
    // of the opening "'" where they share its line.
    boxReadsLeftToRight(message) {
      // A box of its own on the page's dialog, for this reading only.
      const realBox = new ErrorBox(document.getElementById('error-box'), (text) => decybel.shownErrorText(text));
      realBox.show('decybel', message);
      const text = document.getElementById('error-text').firstChild;
      const at = (i) => {
        const range = document.createRange();
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        return range.getBoundingClientRect();
      };
      const sameLine = (a, b) => Math.abs(a.top - b.top) < 1;
      const open = text.data.indexOf("'");
      const close = text.data.lastIndexOf("'");
      let leftToRight = open >= 0 && (!sameLine(at(open), at(close)) || at(open).left < at(close).left);
      for (let i = close; i + 1 < text.data.length; i += 1) {
        const a = at(i);
        const b = at(i + 1);
        if (sameLine(a, b) && b.left <= a.left) leftToRight = false;
      }
      realBox.dismiss();
      realBox.detach();
      return leftToRight;
    },
  };
  for (const name of ACTS) {
    const act = driver[name];
    driver[name] = (...args) => {
      act(...args);
      readBoxes(decybel);
    };
  }
  return driver;
}
