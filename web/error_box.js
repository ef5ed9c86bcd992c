// The error box: a modal dialog captioned with the application title, showing the message as
// plain text with one OK button. A page cannot stop inside a handler until the box is closed: the
// box opens and the handler returns; while it is open the modal dialog keeps every input from the
// window and the controller takes no event. Closing the box gives the focus back to the field that
// had it, with its caret and selection as they were, and then tells the controller (`closed()`),
// which runs the rest of the event that raised the box, a second box among it.

export class ErrorBox {
  // `shownText(text)`: the text as the box shows it (the quoted typed text isolated); `onClosed()`
  // runs once the box is closed and the focus back.
  constructor(dialog, shownText = (text) => text, onClosed = () => {}) {
    this.dialog = dialog;
    this.shownText = shownText;
    this.onClosed = onClosed;
    this.caption = dialog.querySelector('.error-caption');
    this.text = dialog.querySelector('.error-text');
    this.ok = dialog.querySelector('button');
    this.returnTo = null;
    this.listening = new AbortController();
    const { signal } = this.listening;
    this.ok.addEventListener('click', () => this.dismiss(), { signal });
    // Escape closes the box as its OK does.
    this.dialog.addEventListener(
      'cancel',
      (event) => {
        event.preventDefault();
        this.dismiss();
      },
      { signal },
    );
  }

  // The window that owned the box is gone: the dialog is left to the next one.
  detach() {
    this.listening.abort();
  }

  get open() {
    return this.dialog.open;
  }

  show(title, text) {
    const focused = document.activeElement;
    if (!this.returnTo && focused instanceof HTMLElement && focused !== document.body) {
      this.returnTo = {
        element: focused,
        start: focused.selectionStart ?? null,
        end: focused.selectionEnd ?? null,
        direction: focused.selectionDirection ?? 'none',
      };
    }
    this.caption.textContent = title;
    this.text.textContent = this.shownText(text);
    this.dialog.showModal();
    this.ok.focus();
  }

  // Closes the box, gives the focus back, then tells the controller.
  dismiss() {
    if (!this.dialog.open) return;
    this.dialog.close();
    this.giveFocusBack();
    this.onClosed();
  }

  giveFocusBack() {
    const back = this.returnTo;
    this.returnTo = null;
    if (!back || !back.element.isConnected || back.element.hidden) return;
    back.element.focus({ preventScroll: true });
    if (back.start !== null && back.element.setSelectionRange) {
      back.element.setSelectionRange(back.start, back.end, back.direction);
    }
  }
}
