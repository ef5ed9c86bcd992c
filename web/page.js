// The web edition's entry: loads the WebAssembly module (the core and the form controller), opens
// the window (window.js) and lets its first activation run; registers the service worker that
// keeps the page for offline use.
import loadDecybel from './decybel.js';
import { openWindow } from './window.js';

// The page ends the program as far as a page can: an installed app's window, or a tab the page
// was opened into, closes; where the browser keeps a tab open, the window goes from it and the
// calculator's state with it, as when the desktop program ends, and the page says so, with how to
// start it again (the focus on that line, so that a screen reader reads it).
function endProgram(opened) {
  opened.end();
  window.close();
  setTimeout(() => {
    if (window.closed) return;
    opened.windowElement.hidden = true;
    const ended = document.getElementById('ended');
    ended.hidden = false;
    ended.focus();
  }, 0);
}

async function start() {
  const decybel = await loadDecybel();
  let opened = null;
  opened = openWindow(decybel, {
    // The program file's name gives the application title, as on the desktop: decybel.wasm.
    programFile: new URL('decybel.wasm', import.meta.url).pathname,
    quit: () => endProgram(opened),
  });
  document.title = opened.form.title();
  opened.form.activated();
  // The window is up and the first keystroke computes: the benchmark times navigation to here.
  performance.mark('decybel-ready');
  document.documentElement.dataset.ready = 'true';
  setTimeout(opened.knowSeparator, 0);
}

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
start();
