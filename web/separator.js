// The decimal separator of the browser's language, as the desktop takes the system's: read by
// the page's window (window.js) and, off the page's own thread, by separator_worker.js.
export function languageDecimalSeparator(language = navigator.language) {
  try {
    const parts = new Intl.NumberFormat(language).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? '.';
  } catch {
    return '.';
  }
}
