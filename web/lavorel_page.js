// The page around the lesson: scaling the canvas, starting and restarting, the end message, sound on the first key.
//
// Loaded before lavorel.js, which reads the Module object made here. For
// tests and timings: a query "?scene=NAME" runs one routine of the lesson
// instead of the whole lesson, as the headless runner's --scene does, and a
// page that defines the array window.lavorelEventLog before this script gets
// every event of the lesson in it, as [performance.now() ms, text].
'use strict';

const canvas = document.getElementById('screen');
const message = document.getElementById('message');
const messageText = document.getElementById('message-text');
const messageDetail = document.getElementById('message-detail');
const startAgain = document.getElementById('start-again');
const scene = new URLSearchParams(location.search).get('scene');

// The largest whole multiple of 640 x 480 in device pixels that fits the
// window, so every lesson pixel is a square of whole pixels; when not even
// one fits, the largest 4:3 size that does. Centred on whole device pixels,
// as half a pixel off would make every lesson pixel's edge blur.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.floor(window.innerWidth * ratio);
  const height = Math.floor(window.innerHeight * ratio);
  let scale = Math.floor(Math.min(width / 640, height / 480));
  if (scale < 1) scale = Math.min(width / 640, height / 480);
  const shownWidth = Math.floor(640 * scale);
  const shownHeight = Math.floor(480 * scale);
  canvas.style.width = (shownWidth / ratio) + 'px';
  canvas.style.height = (shownHeight / ratio) + 'px';
  canvas.style.left = (Math.floor((width - shownWidth) / 2) / ratio) + 'px';
  canvas.style.top = (Math.floor((height - shownHeight) / 2) / ratio) + 'px';
}
window.addEventListener('resize', fitCanvas);
fitCanvas();

// One audio context for the page, made or resumed on a gesture of the user.
function resumeAudio() {
  if (!Module.lavorelAudio) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      Module.lavorelAudio = new Context();
    } catch (error) {
      return;  // no audio here: the cues are silent
    }
  }
  if (Module.lavorelAudio.state === 'suspended') Module.lavorelAudio.resume().catch(() => {});
}
window.addEventListener('pointerdown', resumeAudio);

// Alt+Enter switches full screen, as in the window.
window.addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' || !event.altKey || event.repeat) return;
  event.preventDefault();
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.documentElement.requestFullscreen().catch(() => {});
});

// What the program writes on standard error (a picture that cannot be read)
// is shown with the end message.
let errorLines = [];

const endings = {
  0: 'The lesson is over.',
  1: 'You left the lesson.',
  2: 'A picture of the lesson could not be read:',
  12: 'There was not enough memory for a picture of the lesson.',
};

function showMessage(text, detail, offerStart) {
  messageText.textContent = text;
  messageDetail.textContent = detail;
  messageDetail.hidden = detail === '';
  startAgain.hidden = !offerStart;
  message.hidden = false;
  if (offerStart) startAgain.focus();
}

function ended(status) {
  const text = endings[status] || 'The lesson ended (status ' + status + ').';
  showMessage(text, status === 2 ? errorLines.join('\n') : '', true);
  document.body.dataset.status = String(status);
}

function start() {
  errorLines = [];
  message.hidden = true;
  delete document.body.dataset.status;
  const run = scene === null
    ? Module.ccall('lavorel_run_lesson', 'number', [], [], {async: true})
    : Module.ccall('lavorel_run_routine', 'number', ['string'], [scene], {async: true});
  run.then(ended, (error) => {
    showMessage('The lesson stopped because of an error.', String(error), true);
    document.body.dataset.status = 'error';
  });
}

startAgain.addEventListener('click', () => {
  resumeAudio();
  start();
});

var Module = {
  canvas: canvas,
  lavorelResumeAudio: resumeAudio,
  printErr: (text) => {
    errorLines.push(text);
    console.warn(text);
  },
  onRuntimeInitialized: start,
  onAbort: (what) => showMessage('The lesson could not run.', String(what), false),
};
if (Array.isArray(window.lavorelEventLog))
  Module.onLessonEvent = (ms, text) => window.lavorelEventLog.push([ms, text]);
