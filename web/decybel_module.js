// The page's WebAssembly module (decybel.wasm: the core and the form controller) as the page's
// script calls it: the PageForm class and the few functions of the page, over the module's
// exports (page_form_binding.cpp, levels_binding.cpp). Texts cross as the module's exchange has
// them (module_exchange.h): UTF-16 units written into the module's memory, UTF-8 answers read
// from it. Nothing else stands between the script and the module.

// The module's calls as the script makes them. `exported(name)`: the module's function of that
// name; `memory()`: the module's memory as it is now (it is replaced when it grows).
export function decybelCalls(exported, memory) {
  const call = (name) => exported(name);
  const textBuffer = call('decybel_text_buffer');
  const decoder = new TextDecoder();
  let buffer = null;
  let bytes = null;
  let units = null;
  let words = null;
  function views() {
    const now = memory().buffer;
    if (now === buffer) return;
    buffer = now;
    bytes = new Uint8Array(now);
    units = new Uint16Array(now);
    words = new Uint32Array(now);
  }
  // Writes `text` for the next call; its number of units, which the call takes.
  function put(text) {
    const at = textBuffer(text.length) >>> 1;
    views();
    for (let i = 0; i < text.length; ++i) units[at + i] = text.charCodeAt(i);
    return text.length;
  }
  function answer(address) {
    views();
    const at = address >>> 0;
    return decoder.decode(bytes.subarray(at + 4, at + 4 + words[at >>> 2]));
  }

  const form = {};
  for (const name of ['new', 'delete', 'created', 'activated', 'regional_settings_changed', 'key_down', 'changed', 'clicked', 'chosen', 'text_refused', 'error_box_closed', 'title']) {
    form[name] = call(`decybel_page_form_${name}`);
  }
  const takenLine = call('decybel_taken_line');
  const firstLineLength = call('decybel_first_line_length');
  const shownErrorText = call('decybel_shown_error_text');

  // The page's one form; each method is one event of the page, answered with the changes it made
  // (JSON, PageView in page_form_binding.cpp).
  class PageForm {
    constructor(programFile) {
      this.form = form.new(put(programFile));
    }
    created(separator) {
      return answer(form.created(this.form, put(separator)));
    }
    activated(focused) {
      return answer(form.activated(this.form, focused));
    }
    regionalSettingsChanged(separator, focused) {
      return answer(form.regional_settings_changed(this.form, put(separator), focused));
    }
    keyDown(key, shift, focused) {
      return answer(form.key_down(this.form, key, shift, focused));
    }
    changed(control, text, focused) {
      return answer(form.changed(this.form, control, put(text), focused));
    }
    clicked(control, focused) {
      return answer(form.clicked(this.form, control, focused));
    }
    chosen(item, focused) {
      return answer(form.chosen(this.form, item, focused));
    }
    textRefused(wouldHold, focused) {
      return answer(form.text_refused(this.form, wouldHold, focused));
    }
    errorBoxClosed(focused) {
      return answer(form.error_box_closed(this.form, focused));
    }
    title() {
      return answer(form.title(this.form));
    }
    delete() {
      form.delete(this.form);
      this.form = 0;
    }
  }

  const calls = {
    PageForm,
    // The length of the first line of `text` when a field of `length` characters, `selected` of
    // them selected, takes that line whole; else -1.
    takenLine: (text, length, selected) => takenLine(put(text), length, selected),
    firstLineLength: (text) => firstLineLength(put(text)),
    shownErrorText: (text) => answer(shownErrorText(put(text))),
  };
  // The level routines as the golden cases call them, where the module has them.
  const levels = exported('decybel_run_level_routine');
  if (levels) calls.runLevelRoutine = (...words) => answer(levels(put(words.join(' '))));
  return calls;
}

// What the module asks of its host: to be told when its memory grows (the views of it are made
// anew when the memory is another), and to end, which only a fault of the module asks.
const HOST = {
  env: { emscripten_notify_memory_growth: () => {} },
  wasi_snapshot_preview1: {
    proc_exit: (code) => {
      throw new WebAssembly.RuntimeError(`decybel.wasm ended with ${code}`);
    },
  },
};

// Loads the module from `source`: the promise of its response (compiled while it streams in) or
// its bytes.
export async function loadDecybel(source) {
  const { instance } =
    source instanceof ArrayBuffer || ArrayBuffer.isView(source)
      ? await WebAssembly.instantiate(source, HOST)
      : await WebAssembly.instantiateStreaming(source, HOST);
  const exports = instance.exports;
  // A module without an entry point runs its constructors when the host first asks.
  exports._initialize?.();
  return decybelCalls((name) => exports[name], () => exports.memory);
}
