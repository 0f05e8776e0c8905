// The engine off the page's thread: one call at a time, so the page stays
// responsive while a surface is drawn. Each request carries the panel's
// texts; each reply the picture, the message and the texts the engine
// changed (EditY2 after the window, the angles after a drag).
'use strict';
importScripts('isoshade.js');

let engine = null;
const fieldNames = [];

function setText(index, text) {
  const bytes = engine.lengthBytesUTF8(text) + 1;
  const at = engine._malloc(bytes);
  engine.stringToUTF8(text, at, bytes);
  engine._isoshade_set_field(index, at);
  engine._free(at);
}

function texts() {
  const all = {};
  fieldNames.forEach((name, index) => { all[name] = engine.UTF8ToString(engine._isoshade_field(index)); });
  return all;
}

function setFields(fields, color) {
  fieldNames.forEach((name, index) => { if (name in fields) setText(index, fields[name]); });
  if (color) engine._isoshade_set_color(color[0], color[1], color[2]);
}

function message() {
  return {
    text: engine.UTF8ToString(engine._isoshade_message()),
    meaning: engine.UTF8ToString(engine._isoshade_meaning()),
    field: engine.UTF8ToString(engine._isoshade_message_field()),
    formulaStop: engine._isoshade_formula_stop(),
    formulaEndedEarly: engine._isoshade_formula_ended_early() !== 0,
  };
}

function changedSince(before) {
  const after = texts();
  const changed = {};
  for (const name of fieldNames) if (after[name] !== before[name]) changed[name] = after[name];
  return changed;
}

function run(frame, before, id) {
  const failed = engine._isoshade_start(frame ? 1 : 0) !== 0;
  const width = engine._isoshade_width();
  const height = engine._isoshade_height();
  const at = engine._isoshade_rgba();
  const rgba = engine.HEAPU8.slice(at, at + 4 * width * height);
  postMessage({
    kind: 'picture', id, width, height, rgba,
    triangles: engine._isoshade_triangles(),
    milliseconds: engine._isoshade_milliseconds(),
    message: failed ? message() : null,
    changed: changedSince(before),
  }, [rgba.buffer]);
}

onmessage = (event) => {
  const request = event.data;
  setFields(request.fields || {}, request.color);
  const before = texts();
  if (request.kind === 'run') {
    run(false, before, request.id);
  } else if (request.kind === 'begin-drag') {
    const ok = engine._isoshade_begin_drag() !== 0;
    postMessage({ kind: 'drag-begun', id: request.id, ok, message: ok ? null : message() });
  } else if (request.kind === 'drag') {
    engine._isoshade_move_drag(request.dx, request.dy);
    run(true, before, request.id);
  }
};

createIsoshade().then((module) => {
  engine = module;
  const defaults = {};
  for (let i = 0; i < engine._isoshade_field_count(); ++i) {
    const name = engine.UTF8ToString(engine._isoshade_field_name(i));
    fieldNames.push(name);
    defaults[name] = engine.UTF8ToString(engine._isoshade_default_text(i));
  }
  postMessage({ kind: 'ready', defaults, startDragDistance: engine._isoshade_start_drag_distance() });
});
