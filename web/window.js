// The window of the calculator on the page: built from the form's tables in the page's skeleton
// (index.html), its view handed to a new form controller of the module, and every event of the
// page handed to that controller. `openWindow` makes one; the page makes one for its run.
import { buildForm } from './form_dom.js';
import { DomView } from './dom_view.js';
import { ErrorBox } from './error_box.js';
import { Menu } from './menu.js';
import { languageDecimalSeparator } from './separator.js';
// The form's tables as the build wrote them (tools/form_design.cpp).
import { FORM_DESIGN as design } from './form_design.js';

// The modifier keys as the controller counts them.
const SHIFT = 1;
const ALT = 2;
const CTRL = 4;
// The virtual-key codes of the keys that the keyboard rules tell apart.
const KEY_CODES = { Tab: 9, Enter: 13 };


function shiftState(event) {
  return (event.shiftKey ? SHIFT : 0) | (event.altKey ? ALT : 0) | (event.ctrlKey ? CTRL : 0);
}

// `decybel`: the loaded module; `programFile`: the path of its .wasm, whose name gives the
// application title; `quit()`: the program asks to end; `errorBox`: what shows an error box
// (the page's dialog unless given); `afterChange(control)`: runs after each change handling of
// an input field. Returns the window: its form, view, menu and controls, and close(), which
// takes its listeners from the page and ends its controller.
//
// `decybel` may be the module still loading (a promise of it): the window's controls are built at
// once, inert, while the browser compiles the module, and the window opens when it is loaded (the
// answer is then a promise of the window).
export function openWindow(decybel, options = {}) {
  if (typeof decybel?.then !== 'function') return openBuilt(decybel, options, null);
  const built = buildWindow();
  built.windowElement.inert = true;
  return decybel.then((loaded) => {
    built.windowElement.inert = false;
    return openBuilt(loaded, options, built);
  });
}

// The page's clients whose controls a window has taken: a window opened after it on the same page
// (the behaviour suite's) has its own, fresh ones.
const takenClients = new WeakSet();

// The window's controls in the order of the form's table: those that the build wrote into the
// page's skeleton (form_dom.js, tools/write_site.mjs), or, where a window had them before, made
// anew by the same rules.
function buildWindow() {
  const windowElement = document.getElementById('window');
  const caption = document.getElementById('caption');
  const client = document.getElementById('client');
  const menuBar = document.getElementById('menu-bar');
  menuBar.replaceChildren();
  let controls = design.controls.map((control) => document.getElementById(control.name));
  if (takenClients.has(client) || controls.some((element) => element?.parentElement !== client)) {
    controls = buildForm(design, { caption, client });
  }
  takenClients.add(client);
  // The skeleton's window is styled and laid out from here on, once the module's bytes are with
  // the compiler (index.html).
  windowElement.hidden = false;
  return { windowElement, menuBar, controls };
}

function openBuilt(decybel, { programFile, quit, errorBox, afterChange, separator: known } = {}, built = null) {
  // The language's number format takes the browser some 10 to 50 ms to set up the first time:
  // the page has it read off its own thread and hands it over (knowSeparator), or gives it at
  // once (`known`); a change of a field that comes first reads it here; and it is read again
  // whenever the language changes.
  let separator = known ?? null;
  const { windowElement, menuBar, controls } = built ?? buildWindow();
  const box =
    errorBox ??
    new ErrorBox(
      document.getElementById('error-box'),
      (text) => decybel.shownErrorText(text),
      () => form.errorBoxClosed(),
    );

  let form = null;
  // Once the program has ended nothing reaches the form, by any path (ended, below).
  let ended = false;
  const menu = new Menu(menuBar, design.menu, (item) => ended || form.menuClicked(item));
  const view = new DomView({
    controls,
    menuItems: menu.elements,
    errorBox: box,
    separator: () => separator ?? '.',
    quit: () => quit?.(),
    afterChange,
  });
  form = view.connect(new decybel.PageForm(programFile));
  form.created();

  // `known`: the separator as read elsewhere (off the page's thread), else read here.
  function knowSeparator(known) {
    if (separator !== null) return;
    separator = typeof known === 'string' ? known : languageDecimalSeparator();
    form.regionalSettingsChanged();
  }

  // Whether a field takes `inserted` characters in place of its selection; when not, the
  // controller reports it and the field stays as it was.
  // One call into the module answers both: the length of the text's first line, or -1 when
  // the field does not take that line whole.
  function takenLine(element, text) {
    const selected = (element.selectionEnd ?? 0) - (element.selectionStart ?? 0);
    const taken = decybel.takenLine(text, element.value.length, selected);
    if (taken >= 0) return text.slice(0, taken);
    form.textRefused(element.value.length - selected + decybel.firstLineLength(text));
    return null;
  }

  // The kinds of input that put a text in at the caret, the drop point or over the selection.
  const INSERTIONS = new Set(['insertText', 'insertFromPaste', 'insertFromDrop', 'insertReplacementText']);

  // A typed character, a paste or a drop goes in where and as the browser puts it (at the caret
  // or the drop point, with a step of its undo history), but only up to its first line break and
  // only whole: a number cut short, or run together with the next line, is another number.
  function policeInsertion(event, element) {
    if (!INSERTIONS.has(event.inputType)) return;
    const text = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
    const line = takenLine(element, text);
    if (line === null) {
      event.preventDefault();
      return;
    }
    if (line === text) return;
    event.preventDefault();
    if (line !== '' || element.selectionStart !== element.selectionEnd) {
      // The browser's own editing command keeps the step for undo; its input event follows.
      knowSeparator();
      if (!document.execCommand('insertText', false, line)) {
        element.setRangeText(line, element.selectionStart ?? 0, element.selectionEnd ?? 0, 'end');
        element.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: line }));
      }
    }
  }

  // The field that a drag has moved text out of, while its change waits for the drop.
  let draggedFrom = null;

  controls.forEach((element, control) => {
    if (element instanceof HTMLInputElement) {
      // While an input method composes, the field's text is not yet the user's: it changes, and
      // its change handling runs, when the composition is committed.
      let composedFrom = null;
      let committed = null;
      element.addEventListener('compositionstart', () => {
        composedFrom = element.value;
      });
      element.addEventListener('compositionend', () => {
        const from = composedFrom;
        composedFrom = null;
        if (element.value === from) return;
        committed = element.value;
        knowSeparator();
        view.changed(control);
      });
      element.addEventListener('input', (event) => {
        if (ended || event.isComposing || composedFrom !== null) return;
        // Text moved out by a drag: the browser takes it from this field before it puts it in at
        // the drop point; this field's change is handled once the drop is done (dragend), so that
        // a box for it cannot come in the middle of the drop and lose the text.
        if (event.inputType === 'deleteByDrag') {
          draggedFrom = control;
          return;
        }
        if (draggedFrom === control) draggedFrom = null;
        // An engine that reports the commit after compositionend reports a change made already.
        const late = committed !== null && element.value === committed && /Composition/.test(event.inputType);
        committed = null;
        if (late) return;
        knowSeparator();
        view.changed(control);
      });
      element.addEventListener('beforeinput', (event) => {
        if (ended) event.preventDefault();
        else policeInsertion(event, element);
      });
      element.addEventListener('dragend', () => {
        if (draggedFrom !== control) return;
        draggedFrom = null;
        knowSeparator();
        view.changed(control);
      });

    } else if (element instanceof HTMLButtonElement) {
      element.addEventListener('click', () => ended || form.clicked(control));
    }
  });

  // Key preview: every key reaches the form before the focused control, but for the menu's own
  // keys and while the error box is shown (the controller's rule: no event is taken then).
  function keyDown(event) {
    if (ended || form.errorShown() || event.isComposing) return;
    if (menu.barKeyDown(event)) {
      event.preventDefault();
      event.stopPropagation();
      return;
    }
    if (menu.isOpen) return;
    const code = KEY_CODES[event.key];
    if (code === undefined) return;
    const taken = form.keyDown(code, shiftState(event));
    // A single-line field takes no line break: Enter in a field changes no text.
    if (taken || (code === KEY_CODES.Enter && event.target instanceof HTMLInputElement)) {
      event.preventDefault();
    }
  }
  function languageChanged() {
    separator = null;
    knowSeparator();
  }
  document.addEventListener('keydown', keyDown, true);
  window.addEventListener('languagechange', languageChanged);
  windowElement.classList.add('ready');

  return {
    form,
    view,
    menu,
    controls,
    windowElement,
    knowSeparator,
    // The program has ended: nothing reaches the form any more, and no control takes input or
    // the focus (a browser may still hand a hidden field its typed text).
    end() {
      ended = true;
      menu.close(false);
      windowElement.inert = true;
      if (windowElement.contains(document.activeElement)) document.activeElement.blur();
    },
    close() {
      ended = true;
      document.removeEventListener('keydown', keyDown, true);
      window.removeEventListener('languagechange', languageChanged);
      menu.close(false);
      menu.detach();
      box.detach?.();
      form.delete();
    },
  };
}
