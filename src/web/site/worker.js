// The engine off the page's thread: one call at a time, so the page stays
// responsive while a surface is drawn. Each request carries the page's
// values by scene key that changed since the page last sent or heard them;
// each reply the values the engine changed (y2 after the window, the
// angles after a drag; a whole scene after an opened file), and when any
// value changed the address fragment for them and the sliders' positions;
// for a run, the picture and its message.
'use strict';
importScripts('fetch_bytes.js', 'isoshade.js');

let engine = null;
const keys = []; // scene key paths, in the engine's order
const keyIndex = new Map(); // scene key path -> its index
let valuesSent = false; // the request being answered changed values
let formulaSent = false; // ... among them the formula
let linkSent = false; // a reply has carried the address

// The engine's runs (web_api.cpp).
const RUN = { start: 0, moving: 1, option: 2 };

function withText(text, call) {
  const bytes = engine.lengthBytesUTF8(text) + 1;
  const at = engine._malloc(bytes);
  engine.stringToUTF8(text, at, bytes);
  try {
    return call(at);
  } finally {
    engine._free(at);
  }
}

// A file's bytes in the engine's memory as the file holds them: the
// engine's reader, not the browser's decoder, judges what is text.
function withBytes(bytes, call) {
  const at = engine._malloc(Math.max(bytes.length, 1));
  engine.HEAPU8.set(bytes, at);
  try {
    return call(at, bytes.length);
  } finally {
    engine._free(at);
  }
}

function text(at) { return engine.UTF8ToString(at); }

function setValues(values) {
  valuesSent = false;
  formulaSent = 'formula' in values;
  for (const [path, value] of Object.entries(values)) {
    const index = keyIndex.get(path);
    if (index === undefined) continue;
    withText(value, (at) => engine._isoshade_set_value(index, at));
    valuesSent = true;
  }
  engine._isoshade_values_set();
}

// The values the engine changed since the page last heard of them.
function changedValues() {
  const changed = {};
  const count = engine._isoshade_changed_count();
  for (let i = 0; i < count; ++i) {
    const index = engine._isoshade_changed_key(i);
    changed[keys[index]] = text(engine._isoshade_value(index));
  }
  return changed;
}

function values() {
  const all = {};
  keys.forEach((path, index) => { all[path] = text(engine._isoshade_value(index)); });
  return all;
}

function message() {
  const words = text(engine._isoshade_message());
  if (!words) return null;
  return {
    text: words,
    meaning: text(engine._isoshade_meaning()),
    field: text(engine._isoshade_message_field()),
    formulaStop: engine._isoshade_formula_stop(),
    formulaEndedEarly: engine._isoshade_formula_ended_early() !== 0,
    fixPlace: engine._isoshade_fix_place(),
    fixAdvice: text(engine._isoshade_fix_advice()),
    fixFormula: text(engine._isoshade_fix_formula()),
  };
}

function sliderPositions() {
  return [0, 1, 2, 3, 4].map((p) => engine._isoshade_slider_position(p));
}

// Every reply: what the page shows besides the picture, of it only what
// changed (all the values for an opened scene: `whole`); with a new
// formula, the parameters it uses (bit p for parameter p).
function reply(kind, id, extra, whole) {
  const changed = changedValues();
  const news = whole || valuesSent || !linkSent || Object.keys(changed).length > 0;
  const formulaNews = whole || formulaSent || !linkSent || 'formula' in changed;
  linkSent = true;
  return Object.assign({
    kind, id, values: whole ? values() : changed,
    link: news ? text(engine._isoshade_link()) : undefined,
    sliders: news ? sliderPositions() : undefined,
    used: formulaNews ? engine._isoshade_record_choices() : undefined,
  }, extra);
}

// The pictures' buffers the page has drawn and sent back. Filling one
// costs a copy of the picture (a tenth of a millisecond at 500 x 500); a
// fresh buffer for every frame costs 3 to 8 ms more (allocated and
// cleared, then collected).
const spareBuffers = [];

function pictureBuffer(bytes) {
  const spare = spareBuffers.pop();
  return spare && spare.byteLength === bytes ? spare : new ArrayBuffer(bytes);
}

// A long run pauses in this event loop now and then (isoshade_page_pause in
// web_api.cpp): a macrotask of its own channel, so that the page's messages
// queued meanwhile come first and a Cancel among them is heard; no timer,
// whose clamping would idle the run. Nothing calls into the engine while
// it is paused: the queue waits for the run (`running`) before the next
// request.
const pauses = new MessageChannel();
let resume = null;
pauses.port1.onmessage = () => resume();
let running = null; // the run under way, a promise of its reply
let runningId = 0; // its request, 0 when none
let cancelledId = 0; // the request the page cancelled last

function runPaused() {
  return new Promise((resolve) => {
    resume = () => resolve(cancelledId === runningId ? 0 : 1);
    pauses.port2.postMessage(null);
  });
}

// The status line of what a long run has drawn so far.
function runProgress(at) {
  postMessage({ kind: 'progress', id: runningId, status: text(at) });
}

function run(runKind, id, extra) {
  runningId = id;
  running = engine.ccall('isoshade_run_pausing', 'number', ['number'], [runKind], { async: true })
    .then((code) => showRun(code !== 0, runKind, id, extra))
    .finally(() => {
      running = null;
      runningId = 0;
    });
}

function showRun(failed, runKind, id, extra) {
  const width = engine._isoshade_width();
  const height = engine._isoshade_height();
  const at = engine._isoshade_rgba();
  const rgba = new Uint8Array(pictureBuffer(4 * width * height));
  rgba.set(engine.HEAPU8.subarray(at, at + rgba.length));
  postMessage(reply('picture', id, Object.assign({
    runKind, width, height, rgba,
    triangles: engine._isoshade_triangles(),
    milliseconds: engine._isoshade_milliseconds(),
    exact: engine._isoshade_exact() !== 0,
    exactStep: engine._isoshade_exact_step(),
    cancelled: engine._isoshade_cancelled() !== 0,
    status: text(engine._isoshade_status()),
    detail: text(engine._isoshade_detail()),
    message: failed ? message() : null,
  }, extra)), [rgba.buffer]);
}

// A reply without a picture: a message, or only the values.
function noPicture(id, extra) {
  postMessage(reply('values', id, Object.assign({ message: message() }, extra)));
}

function openScene(code, id, extra) {
  // 1: the file or link itself is at fault and nothing changed.
  postMessage(reply('scene', id, Object.assign({ code, message: code === 0 ? null : message() },
    extra), true));
}

// A message of the page's own, worded as the engine's are.
function pageMessage(words) {
  return { text: words, meaning: '', field: '', formulaStop: 0, formulaEndedEarly: false };
}

// A gallery scene file's bytes ("torus.toml"), or null after replying to
// request `id` with the file at fault (nothing changes).
async function galleryScene(file, id) {
  try {
    return await fetchBytes(`gallery/${file}`, `the gallery scene '${file}'`);
  } catch (error) {
    if (!(error instanceof NotFetched)) throw error;
    postMessage(reply('scene', id, { code: 1, message: pageMessage(error.message), name: file },
      true));
    return null;
  }
}

const handlers = {
  run: (r) => run(r.runKind, r.id),
  'begin-drag': (r) => {
    const ok = engine._isoshade_begin_drag(r.light ? 1 : 0) !== 0;
    postMessage(reply('drag-begun', r.id, { ok, message: ok ? null : message() }));
  },
  drag: (r) => {
    engine._isoshade_move_drag(r.dx, r.dy);
    run(RUN.moving, r.id);
  },
  // The keyboard's turn: a press and a move in one.
  turn: (r) => {
    if (engine._isoshade_begin_drag(r.light ? 1 : 0) === 0) {
      noPicture(r.id);
      return;
    }
    engine._isoshade_move_drag(r.dx, r.dy);
    run(RUN.moving, r.id);
  },
  zoom: (r) => {
    const outcome = engine._isoshade_zoom(r.x, r.y, r.notches);
    if (outcome === 0) {
      run(RUN.moving, r.id);
    } else {
      noPicture(r.id, outcome === 2 ? {
        message: null,
        status: text(engine._isoshade_zoom_limit()),
      } : {});
    }
  },
  reset: (r) => {
    if (engine._isoshade_reset_view() !== 0) run(RUN.moving, r.id);
    else noPicture(r.id, { message: null });
  },
  slide: (r) => {
    if (!r.play) {
      if (engine._isoshade_slide(r.parameter, r.position) !== 0) run(RUN.moving, r.id, { play: null });
      else noPicture(r.id, { play: null });
      return;
    }
    const next = engine._isoshade_play_step(r.parameter, r.position, r.direction || 1);
    if (next < 0) {
      noPicture(r.id, { play: null });
      return;
    }
    const play = { parameter: r.parameter, position: Math.floor(next / 2), direction: next % 2 === 1 ? 1 : -1 };
    run(RUN.moving, r.id, { play });
  },
  'turn-step': (r) => {
    if (engine._isoshade_turn_step() !== 0) run(RUN.moving, r.id, { play: { turn: true } });
    else noPicture(r.id, { play: null });
  },
  'open-scene': (r) => {
    // A gallery scene's file comes the same way, fetched by the page; the
    // engine then writes its address in the short form.
    const read = r.gallery ? engine._isoshade_read_gallery_scene : engine._isoshade_read_scene;
    const code = withBytes(r.bytes, (bytesAt, size) =>
      withText(r.name, (nameAt) => read(bytesAt, size, nameAt)));
    openScene(code, r.id, { name: r.name, gallery: r.gallery });
  },
  // A short link (#scene=NAME&...) comes with the gallery file it names.
  'open-link': async (r) => {
    const file = withText(r.fragment, (at) => text(engine._isoshade_link_gallery_file(at)));
    if (!file) {
      const code = withText(r.fragment, (at) => engine._isoshade_read_link(at));
      openScene(code, r.id, { fromLink: true });
      return;
    }
    const bytes = await galleryScene(file, r.id);
    if (!bytes) return;
    const code = withBytes(bytes, (bytesAt, size) =>
      withText(r.fragment, (at) => engine._isoshade_read_gallery_link(at, bytesAt, size)));
    openScene(code, r.id, { fromLink: true, name: file, gallery: file });
  },
  'save-scene': (r) => {
    const file = text(engine._isoshade_scene_text());
    noPicture(r.id, { file: file ? { name: r.fileName, type: 'application/toml', text: file } : null });
  },
  mesh: (r) => {
    const path = `/mesh.${r.format}`;
    const failure = withText(path, (at) => text(engine._isoshade_write_mesh(at)));
    let bytes = null;
    if (!failure) {
      bytes = engine.FS.readFile(path);
      engine.FS.unlink(path);
    }
    noPicture(r.id, {
      message: failure ? (message() || { text: failure, meaning: '', field: '', formulaStop: 0 }) : null,
      file: bytes ? { name: r.fileName, type: 'application/octet-stream', bytes } : null,
    });
  },
  values: (r) => noPicture(r.id, { message: null }),
};

// ---- Recording an animation: one frame a request, so the page's Cancel
// acts between frames (web_api.cpp's isoshade_record_*).

function recordProgress() {
  return {
    done: engine._isoshade_record_done(),
    steps: engine._isoshade_record_steps(),
    frames: engine._isoshade_record_frames(),
  };
}

Object.assign(handlers, {
  'record-choices': (r) => {
    const used = engine._isoshade_record_choices();
    postMessage(reply('record', r.id, { message: null, choices: [0, 1, 2, 3, 4].filter((p) => used & (1 << p)) }));
  },
  'record-begin': (r) => {
    if (engine._isoshade_record_begin(r.moving, r.frames, r.fps) !== 0) {
      postMessage(reply('record', r.id, { message: message(), ended: true }));
      return;
    }
    postMessage(reply('record', r.id, Object.assign({ message: null }, recordProgress())));
  },
  'record-step': (r) => {
    const outcome = engine._isoshade_record_step();
    if (outcome === 2) {
      postMessage(reply('record', r.id, { message: message(), ended: true }));
      return;
    }
    const progress = recordProgress();
    let file = null;
    if (outcome === 1) {
      const at = engine._isoshade_record_file();
      // A copy: the engine's bytes go with the recording.
      const bytes = engine.HEAPU8.slice(at, at + engine._isoshade_record_file_size());
      file = { name: r.fileName, type: 'image/gif', bytes };
      engine._isoshade_record_end();
    }
    postMessage(reply('record', r.id, Object.assign({ message: null, file, ended: file !== null },
      progress)));
  },
  'record-cancel': (r) => {
    engine._isoshade_record_end();
    postMessage(reply('record', r.id, { message: null, ended: true, cancelled: true }));
  },
});

let queue = Promise.resolve();

onmessage = (event) => {
  const request = event.data;
  // A buffer coming back is no request: it waits for the next picture.
  if (request.kind === 'buffer') {
    spareBuffers.push(request.buffer);
    return;
  }
  // A Cancel is no request either: the run it names stops at its next pause.
  if (request.kind === 'cancel') {
    cancelledId = request.cancels;
    return;
  }
  // Nor is the question which parameters a formula being typed uses: it
  // changes nothing, but calls the engine, so it waits its turn. Should the
  // engine fail, all five count as used: no control is taken away.
  if (request.kind === 'used-parameters') {
    const answer = (used) => postMessage({ kind: 'used-parameters', formula: request.formula, used });
    queue = queue.then(() => answer(withText(request.formula,
      (at) => engine._isoshade_used_parameters(at)))).catch(() => answer(31));
    return;
  }
  // One request at a time.
  queue = queue.then(async () => {
    setValues(request.values || {});
    await handlers[request.kind](request);
    await running;
  }).catch((error) => postMessage({ kind: 'failed', id: request.id, error: String(error) }));
};

createIsoshade().then((module) => {
  engine = module;
  engine.runPaused = runPaused;
  engine.runProgress = runProgress;
  const defaults = {};
  const fields = {};
  for (let i = 0; i < engine._isoshade_key_count(); ++i) {
    const path = text(engine._isoshade_key_path(i));
    keyIndex.set(path, keys.length);
    keys.push(path);
    defaults[path] = text(engine._isoshade_default_value(i));
    const field = text(engine._isoshade_key_field(i));
    if (field) fields[path] = field;
  }
  // The queue's rule, as the engine holds it (CoalesceRequest).
  const kindCount = engine._isoshade_request_kind_count();
  const requestKinds = {};
  for (let k = 0; k < kindCount; ++k) requestKinds[text(engine._isoshade_request_kind_name(k))] = k;
  const coalescing = [];
  for (let p = 0; p < kindCount; ++p) {
    for (let i = 0; i < kindCount; ++i) {
      for (const pendingLight of [0, 1]) {
        for (const incomingLight of [0, 1]) {
          coalescing.push(engine._isoshade_coalesce(p, pendingLight, i, incomingLight));
        }
      }
    }
  }
  postMessage({
    kind: 'ready', defaults, fields, startDragDistance: engine._isoshade_start_drag_distance(),
    requestKinds, coalescing, keyTurnPixels: engine._isoshade_key_turn_pixels(),
    sliderSteps: engine._isoshade_slider_steps(), playStart: engine._isoshade_play_start(),
    help: text(engine._isoshade_help_html()),
  });
});
