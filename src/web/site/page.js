// The page: the panel's fields, Start, the picture and the drag that turns
// the surface. Every rule (defaults, reading the fields, messages, the
// turn per pixel) is the engine's, in the worker; this file only moves
// texts and pixels between the form and the worker.
'use strict';

const worker = new Worker('worker.js');
const canvas = document.getElementById('picture');
const status = document.getElementById('status');
const form = document.getElementById('panel');
const startButton = document.getElementById('Start_Button');
const colorInput = document.getElementById('Color');

let fieldNames = [];
let startDragDistance = 10;
let busy = false;
let pendingRun = false;
let pendingBegin = false; // a press whose angles the worker has not read
let pendingDrag = null; // { dx, dy } not yet sent
let dragBegun = false; // the worker holds the angles of the last press
let drag = null; // the pointer held down: { pointerId, x, y, moved }
let nextId = 1;
let runs = 0;

function fieldTexts() {
  const texts = {};
  for (const name of fieldNames) {
    const input = document.getElementById(name);
    if (input) texts[name] = input.value;
  }
  return texts;
}

function color() {
  const hex = colorInput.value;
  return [1, 3, 5].map((at) => parseInt(hex.substr(at, 2), 16));
}

function setState(state) { document.body.dataset.state = state; }

function send(kind, extra) {
  busy = true;
  setState('running');
  worker.postMessage(Object.assign({ kind, id: nextId++, fields: fieldTexts(), color: color() }, extra));
}

// Sends what waits, one request at a time, in the order it was asked for:
// a Start, a press, then of the drag only its latest position.
function pump() {
  if (busy) return;
  if (pendingRun) {
    pendingRun = false;
    send('run');
  } else if (pendingBegin) {
    pendingBegin = false;
    send('begin-drag');
  } else if (dragBegun && pendingDrag) {
    const move = pendingDrag;
    pendingDrag = null;
    send('drag', move);
  }
}

function showMessage(message) {
  const box = document.getElementById('message');
  if (!message) {
    box.hidden = true;
    return;
  }
  document.getElementById('message-text').textContent = message.text;
  document.getElementById('message-meaning').textContent = message.meaning;
  const where = document.getElementById('message-where');
  const marked = document.getElementById('message-formula');
  marked.textContent = '';
  where.textContent = message.field;
  if (message.formulaStop > 0) {
    const characters = Array.from(document.getElementById('EditRov').value);
    const at = message.formulaStop - 1;
    where.textContent = message.formulaEndedEarly
      ? 'The formula ends before it is complete:'
      : `Reading the formula stopped at character ${message.formulaStop}:`;
    const mark = document.createElement('mark');
    mark.textContent = at < characters.length ? characters[at] : '\u00a0\u00a0';
    marked.append(characters.slice(0, at).join(''), mark, characters.slice(at + 1).join(''));
  }
  box.hidden = false;
}

function showPicture(reply) {
  if (canvas.width !== reply.width) canvas.width = reply.width;
  if (canvas.height !== reply.height) canvas.height = reply.height;
  const image = new ImageData(new Uint8ClampedArray(reply.rgba.buffer), reply.width, reply.height);
  canvas.getContext('2d').putImageData(image, 0, 0);
  for (const [name, text] of Object.entries(reply.changed)) {
    const input = document.getElementById(name);
    if (input) input.value = text;
  }
  showMessage(reply.message);
  status.textContent = reply.message
    ? reply.message.text
    : `${reply.triangles} triangles in ${Math.round(reply.milliseconds)} ms`;
  runs += 1;
  document.body.dataset.runs = String(runs);
  document.body.dataset.milliseconds = String(reply.milliseconds);
}

worker.onmessage = (event) => {
  const reply = event.data;
  if (reply.kind === 'ready') {
    fieldNames = Object.keys(reply.defaults);
    for (const name of fieldNames) {
      const input = document.getElementById(name);
      if (input) input.value = reply.defaults[name];
    }
    startDragDistance = reply.startDragDistance;
    startButton.disabled = false;
    status.textContent = '';
    // The page opens with the default surface drawn.
    pendingRun = true;
  } else if (reply.kind === 'drag-begun') {
    busy = false;
    dragBegun = reply.ok;
    if (!reply.ok) {
      showMessage(reply.message);
      status.textContent = reply.message.text;
    }
  } else if (reply.kind === 'picture') {
    busy = false;
    showPicture(reply);
  }
  if (!busy) setState(reply.message ? 'message' : 'drawn');
  if (reply.kind === 'ready') setState('ready');
  pump();
};

form.addEventListener('submit', (event) => {
  event.preventDefault();
  pendingRun = true;
  pump();
});

// The pointer's place in picture pixels (the canvas may be shown smaller
// on a narrow screen).
function picturePoint(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: (event.clientX - box.left) * (canvas.width / box.width),
    y: (event.clientY - box.top) * (canvas.height / box.height),
  };
}

canvas.addEventListener('pointerdown', (event) => {
  if (event.button !== 0 || fieldNames.length === 0) return;
  canvas.setPointerCapture(event.pointerId);
  canvas.classList.add('dragging');
  const at = picturePoint(event);
  drag = { pointerId: event.pointerId, x: at.x, y: at.y, moved: false };
  dragBegun = false;
  pendingDrag = null;
  pendingBegin = true;
  pump();
});

canvas.addEventListener('pointermove', (event) => {
  if (!drag || event.pointerId !== drag.pointerId) return;
  const at = picturePoint(event);
  const dx = Math.round(at.x - drag.x);
  const dy = Math.round(at.y - drag.y);
  if (!drag.moved && Math.abs(dx) + Math.abs(dy) < startDragDistance) return;
  drag.moved = true;
  pendingDrag = { dx, dy };
  pump();
});

// The release ends the drag; its last position is still drawn.
function endDrag(event) {
  if (!drag || event.pointerId !== drag.pointerId) return;
  canvas.classList.remove('dragging');
  drag = null;
}
canvas.addEventListener('pointerup', endDrag);
canvas.addEventListener('pointercancel', endDrag);

worker.onerror = (event) => {
  status.textContent = `The engine did not load: ${event.message}`;
  setState('failed');
};
