// The web edition's entry: loads the WebAssembly module (the core and the form controller), builds
// the window from the form's tables, and hands every event of the page to the controller.
import loadDecybel from './decybel.js';
import { buildForm } from './form_dom.js';
import { DomView } from './dom_view.js';
import { ErrorBox } from './error_box.js';
import { Menu } from './menu.js';

// The modifier keys as the controller counts them.
const SHIFT = 1;
const ALT = 2;
const CTRL = 4;
// The virtual-key codes of the keys that the keyboard rules tell apart.
const KEY_CODES = { Tab: 9, Enter: 13 };

// The decimal separator of the browser's language, as the desktop takes the system's.
function languageDecimalSeparator() {
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? '.';
  } catch {
    return '.';
  }
}

// A single-line field keeps of a pasted or dropped text only what comes before its first line
// break (CR, LF or CR LF).
function firstLine(text) {
  const end = text.search(/[\r\n]/);
  return end < 0 ? text : text.slice(0, end);
}

function shiftState(event) {
  return (event.shiftKey ? SHIFT : 0) | (event.altKey ? ALT : 0) | (event.ctrlKey ? CTRL : 0);
}

// The page ends the program as far as a page can: an installed app's window, or a tab the page
// was opened into, closes; where the browser keeps a tab open, the window goes from it and the
// calculator's state with it, as when the desktop program ends.
let ended = false;
function endProgram(windowElement) {
  ended = true;
  window.close();
  setTimeout(() => {
    if (!window.closed) windowElement.hidden = true;
  }, 0);
}

async function start() {
  const decybel = await loadDecybel();
  // The language's number format takes the browser some 20 ms to set up the first time: it is
  // read once the window is up, or at the first change of a field if that comes sooner, and again
  // whenever the language changes.
  let separator = null;
  const design = JSON.parse(decybel.formDesignJson());
  const fieldLimit = decybel.longestFieldText();
  const windowElement = document.getElementById('window');
  const byName = buildForm(design, {
    caption: document.getElementById('caption'),
    client: document.getElementById('client'),
    fieldLimit,
  });
  const controls = design.controls.map((control) => byName.get(control.name));
  const errorBox = new ErrorBox(document.getElementById('error-box'));

  let form = null;
  const menu = new Menu(document.getElementById('menu-bar'), design.menu, (item) =>
    form.menuClicked(item),
  );
  const view = new DomView({
    controls,
    menuItems: menu.elements,
    errorBox,
    separator: () => separator ?? '.',
    quit: () => endProgram(windowElement),
  });
  // The program file's name gives the application title, as on the desktop: decybel.wasm.
  const programFile = new URL('decybel.wasm', import.meta.url).pathname;
  form = new decybel.PageForm(view, programFile);
  view.form = form;
  document.title = form.title();
  form.created();

  function knowSeparator() {
    if (separator !== null) return;
    separator = languageDecimalSeparator();
    form.regionalSettingsChanged();
  }

  controls.forEach((element, control) => {
    if (element instanceof HTMLInputElement) {
      element.addEventListener('input', () => {
        knowSeparator();
        form.changed(control);
      });
      element.addEventListener('paste', (event) => {
        event.preventDefault();
        insertFirstLine(element, control, event.clipboardData?.getData('text/plain') ?? '');
      });
      element.addEventListener('drop', (event) => {
        const text = event.dataTransfer?.getData('text/plain') ?? '';
        if (firstLine(text) === text) return;
        event.preventDefault();
        element.focus();
        insertFirstLine(element, control, text);
      });
    } else if (element instanceof HTMLButtonElement) {
      element.addEventListener('click', () => form.clicked(control));
    }
  });

  // What a paste or a drop brings, up to its first line break and to the field's length limit,
  // in place of the selection; a change like a typed one.
  function insertFirstLine(element, control, text) {
    const start = element.selectionStart ?? element.value.length;
    const end = element.selectionEnd ?? start;
    let line = firstLine(text);
    const room = fieldLimit - (element.value.length - (end - start));
    if (line.length > room) line = line.slice(0, Math.max(0, room));
    if (line === '' && start === end) return;
    knowSeparator();
    element.setRangeText(line, start, end, 'end');
    form.changed(control);
  }

  // Key preview: every key reaches the form before the focused control, but for the menu's own
  // keys and while the error box holds the window off.
  document.addEventListener(
    'keydown',
    (event) => {
      if (ended || errorBox.open || event.isComposing) return;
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
    },
    true,
  );
  window.addEventListener('languagechange', () => {
    separator = null;
    knowSeparator();
  });

  windowElement.classList.add('ready');
  form.activated();
  // The window is up and the first keystroke computes: the benchmark times navigation to here.
  performance.mark('decybel-ready');
  document.documentElement.dataset.ready = 'true';
  setTimeout(knowSeparator, 0);
}

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
start();
