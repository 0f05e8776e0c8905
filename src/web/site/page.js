// The page: the panel's fields, Start, the picture and what the pointer,
// the wheel, the keys and the sliders do to it; the gallery, scene files,
// downloads and the address that reproduces the view. Every rule
// (defaults, reading the fields, messages, the turn per pixel, the zoom,
// the sliders' values, scene files and links) is the engine's, in the
// worker; this file only moves texts and pixels between the page and the
// worker, one request at a time.
'use strict';

const worker = new Worker('worker.js');
const canvas = document.getElementById('picture');
const status = document.getElementById('status');
const statusDetail = document.getElementById('status-detail');
const form = document.getElementById('panel');
const startButton = document.getElementById('Start_Button');
const gallerySelect = document.getElementById('Gallery');
const drawingMark = document.getElementById('drawing');
const cancelButton = document.getElementById('Cancel_Button');
const openFile = document.getElementById('OpenFile');

// The engine's runs (web_api.cpp).
const RUN = { start: 0, moving: 1, option: 2 };
const LETTERS = ['K', 'N', 'R', 'S', 'T'];

let ready = false;
let startDragDistance = 10;
let keyTurnPixels = 10; // the engine's, from 'ready'
let playStart = -10;
const elements = {}; // scene key -> its control
const held = { name: '', description: '' }; // the scene's name and description
let sceneFormula = null; // the formula of the scene opened, while it is in view
let sceneFile = '';
let busy = false;
let nextId = 1;
const sent = new Map(); // request id -> the page's values when it was sent
let engineValues = {}; // the values the worker's engine holds, as last sent or heard
let runs = 0;
let playing = -1; // the parameter that plays, or -1
let linkShown = null; // the fragment the page last wrote into its address
const pushing = new Set(); // ids of the requests whose scene gets a history entry of its own

// The page's own pair of its address: embed=1 shows only the picture, the
// scene's name and a link to the whole page. It is no scene key, so it is
// taken off before the engine reads the fragment and put back after.
const EMBED_PAIR = 'embed=1';
const embed = location.hash.replace(/^#/, '').split('&').includes(EMBED_PAIR);

function sceneFragment(hash) {
  return '#' + hash.replace(/^#/, '').split('&').filter((pair) => pair !== EMBED_PAIR).join('&');
}

function withEmbed(link) {
  if (!embed) return link;
  return link === '#' ? `#${EMBED_PAIR}` : `${link}&${EMBED_PAIR}`;
}

// The request in flight: { id, sentAt, status, long, timer, cancelled,
// startFocused, cancelFocused }. A run that has lasted LONG_RUN_MS and
// told its progress is long: the picture is marked out of date, the status
// line follows the progress, Start gives way to Cancel, and a new gesture
// cancels it.
const LONG_RUN_MS = 300;
let inFlight = null;

// What waits to be sent: requests { kind, ... } of the engine's request
// kinds (Start, Task, Press, Drag, Wheel, Reset, Turn, Slide, TurnStep,
// Option, Refine), sent in that order, tasks in the order they came. Which
// request survives another is the engine's rule (CoalesceRequest in
// src/app/coalesce_request.h), handed over with 'ready' as a table: of the
// moving view only the latest waits, the wheel's notches and the keys'
// turns add up, files each keep their place.
let waiting = [];
let requestKinds = {}; // kind name -> its place in the order
let coalescing = null; // the engine's rule: [pending][incoming][lights] -> KEEP_BOTH, REPLACE, ADD
const KEEP_BOTH = 0;
const ADD = 2;
let dragBegun = false; // the worker holds the angles of the last press
let drag = null; // the pointer held down: { pointerId, x, y, moved, light }
const pointers = new Map(); // touches and pens down: id -> place
let pinch = null; // two pointers down: { distance, applied }

function hex(rgb) {
  return '#' + rgb.split(',').map((c) => Number(c).toString(16).padStart(2, '0')).join('');
}

function rgb(hexText) {
  return [1, 3, 5].map((at) => parseInt(hexText.substr(at, 2), 16)).join(',');
}

function sceneInView() {
  return sceneFormula !== null && elements.formula.value === sceneFormula;
}

// The page's values by scene key; the name and description only while the
// scene they came with is in view, as the desktop program saves them.
let engineDefaults = null; // the scene keys' default texts, from the engine

function currentValues() {
  const values = {};
  for (const [path, element] of Object.entries(elements)) {
    if (element.type === 'checkbox') values[path] = element.checked ? 'true' : 'false';
    else if (element.type === 'color') values[path] = rgb(element.value);
    else values[path] = element.value;
  }
  const inView = sceneInView();
  values.name = inView ? held.name : '';
  values.description = inView ? held.description : '';
  return values;
}

function showValues(values, only) {
  for (const [path, text] of Object.entries(values)) {
    if (only && !only(path, text)) continue;
    const element = elements[path];
    if (!element) continue;
    if (element.type === 'checkbox') element.checked = text === 'true';
    else if (element.type === 'color') element.value = hex(text);
    else element.value = text;
  }
  openUsedOptionGroups();
}

// The Clip and Look groups open by themselves when a scene uses them, so
// what draws the picture is in sight.
function openUsedOptionGroups() {
  if (!engineDefaults) return;
  for (const group of document.querySelectorAll('details.more-options')) {
    for (const element of group.querySelectorAll('[data-key]')) {
      const value = element.type === 'checkbox' ? (element.checked ? 'true' : 'false') : element.value;
      if (value !== engineDefaults[element.dataset.key]) group.open = true;
    }
  }
}

function setState(state) { document.body.dataset.state = state; }

function send(kind, extra) {
  busy = true;
  clearTimeout(settleTimer); // its outcome is said instead
  setState('running');
  const id = nextId++;
  if (extra && extra.push) pushing.add(id);
  inFlight = { id, sentAt: performance.now(), status: '', long: false, timer: 0 };
  const values = currentValues();
  sent.set(id, values);
  // Only what the engine does not hold yet.
  const changed = {};
  for (const [path, text] of Object.entries(values)) {
    if (engineValues[path] !== text) changed[path] = text;
  }
  Object.assign(engineValues, changed);
  worker.postMessage(Object.assign({ kind, id, values: changed }, extra));
}

// A request joins the waiting ones as the engine's rule says: each waiting
// one stays, gives way, or has its steps added into the new one.
function enqueue(request) {
  const n = Object.keys(requestKinds).length;
  const incoming = requestKinds[request.kind];
  if (!coalescing) { // before the engine is ready nothing is sent anyway
    waiting.push(request);
    return;
  }
  let arriving = request;
  const kept = [];
  for (const w of waiting) {
    const rule = coalescing[((requestKinds[w.kind] * n + incoming) * 2 + (w.light ? 1 : 0)) * 2 +
      (arriving.light ? 1 : 0)];
    if (rule === KEEP_BOTH) {
      kept.push(w);
    } else if (rule === ADD) {
      arriving = Object.assign({}, arriving, {
        dx: (arriving.dx || 0) + (w.dx || 0), dy: (arriving.dy || 0) + (w.dy || 0),
        notches: (arriving.notches || 0) + (w.notches || 0),
      });
    }
  }
  kept.push(arriving);
  waiting = kept;
}

// Requests no longer wanted (Play stopped, a second finger down).
function cancel(...kinds) { waiting = waiting.filter((w) => !kinds.includes(w.kind)); }

const senders = {
  Start: () => {
    cancel('Refine'); // for the view the Start replaces
    send('run', { runKind: RUN.start });
  },
  Task: (r) => send(r.task, r.extra),
  Press: (r) => send('begin-drag', { light: r.light }),
  Drag: (r) => send('drag', { dx: r.dx, dy: r.dy }),
  Wheel: (r) => send('zoom', { x: r.x, y: r.y, notches: r.notches }),
  Reset: () => send('reset'),
  Turn: (r) => send('turn', { light: r.light, dx: r.dx, dy: r.dy }),
  Slide: (r) => send('slide', r.slide),
  TurnStep: () => send('turn-step'),
  Option: () => send('run', { runKind: RUN.option }),
  Refine: () => send('run', { runKind: RUN.option }),
};

// The first waiting request in the kinds' order; a drag waits for the
// press it is measured from.
function pump() {
  if (busy && waiting.some(cancelsLongRun)) cancelRun();
  if (busy || !ready) return;
  let next = null;
  for (const w of waiting) {
    if (w.kind === 'Drag' && !dragBegun) continue;
    if (!next || requestKinds[w.kind] < requestKinds[next.kind]) next = w;
  }
  if (!next) return;
  waiting = waiting.filter((w) => w !== next);
  senders[next.kind](next);
}

function task(kind, extra) { enqueue({ kind: 'Task', task: kind, extra }); }

// What a person does that wants a new picture: it does not wait behind a
// long one.
function cancelsLongRun(request) {
  return ['Start', 'Drag', 'Wheel', 'Reset', 'Turn', 'Slide', 'Option'].includes(request.kind) ||
    (request.kind === 'Task' && request.task.startsWith('open-'));
}

// The long run in flight stops at its next pause; its reply shows what was
// drawn.
function cancelRun() {
  if (!inFlight || !inFlight.long || inFlight.cancelled) return;
  inFlight.cancelled = true;
  inFlight.cancelFocused = document.activeElement === cancelButton;
  cancelButton.disabled = true;
  worker.postMessage({ kind: 'cancel', cancels: inFlight.id });
}

// A run's progress: shown once the run has lasted LONG_RUN_MS.
function showProgress(reply) {
  const run = inFlight;
  if (!run || reply.id !== run.id) return;
  run.status = reply.status;
  const wait = LONG_RUN_MS - (performance.now() - run.sentAt);
  if (wait > 0) {
    if (!run.timer) run.timer = setTimeout(() => markLong(run), wait);
    return;
  }
  markLong(run);
}

function markLong(run) {
  if (run !== inFlight) return;
  showStatus(run.status);
  if (run.long) return;
  run.long = true;
  canvas.classList.add('stale');
  cancelButton.disabled = false;
  drawingMark.hidden = false;
  run.startFocused = document.activeElement === startButton;
  if (run.startFocused) cancelButton.focus();
  startButton.disabled = true;
  if (waiting.some(cancelsLongRun)) cancelRun();
}

// The reply of the request in flight: a long run's marks go.
function endRun() {
  const run = inFlight;
  inFlight = null;
  if (!run) return;
  clearTimeout(run.timer);
  if (!run.long) return;
  // Focus that was on Start or Cancel goes back to Start.
  const refocus = document.activeElement === cancelButton || run.cancelFocused ||
    (run.startFocused && document.activeElement === document.body);
  canvas.classList.remove('stale');
  drawingMark.hidden = true;
  startButton.disabled = !ready;
  if (refocus) startButton.focus();
}

function showMessage(message) {
  const box = document.getElementById('message');
  if (!message) {
    box.hidden = true;
    return;
  }
  document.getElementById('message-text').textContent = message.text;
  document.getElementById('message-meaning').textContent = message.meaning || '';
  const where = document.getElementById('message-where');
  const marked = document.getElementById('message-formula');
  marked.textContent = '';
  where.textContent = message.field || '';
  if (message.formulaStop > 0) {
    const characters = Array.from(elements.formula.value);
    const at = message.formulaStop - 1;
    where.textContent = message.formulaEndedEarly
      ? 'The formula ends before it is complete:'
      : `Reading the formula stopped at character ${message.formulaStop}:`;
    markAround(marked, characters, at);
  }
  showFix(message);
  box.hidden = false;
}

// Characters of a formula quoted on each side of a marked place: a long
// formula (an address can hold 100 kB of one) keeps the box small.
const QUOTED = 100;

// The formula's characters around `at` into `where`, that character marked
// (a blank past the end), cut with an ellipsis beyond QUOTED a side.
function markAround(where, characters, at) {
  const from = Math.max(0, at - QUOTED);
  const to = Math.min(characters.length, at + 1 + QUOTED);
  const mark = document.createElement('mark');
  mark.textContent = at < characters.length ? characters[at] : '\u00a0\u00a0';
  where.append((from > 0 ? '\u2026' : '') + characters.slice(from, at).join(''), mark,
    characters.slice(at + 1, to).join('') + (to < characters.length ? '\u2026' : ''));
}

// A slip the engine recognised: marked where it is, what to write, and the
// mended formula, which Use this puts into the field (Start draws it).
let offeredFormula = '';
function showFix(message) {
  const fix = document.getElementById('message-fix');
  offeredFormula = message.fixFormula || '';
  fix.hidden = !(message.fixPlace > 0);
  if (fix.hidden) return;
  document.getElementById('message-fix-advice').textContent = `Likely: ${message.fixAdvice}.`;
  const characters = Array.from(elements.formula.value);
  const at = message.fixPlace - 1;
  const marked = document.getElementById('message-fix-formula');
  marked.textContent = '';
  markAround(marked, characters, at);
  const mended = Array.from(offeredFormula);
  document.getElementById('message-fix-mended').textContent = offeredFormula
    ? `Use this gives: ${mended.slice(0, 2 * QUOTED).join('')}${mended.length > 2 * QUOTED ? '\u2026' : ''}`
    : '';
  document.getElementById('UseThis_Button').hidden = !offeredFormula;
}

function showStatus(text, detail) {
  status.textContent = text;
  statusDetail.textContent = detail || '';
}

// What a screen reader hears of the status line: the outcome of what was
// asked, once the page has come to rest (nothing in flight, no pointer
// held, nothing new for SETTLE_MS: the wheel's notches and the keys' turns
// come in bursts), not every frame of a drag or every progress report of
// a long picture; the visible line keeps following. A refusal in the
// message box is said by the box (an alert).
const SETTLE_MS = 500;
const announced = document.getElementById('announced');
let outcomeShown = false; // a picture or a refusal shown since the last announcement
let settleTimer = 0;

function announceOutcome() {
  if (!outcomeShown || busy || drag || pinch) return;
  outcomeShown = false;
  if (!document.getElementById('message').hidden) return;
  announced.textContent = status.textContent;
}

function announceWhenSettled() {
  clearTimeout(settleTimer);
  if (outcomeShown && !busy && !drag && !pinch) settleTimer = setTimeout(announceOutcome, SETTLE_MS);
}

// A status line that is the outcome itself (a link copied, a recording
// saved), said at once.
function showOutcome(text, detail) {
  showStatus(text, detail);
  announced.textContent = text;
}

function showPicture(reply) {
  outcomeShown = true;
  if (canvas.width !== reply.width) canvas.width = reply.width;
  if (canvas.height !== reply.height) canvas.height = reply.height;
  canvas.style.width = `${reply.width}px`;
  const image = new ImageData(new Uint8ClampedArray(reply.rgba.buffer), reply.width, reply.height);
  canvas.getContext('2d').putImageData(image, 0, 0);
  // putImageData copied the pixels: the buffer goes back to the worker to
  // carry a later picture.
  worker.postMessage({ kind: 'buffer', buffer: reply.rgba.buffer }, [reply.rgba.buffer]);
  showStatus(reply.status, reply.detail);
  runs += 1;
  document.body.dataset.runs = String(runs);
  document.body.dataset.milliseconds = String(reply.milliseconds);
}

// The address follows the scene. A scene chosen from the gallery or opened
// from a file gets a history entry of its own (pushed), so Back returns to
// the scene before; drags, sliders and typing replace the current one, so
// Back does not walk through every frame of a drag. An address opened is
// the browser's entry already.
function showLink(link, push) {
  if (link === undefined || (link === linkShown && !push)) return;
  const pushed = push && link !== linkShown;
  linkShown = link;
  const shown = withEmbed(link);
  const address = shown === '#' ? location.pathname + location.search : shown;
  if (pushed) history.pushState(null, '', address);
  else history.replaceState(null, '', address);
  document.getElementById('open-full').href = location.pathname + location.search +
    (link === '#' ? '' : link);
}

function showSliders(positions) {
  positions.forEach((position, p) => {
    if (position >= 0) document.getElementById(`SliderParam${LETTERS[p]}`).value = String(position);
  });
}

function showScene() {
  const about = document.getElementById('scene-about');
  const inView = sceneInView() && (held.name || held.description);
  about.hidden = !inView;
  document.getElementById('scene-name').textContent = held.name || sceneFile;
  // The description's paragraphs, each reflowed to the page's width.
  const description = document.getElementById('scene-description');
  description.textContent = '';
  for (const paragraph of held.description.split(/\n\s*\n/)) {
    if (!paragraph.trim()) continue;
    const p = document.createElement('p');
    p.textContent = paragraph.replace(/\s*\n\s*/g, ' ').trim();
    description.append(p);
  }
  document.title = inView && held.name ? `${held.name} \u2014 isoshade` : 'isoshade';
  showGalleryChoice();
  document.getElementById('embed-name').textContent = inView ? held.name : '';
}

function download(file) {
  const blob = new Blob([file.bytes || file.text], { type: file.type });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = file.name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// A name for files made from the scene: its name while it is in view.
function fileBase() {
  const name = sceneInView() ? held.name : '';
  const base = name.normalize('NFKD').replace(/[^\w.-]+/g, '_').replace(/^_+|_+$/g, '');
  return base || 'isoshade';
}

// What plays: a parameter's index, TURN, or -1.
const TURN = LETTERS.length;

function playButton(what) {
  return document.getElementById(what === TURN ? 'Turn_Button' : `PlayParam${LETTERS[what]}`);
}

// The button's words and state; a parameter's button is named with its
// letter ("Play K", "Stop K"), so that the five are told apart.
function showPlayButton(what, pressed) {
  const button = playButton(what);
  const words = pressed ? 'Stop' : what === TURN ? 'Turn' : 'Play';
  button.textContent = words;
  button.setAttribute('aria-pressed', pressed ? 'true' : 'false');
  if (what !== TURN) button.setAttribute('aria-label', `${words} ${LETTERS[what]}`);
}

function stopPlaying() {
  if (playing < 0) return;
  showPlayButton(playing, false);
  playing = -1;
  cancel('Slide', 'TurnStep');
}

// Play runs a parameter over its range and back, Turn turns the surface:
// a frame each time the last is shown.
function play(what) {
  stopPlaying();
  playing = what;
  showPlayButton(what, true);
  if (what === TURN) enqueue({ kind: 'TurnStep' });
  else enqueue({ kind: 'Slide', slide: { parameter: what, position: playStart, direction: 1, play: true } });
  pump();
}

const replies = {
  ready(reply) {
    for (const [path, text] of Object.entries(reply.defaults)) {
      const element = document.querySelector(`[data-key="${path}"]`) ||
        (reply.fields[path] ? document.getElementById(reply.fields[path]) : null);
      if (element) {
        element.dataset.key = path;
        elements[path] = element;
      }
    }
    engineDefaults = Object.assign({}, reply.defaults);
    showValues(reply.defaults);
    engineValues = Object.assign({}, reply.defaults);
    document.getElementById('help-language').innerHTML = reply.help;
    startDragDistance = reply.startDragDistance;
    requestKinds = reply.requestKinds;
    coalescing = reply.coalescing;
    keyTurnPixels = reply.keyTurnPixels;
    playStart = reply.playStart;
    for (const slider of document.querySelectorAll('input[type=range]')) slider.max = reply.sliderSteps;
    ready = true;
    startButton.disabled = false;
    showStatus('');
    // An embedded picture has no gallery menu to fill.
    if (!embed) loadGallery();
    // An address with a scene opens it; without one the default surface
    // is drawn at once.
    if (sceneFragment(location.hash) !== '#') openLink(sceneFragment(location.hash));
    else enqueue({ kind: 'Start' });
  },
  'drag-begun'(reply) {
    dragBegun = reply.ok;
    if (!reply.ok) {
      showMessage(reply.message);
      showStatus(reply.message.text);
    }
  },
  picture(reply) {
    showPicture(reply);
    showMessage(reply.message);
    if (reply.message) {
      showStatus(reply.message.text);
      stopPlaying();
    }
    if (reply.play && !reply.message && !reply.cancelled) {
      if (reply.play.turn && playing === TURN) enqueue({ kind: 'TurnStep' });
      else if (!reply.play.turn && playing === reply.play.parameter) {
        enqueue({ kind: 'Slide', slide: Object.assign({}, reply.play, { play: true }) });
      }
    }
    if (!reply.message && !reply.cancelled && reply.exact && reply.exactStep > 1) {
      enqueue({ kind: 'Refine' });
    }
  },
  values(reply) {
    if (reply.message) {
      showMessage(reply.message);
      showStatus(reply.message.text);
      stopPlaying();
    } else if (reply.status) {
      showStatus(reply.status);
      outcomeShown = true;
    }
    if (reply.file) download(reply.file);
  },
  scene(reply) {
    if (reply.code === 1) {
      showMessage(reply.message);
      showStatus(reply.message.text);
      return;
    }
    stopPlaying();
    showValues(reply.values);
    held.name = reply.values.name;
    held.description = reply.values.description;
    sceneFormula = elements.formula.value;
    sceneFile = reply.name || '';
    galleryShown = reply.gallery || '';
    showScene();
    if (reply.code === 2) {
      showMessage(reply.message);
      showStatus(reply.message.text);
      return;
    }
    showMessage(null);
    enqueue({ kind: 'Start' });
  },
  failed(reply) {
    engineValues = {}; // the engine may hold anything now: the next request sends all
    showOutcome(`The engine failed: ${reply.error}`);
  },
};

worker.onmessage = (event) => {
  const reply = event.data;
  if (reply.kind === 'progress') {
    showProgress(reply);
    return;
  }
  if (reply.kind === 'used-parameters') { // no request's reply: the page's state stays
    replies['used-parameters'](reply);
    return;
  }
  if (reply.kind !== 'ready') {
    busy = false;
    endRun();
  }
  // The values the engine changed since the request was sent; a field
  // typed into meanwhile keeps what was typed.
  const before = sent.get(reply.id);
  sent.delete(reply.id);
  if (reply.values) Object.assign(engineValues, reply.values);
  if (reply.values && reply.kind !== 'scene') {
    showValues(reply.values, (path, text) => !before || before[path] !== text);
  }
  if (reply.used !== undefined) showUsedParameters(engineValues.formula, reply.used);
  replies[reply.kind](reply);
  if (reply.sliders) showSliders(reply.sliders);
  const push = pushing.delete(reply.id) && reply.kind === 'scene';
  if (reply.kind !== 'scene' || reply.code !== 1) showLink(reply.link, push);
  showScene();
  if (!busy) setState(reply.message ? 'message' : 'drawn');
  if (reply.kind === 'ready') setState('ready');
  pump();
  announceWhenSettled();
  followUsedParameters();
};

worker.onerror = (event) => {
  showOutcome(`The engine did not load: ${event.message}`);
  setState('failed');
};

function openLink(fragment) {
  linkShown = fragment;
  task('open-link', { fragment });
}

// ---- The panel ------------------------------------------------------------

function startPressed() {
  stopPlaying();
  enqueue({ kind: 'Start' });
  pump();
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  startPressed();
});

// While a long picture is drawn Start is disabled, and with it a form's
// Enter in a field: Enter still starts, and the long picture gives way.
form.addEventListener('keydown', (event) => {
  const field = event.target;
  if (event.key !== 'Enter' || !startButton.disabled || !ready || !inFlight) return;
  if (!(field instanceof HTMLInputElement) || ['checkbox', 'color', 'range', 'file'].includes(field.type)) return;
  event.preventDefault();
  startPressed();
});

cancelButton.addEventListener('click', () => {
  stopPlaying();
  cancelRun();
});

// A picture option, the colour or a check box is drawn at once, as in the
// desktop program's view window; a typed field waits for Enter or Start,
// but the address and the sliders follow it.
form.addEventListener('change', (event) => {
  const target = event.target;
  if (!target.dataset || !target.dataset.key || !ready) return;
  if ('option' in target.dataset && runs > 0) {
    enqueue({ kind: 'Option' });
  } else {
    task('values');
  }
  pump();
});

for (let p = 0; p < LETTERS.length; ++p) {
  const slider = document.getElementById(`SliderParam${LETTERS[p]}`);
  slider.addEventListener('input', () => {
    if (playing >= 0) stopPlaying();
    enqueue({ kind: 'Slide', slide: { parameter: p, position: Number(slider.value) } });
    pump();
  });
  document.getElementById(`PlayParam${LETTERS[p]}`).addEventListener('click', () => {
    if (playing === p) stopPlaying();
    else play(p);
  });
}
document.getElementById('Turn_Button').addEventListener('click', () => {
  if (playing === TURN) stopPlaying();
  else play(TURN);
});

// The sliders and Play buttons of the parameters the formula does not use
// are disabled, as in the desktop program, and follow the formula as it is
// typed. Which it uses is the engine's rule: each reply that changed the
// formula tells it, and a formula typed since is asked about, one question
// at a time (the latest text when the answer comes).
let usedShown = null; // the formula the controls follow
let usedAsked = false; // a question is on its way

function showUsedParameters(formula, used) {
  usedShown = formula;
  LETTERS.forEach((letter, p) => {
    const unused = (used & (1 << p)) === 0;
    if (unused && playing === p) stopPlaying();
    document.getElementById(`SliderParam${letter}`).disabled = unused;
    document.getElementById(`PlayParam${letter}`).disabled = unused;
  });
}

function followUsedParameters() {
  if (!ready || usedAsked || elements.formula.value === usedShown) return;
  usedAsked = true;
  worker.postMessage({ kind: 'used-parameters', formula: elements.formula.value });
}

replies['used-parameters'] = (reply) => {
  usedAsked = false;
  showUsedParameters(reply.formula, reply.used);
  followUsedParameters();
};
form.addEventListener('input', (event) => {
  if (event.target === elements.formula) followUsedParameters();
});

// The skip link, first of the page's Tab stops: to the picture, leaving
// the address (which holds the scene) as it is.
document.getElementById('skip-to-picture').addEventListener('click', (event) => {
  event.preventDefault();
  canvas.focus();
});

// ---- The gallery ------------------------------------------------------------

// The menu's first entry names the gallery scene in view, or none; it is
// never chosen itself, so choosing any scene, also the one in view, is a
// change that (re)loads it. The list comes from gallery/index.json, made
// at build time with the engine's names, and each scene's file when it
// is chosen: the engine's requests never wait for the gallery.
let galleryShown = ''; // the gallery file of the scene opened last, or ''
let galleryPick = 0; // the latest choice: a file that comes later is dropped
const galleryTitles = new Map(); // file -> its entry's text
const galleryNone = gallerySelect.options[0].textContent;
gallerySelect.options[0].hidden = true;
gallerySelect.options[0].disabled = true;

function showGalleryChoice() {
  const shown = galleryShown && sceneInView() ? galleryTitles.get(galleryShown) : undefined;
  const none = gallerySelect.options[0];
  if (none.textContent !== (shown || galleryNone)) none.textContent = shown || galleryNone;
  if (gallerySelect.selectedIndex !== 0) gallerySelect.selectedIndex = 0;
}

// The page's own message, worded and shown as the engine's are.
function showFetchFailure(error) {
  if (!(error instanceof NotFetched)) throw error;
  const message = { text: error.message, meaning: '', field: '', formulaStop: 0, formulaEndedEarly: false };
  showMessage(message);
  showStatus(message.text);
  if (!busy) setState('message');
}

async function loadGallery() {
  let index;
  try {
    index = JSON.parse(new TextDecoder().decode(
      await fetchBytes('gallery/index.json', 'the gallery\'s list')));
  } catch (error) {
    showFetchFailure(error);
    return;
  }
  const scenes = index.map((scene) => ({ file: scene.file, title: scene.name || scene.file,
    description: scene.description }));
  // By name, without regard to case, as the desktop program lists them.
  scenes.sort((a, b) => a.title.localeCompare(b.title, 'en', { sensitivity: 'base' }));
  for (const scene of scenes) {
    const option = document.createElement('option');
    option.value = scene.file;
    option.textContent = scene.title;
    option.title = scene.description.split(/\n\s*\n/)[0].replace(/\s*\n\s*/g, ' ').trim();
    galleryTitles.set(scene.file, scene.title);
    gallerySelect.append(option);
  }
  showGalleryChoice();
}

gallerySelect.addEventListener('change', async () => {
  const file = gallerySelect.value;
  showGalleryChoice();
  if (!file) return;
  const pick = ++galleryPick;
  let bytes;
  try {
    bytes = await fetchBytes(`gallery/${file}`, `the gallery scene '${file}'`);
  } catch (error) {
    if (pick === galleryPick) showFetchFailure(error);
    return;
  }
  if (pick !== galleryPick) return;
  task('open-scene', { bytes, name: file, gallery: file, push: true });
  pump();
});

// ---- Installable and offline --------------------------------------------------

// The service worker keeps the site for a reload without a network; it is
// registered once the first picture is shown, so that what it fetches
// never delays that picture.
worker.addEventListener('message', function registerOffline(event) {
  if (event.data.kind !== 'picture') return;
  worker.removeEventListener('message', registerOffline);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }
});

// Full screen shows the picture with its status and messages; Esc leaves.
const fullscreenButton = document.getElementById('Fullscreen_Button');
const view = document.getElementById('view');
fullscreenButton.hidden = !document.fullscreenEnabled;
fullscreenButton.addEventListener('click', () => {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    view.requestFullscreen().then(() => canvas.focus(), () => {});
  }
});
document.addEventListener('fullscreenchange', () => {
  fullscreenButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
});

function chooseScene() { openFile.value = ''; openFile.click(); }

function saveScene() {
  task('save-scene', { fileName: `${fileBase()}.toml` });
  pump();
}

document.getElementById('Open_Button').addEventListener('click', chooseScene);
document.getElementById('Save_Button').addEventListener('click', saveScene);
document.getElementById('UseThis_Button').addEventListener('click', () => {
  if (!offeredFormula) return;
  elements.formula.value = offeredFormula;
  // As if typed: the address and the sliders follow; Start draws it.
  elements.formula.dispatchEvent(new Event('change', { bubbles: true }));
  showMessage(null);
  elements.formula.focus();
});
// The file's bytes go to the engine undecoded: it tells a file that is no
// UTF-8 text as the command line does.
async function openSceneFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  task('open-scene', { bytes, name: file.name, push: true });
  pump();
}

openFile.addEventListener('change', () => {
  if (openFile.files[0]) openSceneFile(openFile.files[0]);
});

// A scene file dropped anywhere on the page is opened and drawn.
document.addEventListener('dragover', (event) => {
  if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) event.preventDefault();
});
document.addEventListener('drop', (event) => {
  const file = event.dataTransfer && event.dataTransfer.files[0];
  if (!file) return;
  event.preventDefault();
  if (ready) openSceneFile(file);
});

document.getElementById('SavePicture_Button').addEventListener('click', () => {
  canvas.toBlob((blob) => {
    download({ bytes: blob, name: `${fileBase()}.png`, type: 'image/png' });
  }, 'image/png');
});

document.getElementById('Mesh_Button').addEventListener('click', () => {
  const format = document.getElementById('MeshFormat').value;
  task('mesh', { format, fileName: `${fileBase()}.${format}` });
  pump();
});

// An address typed, or Back and Forward through the entries pushed: the
// scene of the address is opened and drawn (Back fires both events).
function followAddress() {
  const fragment = sceneFragment(location.hash);
  if (fragment === linkShown || !ready) return;
  stopPlaying();
  openLink(fragment);
  pump();
}
window.addEventListener('hashchange', followAddress);
window.addEventListener('popstate', followAddress);

document.addEventListener('keydown', (event) => {
  const control = (event.ctrlKey || event.metaKey) && !embed;
  if (control && (event.key === 'o' || event.key === 'O')) {
    event.preventDefault();
    chooseScene();
  } else if (control && (event.key === 's' || event.key === 'S')) {
    event.preventDefault();
    saveScene();
  } else if (event.key === 'Escape') {
    stopPlaying();
    cancelRun();
  } else if (event.key === 'F1' && !embed) {
    event.preventDefault();
    showHelp();
  }
});

const help = document.getElementById('help');
function showHelp() { if (!help.open) help.showModal(); }
document.getElementById('Help_Button').addEventListener('click', showHelp);
document.getElementById('help-to-controls').addEventListener('click', (event) => {
  event.preventDefault(); // the address holds the scene, not a place in the help
  document.getElementById('help-controls').scrollIntoView();
});

// ---- The picture ------------------------------------------------------------

// The pointer's place in picture pixels (the canvas may be shown smaller
// on a narrow screen).
function picturePoint(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: (event.clientX - box.left) * (canvas.width / box.width),
    y: (event.clientY - box.top) * (canvas.height / box.height),
  };
}

function zoomAt(x, y, notches) {
  if (!ready || notches === 0) return;
  enqueue({ kind: 'Wheel', x: Math.floor(x), y: Math.floor(y), notches });
  pump();
}

canvas.addEventListener('contextmenu', (event) => event.preventDefault());

canvas.addEventListener('pointerdown', (event) => {
  if (!ready || (event.button !== 0 && event.button !== 2)) return;
  canvas.focus();
  if (event.pointerType !== 'mouse') {
    pointers.set(event.pointerId, picturePoint(event));
    if (pointers.size === 2) {
      // A second finger: the two pinch the picture instead of turning it.
      drag = null;
      cancel('Drag');
      canvas.classList.remove('dragging');
      const [a, b] = [...pointers.values()];
      pinch = { distance: Math.hypot(a.x - b.x, a.y - b.y), applied: 0 };
      return;
    }
    if (pointers.size > 2) return;
  }
  canvas.setPointerCapture(event.pointerId);
  canvas.classList.add('dragging');
  const at = picturePoint(event);
  drag = { pointerId: event.pointerId, x: at.x, y: at.y, moved: false, light: event.button === 2 };
  dragBegun = false;
  enqueue({ kind: 'Press', light: drag.light });
  pump();
});

canvas.addEventListener('pointermove', (event) => {
  if (pointers.has(event.pointerId)) pointers.set(event.pointerId, picturePoint(event));
  if (pinch && pointers.size === 2) {
    const [a, b] = [...pointers.values()];
    const distance = Math.hypot(a.x - b.x, a.y - b.y);
    const notches = Math.round(Math.log(distance / pinch.distance) / Math.log(1.25));
    if (pinch.distance > 0 && notches !== pinch.applied) {
      zoomAt((a.x + b.x) / 2, (a.y + b.y) / 2, notches - pinch.applied);
      pinch.applied = notches;
    }
    return;
  }
  if (!drag || event.pointerId !== drag.pointerId) return;
  const at = picturePoint(event);
  const dx = Math.round(at.x - drag.x);
  const dy = Math.round(at.y - drag.y);
  if (!drag.moved && Math.abs(dx) + Math.abs(dy) < startDragDistance) return;
  drag.moved = true;
  enqueue({ kind: 'Drag', dx, dy });
  pump();
});

// The release ends the drag; its last position is still drawn.
function endDrag(event) {
  pointers.delete(event.pointerId);
  if (pointers.size < 2) pinch = null;
  if (drag && event.pointerId === drag.pointerId) {
    canvas.classList.remove('dragging');
    drag = null;
  }
  announceWhenSettled();
}
canvas.addEventListener('pointerup', endDrag);
canvas.addEventListener('pointercancel', endDrag);

// One notch of a wheel is 120 eighths of a degree, which browsers report
// as 100 pixels or 3 lines; up zooms in.
let wheelRemainder = 0;
canvas.addEventListener('wheel', (event) => {
  event.preventDefault();
  const notch = event.deltaMode === 1 ? 3 : event.deltaMode === 2 ? 1 : 100;
  wheelRemainder -= event.deltaY;
  const notches = Math.trunc(wheelRemainder / notch);
  wheelRemainder -= notches * notch;
  const at = picturePoint(event);
  zoomAt(at.x, at.y, notches);
}, { passive: false });

canvas.addEventListener('dblclick', () => {
  if (!ready) return;
  enqueue({ kind: 'Reset' });
  pump();
});

// The keyboard's drag: arrows turn by the engine's kKeyTurnPixels (10
// pixels' worth; with Shift, the light), + and - zoom about the middle,
// Home resets the view.
canvas.addEventListener('keydown', (event) => {
  if (!ready) return;
  const k = keyTurnPixels;
  const steps = { ArrowLeft: [-k, 0], ArrowRight: [k, 0], ArrowUp: [0, -k], ArrowDown: [0, k] };
  if (event.key in steps) {
    event.preventDefault();
    const [dx, dy] = steps[event.key];
    enqueue({ kind: 'Turn', light: event.shiftKey, dx, dy });
    pump();
  } else if (event.key === '+' || event.key === '=' || event.key === '-') {
    event.preventDefault();
    zoomAt(canvas.width / 2, canvas.height / 2, event.key === '-' ? -1 : 1);
  } else if (event.key === 'Home') {
    event.preventDefault();
    enqueue({ kind: 'Reset' });
    pump();
  }
});

// ---- Record: a turn or a parameter's range as an animated GIF ---------------

// The dialog offers the desktop program's Record… choices: a turn or a
// parameter the formula uses, the frames and the rate. The engine draws one
// frame a request (each twice: its colours, then its pixels), so the page
// stays responsive and Cancel acts between frames; the file is downloaded
// whole or not at all.
const recordDialog = document.getElementById('record');
const recordMoving = document.getElementById('Record_Moving');
const recordFrames = document.getElementById('Record_Frames');
const recordFps = document.getElementById('Record_Fps');
const recordStart = document.getElementById('Record_Start');
const recordCancel = document.getElementById('Record_Cancel');
const recordProgress = document.getElementById('Record_Progress');
const recordBar = document.getElementById('record-bar');
const recordProgressText = document.getElementById('record-progress-text');
const recordMessage = document.getElementById('record-message');
let recording = null; // while frames are drawn: { fileName, cancelled }

function recordChoice() { return Number(recordMoving.value); }

// What the choice moves, as the desktop dialog says it.
function showRecordRange() {
  const moving = recordChoice();
  const range = document.getElementById('record-range');
  if (moving === 0) {
    range.textContent = '360\u00b0 about the vertical axis, from the Alfa field';
    recordFrames.min = '1';
  } else {
    const letter = LETTERS[moving - 1];
    const from = document.getElementById(`EditParamFrom${letter}`).value;
    const to = document.getElementById(`EditParamTo${letter}`).value;
    range.textContent = `${letter} from ${from} to ${to}`;
    // A parameter's first frame is From and its last To.
    recordFrames.min = '2';
  }
}

// A count as typed; a box without a number counts 0, which the engine
// refuses with the range.
function recordCount(input) {
  const count = Number.parseInt(input.value, 10);
  return Number.isFinite(count) ? Math.max(-1, Math.min(count, 2147483647)) : 0;
}

function sizeText(bytes) {
  if (bytes < 1000) return `${bytes} bytes`;
  const units = ['kB', 'MB', 'GB'];
  let value = bytes / 1000;
  let unit = 0;
  while (value >= 999.95 && unit + 1 < units.length) {
    value /= 1000;
    unit += 1;
  }
  return `${value.toFixed(1)} ${units[unit]}`;
}

function setRecording(active) {
  recordDialog.dataset.recording = active ? 'true' : 'false';
  const format = document.getElementById('Record_Format');
  for (const input of [recordMoving, recordFrames, recordFps, format, recordStart]) {
    input.disabled = active;
  }
  recordCancel.textContent = active ? 'Cancel' : 'Close';
  recordProgress.hidden = !active;
  if (!active) recordProgressText.textContent = '';
}

function endRecording(statusText) {
  recording = null;
  setRecording(false);
  recordDialog.close();
  showOutcome(statusText);
}

document.getElementById('Record_Button').addEventListener('click', () => {
  if (!ready || recording || recordDialog.open) return;
  stopPlaying();
  task('record-choices');
  pump();
});

recordMoving.addEventListener('change', showRecordRange);

recordStart.addEventListener('click', (event) => {
  event.preventDefault();
  if (recording) return;
  const moving = recordChoice();
  recordMessage.textContent = '';
  recording = {
    fileName: `${fileBase()}-${moving === 0 ? 'turn' : LETTERS[moving - 1]}.gif`,
    cancelled: false,
  };
  setRecording(true);
  recordProgressText.textContent = 'Drawing the first picture\u2026';
  task('record-begin', { moving, frames: recordCount(recordFrames), fps: recordCount(recordFps) });
  pump();
});

function cancelRecording() {
  if (!recording) {
    recordDialog.close();
    return;
  }
  // The frame being drawn is finished; then the recording ends.
  recording.cancelled = true;
  recordCancel.disabled = true;
  recordProgressText.textContent = 'Cancelling\u2026';
}

recordCancel.addEventListener('click', (event) => {
  event.preventDefault();
  cancelRecording();
});
// Esc while recording cancels it; the dialog closes once the worker is done.
recordDialog.addEventListener('cancel', (event) => {
  if (!recording) return;
  event.preventDefault();
  cancelRecording();
});

replies.record = (reply) => {
  if (reply.choices) {
    const chosen = recordMoving.value;
    recordMoving.textContent = '';
    recordMoving.append(new Option('Turn', '0'));
    for (const p of reply.choices) recordMoving.append(new Option(LETTERS[p], String(p + 1)));
    recordMoving.value = [...recordMoving.options].some((o) => o.value === chosen) ? chosen : '0';
    recordMessage.textContent = '';
    recordCancel.disabled = false;
    setRecording(false);
    showRecordRange();
    recordDialog.showModal();
    return;
  }
  if (!recording) return;
  if (reply.message) {
    // Refused or stopped by a frame: the dialog stays open with the choices.
    recording = null;
    setRecording(false);
    recordMessage.textContent = reply.message.text;
    showStatus(reply.message.text);
    return;
  }
  if (reply.cancelled) {
    recordCancel.disabled = false;
    endRecording('Recording cancelled: nothing written');
    return;
  }
  if (reply.file) {
    const name = recording.fileName;
    download(reply.file);
    endRecording(`Saved ${name}: ${reply.frames} frame${reply.frames === 1 ? '' : 's'}, ` +
      sizeText(reply.file.bytes.length));
    return;
  }
  recordBar.max = reply.steps;
  recordBar.value = reply.done;
  if (reply.done > 0) {
    const writing = reply.done > reply.frames;
    const frame = writing ? reply.done - reply.frames : reply.done;
    recordProgressText.textContent =
      `${writing ? 'Writing' : 'Choosing the colours'}: frame ${frame} of ${reply.frames}`;
  }
  if (recording.cancelled) task('record-cancel');
  else task('record-step', { fileName: recording.fileName });
};

// The engine failed during a recording: it holds none any more.
const failedBeforeRecording = replies.failed;
replies.failed = (reply) => {
  if (recording) {
    recording = null;
    setRecording(false);
    recordCancel.disabled = false;
    recordMessage.textContent = `The engine failed: ${reply.error}`;
  }
  failedBeforeRecording(reply);
};

// ---- Share and embed ----------------------------------------------------------

// The whole address on the clipboard; where the browser refuses (an
// iframe without the permission), a selected copy of it to copy by hand.
async function copyLink() {
  const address = location.href;
  try {
    await navigator.clipboard.writeText(address);
    showOutcome('The link is on the clipboard.', address);
  } catch (error) {
    const field = document.getElementById('link-text');
    field.value = address;
    field.hidden = false;
    field.select();
    showOutcome('Copy the link with Ctrl+C:', '');
  }
}

document.getElementById('CopyLink_Button').addEventListener('click', copyLink);
const shareButton = document.getElementById('Share_Button');
shareButton.hidden = !navigator.share;
shareButton.addEventListener('click', () => {
  const title = sceneInView() && held.name ? held.name : 'isoshade';
  navigator.share({ title, url: location.href }).catch(() => {}); // dismissed: nothing to do
});

if (embed) {
  document.body.classList.add('embed');
  document.getElementById('embed-bar').hidden = false;
}
