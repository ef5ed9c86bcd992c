// The web edition's entry: loads the WebAssembly module (the core and the form controller), opens
// the window (window.js) and lets its first activation run; registers the service worker that
// keeps the page for offline use, and offers a new version once one is ready. The build joins
// this and the modules it imports into one file (tools/write_site.mjs).
import { loadDecybel } from './decybel_module.js';
import { openWindow } from './window.js';
// Written by the build: the names of the site's content-named files.
import { SEPARATOR_WORKER, WASM_FILE } from './site_files.js';

// The page's script runs: the line that says why a page without it stayed empty is not needed.
const startFailure = document.getElementById('start-failure');
startFailure.hidden = true;

// Why the module could not start, for the user and whoever hosts the page: what the browser was
// refused (its security policy, seen as a violation report) or what failed.
const refusals = [];
document.addEventListener('securitypolicyviolation', (event) => refusals.push(event));
function showStartFailure(error) {
  const wasmRefused = refusals.some(
    (event) => event.blockedURI === 'wasm-eval' || /wasm|eval/i.test(event.sample ?? '') || event.blockedURI === 'eval',
  );
  startFailure.textContent = wasmRefused
    ? 'Kalkulator nie może się uruchomić: zasady bezpieczeństwa strony (nagłówek Content-Security-Policy) ' +
      "nie pozwalają uruchomić WebAssembly. Serwer musi dodać 'wasm-unsafe-eval' do script-src."
    : `Kalkulator nie może się uruchomić: nie wczytał się jego moduł WebAssembly (${error?.message ?? error}). ` +
      'Serwer musi wysyłać plik .wasm jako application/wasm, a nagłówek Content-Security-Policy, jeśli jest, ' +
      "musi mieć w script-src 'self' i 'wasm-unsafe-eval'.";
  startFailure.classList.add('now');
  startFailure.hidden = false;
}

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
  // The benchmark reads the way to the first result from these marks (bench/web/figures.mjs).
  performance.mark('decybel-script');
  // The window's controls are built while the browser compiles the module (the page's head asked
  // for its bytes already).
  const loading = loadDecybel(fetch(new URL(WASM_FILE, import.meta.url))).then((decybel) => {
    performance.mark('decybel-module');
    return decybel;
  });
  // The module's bytes go to the compiler, and the document ends its parsing, in tasks of their
  // own before the window is built: built first, the window was styled at the end of parsing, and
  // the compiler had the bytes only after that (43.6 ms to the first result, against 39.0 so).
  await new Promise((resolve) => setTimeout(resolve, 0));
  let opened = null;
  opened = await openWindow(loading, {
    // The program file's name gives the application title, as on the desktop: decybel.wasm.
    programFile: new URL('decybel.wasm', import.meta.url).pathname,
    quit: () => endProgram(opened),
  });
  performance.mark('decybel-window');
  document.title = opened.form.title();
  opened.form.activated();
  // The window is up and the first keystroke computes: the benchmark times navigation to here.
  performance.mark('decybel-ready');
  document.documentElement.dataset.ready = 'true';
  // The language's separator is read on a thread of its own, started once the window is up:
  // starting a worker takes this thread some 2 ms that the first result need not wait for, and a
  // change that comes before its answer reads the separator itself.
  readSeparatorElsewhere().then(opened.knowSeparator);
}

// The separator from separator_worker.js; null where no worker starts, and the window reads it.
function readSeparatorElsewhere() {
  return new Promise((resolve) => {
    try {
      const worker = new Worker(scriptUrl(SEPARATOR_WORKER), { type: 'module' });
      worker.onmessage = (event) => {
        resolve(String(event.data));
        worker.terminate();
      };
      worker.onerror = () => resolve(null);
      worker.postMessage(navigator.language);
    } catch {
      resolve(null);
    }
  });
}

// The address of one of the page's own worker scripts as a page under Trusted Types must give
// it: through a policy that passes these files only. Where the page's headers allow no such
// policy, the service worker is not registered, and the window reads the separator itself.
let policy = null;
function scriptUrl(file) {
  if (!window.trustedTypes) return file;
  policy ??= window.trustedTypes.createPolicy('decybel', {
    createScriptURL: (url) => {
      if (url !== 'sw.js' && url !== SEPARATOR_WORKER) throw new TypeError(`not a script of the page: ${url}`);
      return url;
    },
  });
  return policy.createScriptURL(file);
}

// A new version waits: the page says so and takes it only when the user asks, by loading itself
// anew; nothing replaces the page under the user's typing.
function offerNewVersion(worker) {
  const notice = document.getElementById('new-version');
  if (!notice.hidden) return;
  notice.hidden = false;
  document.getElementById('new-version-take').addEventListener('click', () => {
    navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload());
    worker.postMessage('take-new-version');
  });
}

async function keepForOffline() {
  // Only a page that an older worker already kept when it loaded has a version to replace: on a
  // first visit the new worker takes the page over (clients.claim) too, and an engine may tell
  // the page of that before its state change reaches the page (WebKit showed the offer on
  // first visits now and then).
  const keptAlready = navigator.serviceWorker.controller !== null;
  const registration = await navigator.serviceWorker.register(scriptUrl('sw.js'));
  const offer = (worker) => {
    if (worker && keptAlready) offerNewVersion(worker);
  };
  offer(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed') offer(worker);
    });
  });
}

// The worker is registered once the page has loaded what it shows, so that its copy of the site
// comes from what the page loaded rather than competing with it.
const loaded = new Promise((resolve) =>
  document.readyState === 'complete' ? resolve() : window.addEventListener('load', resolve, { once: true }),
);
start()
  .catch(showStartFailure)
  .then(() => loaded)
  .then(() => {
    if ('serviceWorker' in navigator && window.isSecureContext) return keepForOffline();
    return undefined;
  })
  .catch(() => {});
