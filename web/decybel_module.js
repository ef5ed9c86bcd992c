// The page's WebAssembly module (decybel.wasm: the core and the form controller) as the page's
// script calls it: the PageForm class and the few functions of the page, over the module's
// exports (page_form_binding.cpp, levels_binding.cpp). Texts cross as the module's exchange has
// them (module_exchange.h): UTF-16 units written into the module's memory, UTF-8 answers read
// from it; an event's changes are read from it as the module wrote them (change_list.h).
// Nothing else stands between the script and the module.

// The module's calls as the script makes them. `exported(name)`: the module's function of that
// name; `memory()`: the module's memory as it is now (it is replaced when it grows).
export function decybelCalls(exported, memory) {
  const textBuffer = exported('decybel_text_buffer');
  const decoder = new TextDecoder();
  const utf16 = new TextDecoder('utf-16le');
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
  // Where the module takes a text, and for how many units; asked again only for a longer one.
  let room = -1;
  let roomAt = 0;
  // Writes `text` for the next call; its number of units, which the call takes.
  function put(text) {
    if (text.length > room) {
      roomAt = textBuffer(text.length) >>> 1;
      room = text.length;
    }
    views();
    for (let i = 0; i < text.length; ++i) units[roomAt + i] = text.charCodeAt(i);
    return text.length;
  }
  function answer(address) {
    views();
    const at = address >>> 0;
    return decoder.decode(bytes.subarray(at + 4, at + 4 + words[at >>> 2]));
  }

  // Each kind of change by the code of its letter (PageView in page_form_binding.cpp), with
  // which of its two numbers name a text.
  const KINDS = [];
  for (const [letter, aIsText = false, bIsText = false] of [['t', false, true], ['n', false, true], ['e', true, true], ['h'], ['s'], ['f'], ['a'], ['c'], ['q'], ['k']]) {
    KINDS[letter.charCodeAt(0)] = { letter, aIsText, bIsText };
  }
  // An event's changes in one flat list, three items to a change: its kind's letter, a and b, a
  // change's text in place of its number. The common short texts are made unit by unit: on a
  // keystroke's way, with the caches cold, that is a few microseconds less than a decoder or
  // fromCharCode over a view of the memory.
  function changes(address) {
    views();
    let at = address >>> 2;
    const count = words[at++];
    const first = at;
    at += 3 * count;
    const table = at + 1;
    const unitsAt = (table + 2 * words[at]) * 2;
    const text = (number) => {
      const from = unitsAt + words[table + 2 * number];
      const end = from + words[table + 2 * number + 1];
      if (end - from > 64) return utf16.decode(units.subarray(from, end));
      let made = '';
      for (let k = from; k < end; ++k) made += String.fromCharCode(units[k]);
      return made;
    };
    const list = new Array(3 * count);
    for (let i = 0; i < 3 * count; i += 3) {
      const kind = KINDS[words[first + i]];
      const a = words[first + i + 1] | 0;
      const b = words[first + i + 2] | 0;
      list[i] = kind.letter;
      list[i + 1] = kind.aIsText ? text(a) : a;
      list[i + 2] = kind.bIsText ? text(b) : b;
    }
    return list;
  }

  const form = {};
  for (const name of ['new', 'delete', 'created', 'activated', 'regional_settings_changed', 'key_down', 'changed', 'clicked', 'chosen', 'text_refused', 'error_box_closed', 'title']) {
    form[name] = exported(`decybel_page_form_${name}`);
  }
  const takenLine = exported('decybel_taken_line');
  const firstLineLength = exported('decybel_first_line_length');
  const shownErrorText = exported('decybel_shown_error_text');

  // The page's one form; each method is one event of the page, answered with the changes it made
  // (PageView in page_form_binding.cpp).
  class PageForm {
    constructor(programFile) {
      this.form = form.new(put(programFile));
    }
    created(separator) {
      return changes(form.created(this.form, put(separator)));
    }
    activated(focused) {
      return changes(form.activated(this.form, focused));
    }
    regionalSettingsChanged(separator, focused) {
      return changes(form.regional_settings_changed(this.form, put(separator), focused));
    }
    keyDown(key, shift, focused) {
      return changes(form.key_down(this.form, key, shift, focused));
    }
    changed(control, text, focused) {
      return changes(form.changed(this.form, control, put(text), focused));
    }
    clicked(control, focused) {
      return changes(form.clicked(this.form, control, focused));
    }
    chosen(item, focused) {
      return changes(form.chosen(this.form, item, focused));
    }
    textRefused(wouldHold, focused) {
      return changes(form.text_refused(this.form, wouldHold, focused));
    }
    errorBoxClosed(focused) {
      return changes(form.error_box_closed(this.form, focused));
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
  const { instance } = await instantiate(source);
  const exports = instance.exports;
  // A module without an entry point runs its constructors when the host first asks.
  exports._initialize?.();
  return decybelCalls((name) => exports[name], () => exports.memory);
}

async function instantiate(source) {
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.instantiate(source, HOST);
  const response = await source;
  if (!response.ok) throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
  // A browser compiles only an application/wasm answer as it streams in; a server that sends
  // the module as another type (a plain one's octet-stream) has it compiled once it is all here.
  if (/^application\/wasm\b/i.test(response.headers.get('content-type') ?? '')) {
    return WebAssembly.instantiateStreaming(response, HOST);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), HOST);
}
