// The language's decimal separator read on a thread of its own: setting a language's number
// format up takes a browser some 10 to 50 ms the first time, which the page's thread spends on
// building the window meanwhile. The build makes this one file with what it imports.
import { languageDecimalSeparator } from './separator.js';

// The page's language comes from the page: a worker's own may be another's (an emulated one).
onmessage = (event) => postMessage(languageDecimalSeparator(String(event.data)));
