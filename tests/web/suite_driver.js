// The DOM's part of the behaviour suite's web driver (web_form_driver.cpp): each test opens the
// page's own window (window.js) afresh and acts on it as a browser does for a user: focus, keys
// dispatched to the focused element with the browser's own default actions where the page lets
// them happen, text inserted at the selection, clicks on the menu and the button.
import { ErrorBox } from '../site/error_box.js';
import { openWindow } from '../site/window.js';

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

export function makeSuiteDriver(decybel, programFile) {
  let opened = null;
  let realBox = null;
  let quitRequested = false;
  const focused = () => (document.activeElement instanceof HTMLElement ? document.activeElement : document.body);

  return {
    open() {
      quitRequested = false;
      opened = openWindow(decybel, {
        programFile,
        quit: () => {
          quitRequested = true;
        },
        errorBox: { open: false, show: (title, text) => decybel.suiteBoxShown(title, text) },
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
      for (const character of text) typeKey(character, 0);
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
      realBox ??= new ErrorBox(document.getElementById('error-box'), (text) => decybel.shownErrorText(text));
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
      return leftToRight;
    },
  };
}
