// The behaviour suite's page: the web edition's own page skeleton and style, the suite's module
// (the page's bindings, the suite and its web driver), and the run, whose output and exit code
// the test reads (behaviour_suite.test.mjs).
import loadSuite from './decybel_suite.js';
import { decybelCalls } from '../page/decybel_module.js';
import { makeSuiteDriver } from './suite_driver.js';

async function run() {
  // The same skeleton and style as the page's, taken from it rather than written twice: the
  // build writes the design's controls into both.
  const site = new URL('../site/index.html', location.href);
  const page = new DOMParser().parseFromString(await (await fetch(site)).text(), 'text/html');
  const style = document.createElement('link');
  style.rel = 'stylesheet';
  style.href = new URL(page.querySelector('link[rel="stylesheet"]').getAttribute('href'), site).href;
  const styled = new Promise((resolve, reject) => {
    style.onload = resolve;
    style.onerror = () => reject(new Error(`the page's style ${style.href} did not load`));
  });
  document.head.append(style);
  await styled;
  document.body.replaceChildren(...[...page.body.children].map((node) => document.adoptNode(node)));
  const output = [];
  const suite = await loadSuite({
    print: (line) => output.push(line),
    printErr: (line) => output.push(line),
  });
  // The page's calls over this module's exports, as the page makes them over its own module's.
  const decybel = {
    ...decybelCalls((name) => suite[`_${name}`], () => suite.HEAPU8),
    suiteBoxShown: suite.suiteBoxShown,
    suiteAfterChange: suite.suiteAfterChange,
  };
  window.decybelSuite = makeSuiteDriver(decybel, new URL('decybel_suite.wasm', import.meta.url).pathname);
  const filter = new URLSearchParams(location.search).get('filter') ?? '';
  const exitCode = suite.runSuite(filter);
  window.suiteResult = { exitCode, output };
}
run().catch((error) => {
  window.suiteResult = { exitCode: -1, output: [String(error?.stack ?? error)] };
});
