// The three browser engines the page's tests run in, each from Debian's own package, none ever
// downloaded: Chromium through Playwright (the DevTools protocol), Firefox ESR through
// puppeteer-core (WebDriver BiDi) and WebKitGTK through its WebKitWebDriver (classic WebDriver
// over HTTP, its MiniBrowser on an Xvfb display of its own). DECYBEL_ENGINE names the engine of
// a run (chromium by default). Each gives the tests one small page API, the part of Playwright's
// that they use: goto, evaluate, the keyboard, mouse and touch, screenshots and the viewport.
import { spawn } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { chromium } from 'playwright-core';
import { LAUNCH as CHROMIUM_LAUNCH } from './browser.mjs';

export const ENGINE = process.env.DECYBEL_ENGINE ?? 'chromium';
export const ENGINES = ['chromium', 'firefox', 'webkit'];
if (!ENGINES.includes(ENGINE)) throw new Error(`DECYBEL_ENGINE: ${ENGINE} is none of ${ENGINES.join(', ')}`);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The X server, window manager and drivers started for WebKit: ended with the run, however it
// ends (a test file that throws before its `after` hook would leave them running).
const started = new Set();
// Each is a process group of its own, so that a driver is ended with the browser it started.
function startProcess(command, args, options) {
  const child = spawn(command, args, { ...options, detached: true });
  started.add(child);
  child.on('exit', () => started.delete(child));
  return child;
}
function endProcess(child) {
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // Already gone.
  }
}
process.on('exit', () => {
  for (const child of started) endProcess(child);
});

// A key chord as Playwright writes it: "Alt+F", "Control+Shift+Enter", "k".
function chord(text) {
  const parts = text.length > 1 ? text.split('+') : [text];
  const key = parts.pop() || '+';
  return { modifiers: parts, key };
}

// What every engine's page does alike, on top of its own evaluate, keys and pointer.
class EnginePage {
  constructor() {
    this.errors = [];
    this.keyboard = {
      type: (text) => this.typeText(text),
      press: (text) => this.pressChord(chord(text)),
    };
    this.mouse = {
      // `steps`: moved there in as many even steps from where the pointer is.
      move: async (x, y, { steps = 1 } = {}) => {
        const [fromX, fromY] = this.pointerAt ?? [x, y];
        for (let i = 1; i <= steps; ++i) {
          await this.pointerMove(fromX + ((x - fromX) * i) / steps, fromY + ((y - fromY) * i) / steps);
        }
        this.pointerAt = [x, y];
      },
      down: () => this.pointerButton('pointerDown'),
      up: () => this.pointerButton('pointerUp'),
    };
  }

  // The centre of the element, scrolled into view, in viewport pixels.
  async centreOf(selector) {
    const centre = await this.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return null;
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, selector);
    if (!centre) throw new Error(`no element ${selector}`);
    return centre;
  }

  async click(selector) {
    const { x, y } = await this.centreOf(selector);
    await this.pointerClick(x, y);
  }

  async tap(selector) {
    const { x, y } = await this.centreOf(selector);
    await this.touchTap(x, y);
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  // The text of a field replaced as an edit of the user's: its whole text selected, then the new
  // text inserted (beforeinput and input fire), or deleted when empty.
  fill(selector, text) {
    return this.evaluate(
      ({ s, t }) => {
        const element = document.querySelector(s);
        element.focus();
        element.select();
        if (t === '') document.execCommand('delete');
        else document.execCommand('insertText', false, t);
      },
      { s: selector, t: text },
    );
  }

  async waitForFunction(fn, arg, { timeout = 5000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waitForFunction: timed out after ${timeout} ms`);
      await sleep(20);
    }
  }

  inputValue(selector) {
    return this.evaluate((s) => document.querySelector(s).value, selector);
  }
  textContent(selector) {
    return this.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);
  }
  getAttribute(selector, name) {
    return this.evaluate(({ s, n }) => document.querySelector(s).getAttribute(n), { s: selector, n: name });
  }
  // Shown as Playwright counts it: in the layout with a box of some size.
  isVisible(selector) {
    return this.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    }, selector);
  }
  boundingBox(selector) {
    return this.evaluate((s) => {
      const box = document.querySelector(s).getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    }, selector);
  }
  count(selector) {
    return this.evaluate((s) => document.querySelectorAll(s).length, selector);
  }
  // `fn(elements, arg)` in the page.
  $$eval(selector, fn, arg) {
    // One expression, evaluated by the engine's protocol: the page's policy allows no eval.
    return this.evaluate(`(${fn})([...document.querySelectorAll(${JSON.stringify(selector)})], ${JSON.stringify(arg ?? null)})`);
  }
  $eval(selector, fn, arg) {
    return this.evaluate(`(${fn})(document.querySelector(${JSON.stringify(selector)}), ${JSON.stringify(arg ?? null)})`);
  }
  title() {
    return this.evaluate(() => document.title);
  }
}

// --- Chromium: Playwright over the DevTools protocol ---------------------------------------------

class ChromiumPage extends EnginePage {
  constructor(context, page) {
    super();
    this.context = context;
    this.playwright = page;  // for the tests that only Chromium's protocol can do
    this.requests = [];
    context.on('request', (request) => this.requests.push(request.url()));
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
  }
  goto(url) {
    return this.playwright.goto(url);
  }
  evaluate(fn, arg) {
    return this.playwright.evaluate(fn, arg);
  }
  typeText(text) {
    return this.playwright.keyboard.type(text);
  }
  pressChord({ modifiers, key }) {
    return this.playwright.keyboard.press([...modifiers, key].join('+'));
  }
  pointerMove(x, y) {
    return this.playwright.mouse.move(x, y);
  }
  pointerClick(x, y) {
    return this.playwright.mouse.click(x, y);
  }
  pointerButton(action) {
    return action === 'pointerDown' ? this.playwright.mouse.down() : this.playwright.mouse.up();
  }
  emulateMedia(features) {
    return this.playwright.emulateMedia(features);
  }
  touchTap(x, y) {
    return this.playwright.touchscreen.tap(x, y);
  }
  async screenshot({ path, selector }) {
    if (selector) await this.playwright.locator(selector).screenshot({ path });
    else await this.playwright.screenshot({ path });
  }
  isClosed() {
    return this.playwright.isClosed();
  }
  // Chromium's own page is evaluated by the DevTools protocol, which no page policy stops.
  addScript(source) {
    return this.playwright.evaluate(source);
  }
  async close() {
    await this.context.close().catch(() => {});
  }
}

async function launchChromium() {
  const browser = await chromium.launch(CHROMIUM_LAUNCH);
  return {
    name: 'chromium',
    playwright: browser,
    async newPage(options = {}) {
      const { viewport, deviceScaleFactor, isMobile, hasTouch, locale, serviceWorkers = 'block', bypassCSP } = options;
      const context = await browser.newContext({
        viewport,
        deviceScaleFactor,
        isMobile,
        hasTouch,
        locale,
        serviceWorkers,
        bypassCSP,
      });
      return new ChromiumPage(context, await context.newPage());
    },
    close: () => browser.close(),
  };
}

// --- Firefox: puppeteer-core over WebDriver BiDi ------------------------------------------------

class FirefoxPage extends EnginePage {
  constructor(context, page) {
    super();
    this.context = context;
    this.page = page;
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
  }
  goto(url) {
    return this.page.goto(url);
  }
  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  typeText(text) {
    return this.page.keyboard.type(text);
  }
  async pressChord({ modifiers, key }) {
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of [...modifiers].reverse()) await this.page.keyboard.up(modifier);
  }
  pointerMove(x, y) {
    return this.page.mouse.move(x, y);
  }
  pointerClick(x, y) {
    return this.page.mouse.click(x, y);
  }
  pointerButton(action) {
    return action === 'pointerDown' ? this.page.mouse.down() : this.page.mouse.up();
  }
  touchTap(x, y) {
    return this.page.touchscreen.tap(x, y);
  }
  async screenshot({ path, selector }) {
    if (selector) await (await this.page.$(selector)).screenshot({ path });
    else await this.page.screenshot({ path });
  }
  isClosed() {
    return this.page.isClosed();
  }
  // A BiDi evaluation runs in the page's realm without its policy's script rules.
  addScript(source) {
    return this.page.evaluate(source);
  }
  async close() {
    await this.context.close().catch(() => {});
  }
}

// Firefox sets the kind of pointer for the whole browser: a page with
// `hasTouch` opens in a second Firefox, launched for them, whose pointer is a finger's.
const FIREFOX_PREFS = {
  // The offline tests, which need the page's worker, run in Chromium; here every page is fresh
  // from the server, as Chromium's contexts are with their workers blocked.
  'dom.serviceWorkers.enabled': false,
  // Nothing of Firefox's own goes to the network.
  'app.update.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
};
// pointer: coarse, hover: none, as on a phone (the bits of nsIDOMWindowUtils' capabilities), and
// scroll bars over the page, as a phone's are. A desktop Firefox has no viewport meta tag: its
// pages are laid out at the viewport's width as is.
const FIREFOX_TOUCH_PREFS = {
  'ui.primaryPointerCapabilities': 1,
  'ui.allPointerCapabilities': 1,
  'ui.useOverlayScrollbars': 1,
};

async function launchFirefoxProcess(prefs) {
  const { default: puppeteer } = await import('puppeteer-core');
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.DECYBEL_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: prefs,
  });
}

async function launchFirefox() {
  const browser = await launchFirefoxProcess(FIREFOX_PREFS);
  let touchBrowser = null;
  return {
    name: 'firefox',
    async newPage(options = {}) {
      const { viewport = { width: 1280, height: 720 }, deviceScaleFactor, isMobile, hasTouch, locale } = options;
      let from = browser;
      if (hasTouch) {
        touchBrowser ??= launchFirefoxProcess({ ...FIREFOX_PREFS, ...FIREFOX_TOUCH_PREFS });
        from = await touchBrowser;
      }
      const context = await from.createBrowserContext();
      const page = await context.newPage();
      // Touch comes with the browser (its preferences), not from a page override.
      await page.setViewport({ ...viewport, deviceScaleFactor: deviceScaleFactor ?? 1, isMobile });
      if (locale) await page.emulateLocale(locale);
      return new FirefoxPage(context, page);
    },
    async close() {
      await browser.close();
      if (touchBrowser) await (await touchBrowser).close();
    },
  };
}

// --- WebKit: WebKitWebDriver, classic WebDriver over HTTP --------------------------------------

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X display of its own for WebKitGTK's MiniBrowser, which has no headless mode: Xvfb picks a
// free display number and writes it to the pipe.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = startProcess('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    let text = '';
    xvfb.on('error', reject);
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ display: `:${text.trim()}`, process: xvfb });
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

// WebDriver's codes of the named keys.
const WEBDRIVER_KEYS = {
  Backspace: '\uE003',
  Tab: '\uE004',
  Enter: '\uE007',
  Shift: '\uE008',
  Control: '\uE009',
  Alt: '\uE00A',
  Escape: '\uE00C',
  End: '\uE010',
  Home: '\uE011',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
  Delete: '\uE017',
};
const webdriverKey = (key) => WEBDRIVER_KEYS[key] ?? key;

class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.path = `/session/${id}`;
  }
  async call(method, path, body) {
    const response = await fetch(this.base + this.path + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  }
}

// The host of a page in a frame narrower than MiniBrowser's window: a page that the test server
// serves beside the site (page_fixture.mjs).
export const VIEWPORT_FRAME = {
  path: '/decybel-test-viewport.html',
  html: `<!doctype html><html style="margin:0;overflow:hidden"><body style="margin:0">
<iframe style="display:block;border:0"></iframe>
<script>
const query = new URLSearchParams(location.search);
const frame = document.querySelector('iframe');
frame.style.width = query.get('width') + 'px';
frame.style.height = query.get('height') + 'px';
frame.src = query.get('src');
frame.focus();
</script>`,
};

// MiniBrowser's window is never narrower than its toolbar.
const NARROWEST_WINDOW = 447;

class WebKitPage extends EnginePage {
  constructor(session, options, released) {
    super();
    this.session = session;
    this.options = options;
    this.released = released;
    this.closed = false;
  }

  async goto(url) {
    if (this.frame) {
      // A viewport narrower than the window: the page in a frame of that size at the window's
      // top left, which lays it out, and answers its media queries, as that viewport would. The
      // frame's host is of the page's origin (VIEWPORT_FRAME, served beside the site), so that
      // the page may give its fields the focus as a page of a tab does.
      const { width, height } = this.frame;
      const host = new URL(VIEWPORT_FRAME.path, url);
      host.search = new URLSearchParams({ width, height, src: url }).toString();
      await this.session.call('POST', '/frame', { id: null });
      await this.session.call('POST', '/url', { url: host.href });
      await this.session.call('POST', '/frame', { id: 0 });
    } else {
      await this.session.call('POST', '/url', { url });
    }
    // WebDriver tells nothing of the page's errors: the page keeps them from now on.
    await this.evaluate(() => {
      window.decybelErrors = [];
      window.addEventListener('error', (event) => window.decybelErrors.push(event.message));
      window.addEventListener('unhandledrejection', (event) => window.decybelErrors.push(String(event.reason)));
      window.addEventListener('securitypolicyviolation', (event) =>
        window.decybelErrors.push(`refused by ${event.violatedDirective}: ${event.blockedURI}`),
      );
      const consoleError = console.error.bind(console);
      console.error = (...args) => {
        window.decybelErrors.push(args.join(' '));
        consoleError(...args);
      };
    });
  }

  // The viewport at the size asked for: the window's size less what MiniBrowser draws around it.
  async setViewport({ width, height }) {
    if (width < NARROWEST_WINDOW) {
      this.frame = { width, height };
      ({ width, height } = { width: NARROWEST_WINDOW, height });
    }
    await this.session.call('POST', '/window/rect', { width, height });
    const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    if (inner[0] !== width || inner[1] !== height) {
      await this.session.call('POST', '/window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    }
  }

  async evaluate(fn, arg) {
    const source = typeof fn === 'function' ? `(${fn})` : `(() => (${fn}))`;
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${source}(arguments[0]))
        .then((value) => done(value === undefined ? { undefined: true } : { value }),
          (error) => done({ error: String(error && error.stack || error) }));`;
    const result = await this.session.call('POST', '/execute/async', { script, args: [arg ?? null] });
    if (result?.error) throw new Error(result.error);
    return result?.undefined ? undefined : result?.value;
  }

  keys(actions) {
    return this.session.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }
  typeText(text) {
    const actions = [];
    for (const character of text) actions.push({ type: 'keyDown', value: character }, { type: 'keyUp', value: character });
    return this.keys(actions);
  }
  pressChord({ modifiers, key }) {
    const codes = [...modifiers, key].map(webdriverKey);
    return this.keys([
      ...codes.map((value) => ({ type: 'keyDown', value })),
      ...codes.reverse().map((value) => ({ type: 'keyUp', value })),
    ]);
  }
  pointer(pointerType, actions) {
    return this.session.call('POST', '/actions', {
      actions: [{ type: 'pointer', id: pointerType, parameters: { pointerType }, actions }],
    });
  }
  pointerMove(x, y) {
    return this.pointer('mouse', [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }]);
  }
  pointerButton(action) {
    return this.pointer('mouse', [{ type: action, button: 0 }]);
  }
  pointerClick(x, y) {
    return this.pointer('mouse', [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 },
      { type: 'pointerUp', button: 0 },
    ]);
  }
  touchTap(x, y) {
    return this.pointer('touch', [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 },
      { type: 'pointerUp', button: 0 },
    ]);
  }
  async screenshot({ path, selector }) {
    // WebKit draws what it last painted: the page's changes are painted first.
    await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shotOf = async (css) => {
      const element = await this.session.call('POST', '/element', { using: 'css selector', value: css });
      return this.session.call('GET', `/element/${Object.values(element)[0]}/screenshot`);
    };
    let data;
    if (selector) {
      data = await shotOf(selector);
    } else if (this.frame) {
      // The viewport is the frame.
      await this.session.call('POST', '/frame/parent', {});
      data = await shotOf('iframe');
      await this.session.call('POST', '/frame', { id: 0 });
    } else {
      data = await this.session.call('GET', '/screenshot');
    }
    await writeFile(path, Buffer.from(data, 'base64'));
  }
  async collectErrors() {
    if (this.closed) return;
    try {
      this.errors.push(...((await this.evaluate(() => window.decybelErrors ?? [])) ?? []));
    } catch {
      // The window has gone (the program ended it).
    }
  }
  isClosed() {
    return this.session.call('GET', '/window').then(() => false, () => true);
  }
  // The driver's scripts run outside the page's policy.
  addScript(source) {
    return this.evaluate(`(() => { ${source}\n; return null; })()`);
  }
  async close() {
    if (this.closed) return;
    this.closed = true;
    await this.session.call('DELETE', '').catch(() => {});
    this.released();
  }
}

// One driver for each language asked for: WebKitGTK takes the browser's language from its
// process's environment, the only way to set it here.
async function startWebKitDriver(display, locale) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, LANG: `${locale.replace('-', '_')}.UTF-8` };
  delete env.LANGUAGE;
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  const driver = startProcess(process.env.DECYBEL_WEBKITDRIVER ?? '/usr/bin/WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env,
  });
  const base = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    try {
      await (await fetch(`${base}/status`)).json();
      return { base, process: driver };
    } catch (error) {
      if (tries > 100) throw error;
      await sleep(50);
    }
  }
}

async function launchWebKit() {
  const xvfb = await startXvfb();
  // A window manager gives MiniBrowser's window the focus, as a user's desktop does: without one
  // the page never has it, and no element matches :focus.
  const windowManager = startProcess('openbox', ['--sm-disable'], { stdio: 'ignore', env: { ...process.env, DISPLAY: xvfb.display } });
  await sleep(200);
  // WebKitWebDriver holds one session at a time: a driver for each page open at once.
  const drivers = [];  // { locale, started: the promise of the driver, busy }
  return {
    name: 'webkit',
    async newPage(options = {}) {
      const locale = options.locale ?? 'en-US';
      let driver = drivers.find((d) => d.locale === locale && !d.busy);
      if (!driver) {
        driver = { locale, started: startWebKitDriver(xvfb.display, locale), busy: false };
        drivers.push(driver);
      }
      driver.busy = true;
      // On a loaded machine a driver now and then never answers for the browser it starts (seen
      // hanging for the five minutes until fetch gave up): that driver and its browser are
      // ended and a fresh one is asked, three times at the most.
      let value;
      for (let attempt = 1; ; ++attempt) {
        const { base, process: child } = await driver.started;
        try {
          const response = await fetch(`${base}/session`, {
            method: 'POST',
            headers: { 'content-type': 'application/json' },
            body: JSON.stringify({ capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { args: ['--automation'] } } } }),
            signal: AbortSignal.timeout(60_000),
          });
          ({ value } = await response.json());
          if (value.error) throw new Error(`WebKitWebDriver: ${value.error}: ${value.message}`);
          break;
        } catch (error) {
          endProcess(child);
          if (attempt === 3) throw error;
          driver.started = startWebKitDriver(xvfb.display, locale);
        }
      }
      const { base } = await driver.started;
      const page = new WebKitPage(new WebDriverSession(base, value.sessionId), options, () => {
        driver.busy = false;
      });
      await page.setViewport(options.viewport ?? { width: 1280, height: 720 });
      return page;
    },
    async close() {
      for (const driver of drivers) endProcess((await driver.started).process);
      endProcess(windowManager);
      endProcess(xvfb.process);
    },
  };
}

export function launchEngine(name = ENGINE) {
  if (name === 'firefox') return launchFirefox();
  if (name === 'webkit') return launchWebKit();
  return launchChromium();
}

// node:test's `skip` for a test on a touch screen whose layout comes from its coarse pointer (a
// phone on its side, a tablet), which WebKitGTK here cannot have; a portrait phone's layout
// comes from its width alone.
export function touchScreen() {
  return onlyIn(['chromium', 'firefox'], 'no touch screen (a coarse pointer) can be had here');
}

// What a test needs that the engine of the run cannot give: node:test's `skip` with the reason,
// or false where it runs. `needs`: the engines that can.
export function onlyIn(needs, reason) {
  return needs.includes(ENGINE) ? false : `${ENGINE}: ${reason}`;
}
