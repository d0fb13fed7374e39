// The page around the lesson: scaling the canvas, its keys for touch, the words of each screen, reading aloud, starting and restarting.
//
// Loaded after page_words.js and page_language.js (the page's language and
// its words, t()) and before lavorel.js, which reads the Module object made
// here. The address may ask for "?scene=NAME" (one routine of the lesson, as the
// headless runner's --scene does, then an offer to play it again or the whole
// lesson), "?lang=fr" or "?lang=en" (the lesson's language; without it, the
// browser's), "?speak=1" (read aloud from the start), "?text=1" (the words
// shown under the screen) and "?fit=whole" (the screen at whole multiples of
// its size only). For tests and timings: a page that defines the
// array window.lavorelEventLog before this script gets every event of the
// lesson in it, as [performance.now() ms, text], and the lines of what a
// learning platform was told (scorm.js), "scorm ...".
'use strict';

const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const narration = document.getElementById('narration');
const keysBar = document.getElementById('keys');
const showText = document.getElementById('show-text');
const readAloud = document.getElementById('read-aloud');
const speechStatus = document.getElementById('speech-status');
const confirmExit = document.getElementById('confirm-exit');
const message = document.getElementById('message');
const messageText = document.getElementById('message-text');
const messageDetail = document.getElementById('message-detail');
const startAgain = document.getElementById('start-again');
const wholeLesson = document.getElementById('whole-lesson');
const sceneListLink = document.getElementById('scene-list-link');
const teacherLink = document.getElementById('teacher-link');
const query = new URLSearchParams(location.search);
let scene = query.get('scene');

// Control and bidirectional-formatting characters, which no scene's name has:
// a name with one is refused, and shown with each made U+FFFD, so that it
// cannot look like another name.
const hiddenCharacters = /[\u0000-\u001f\u007f-\u009f\u061c\u200b-\u200f\u202a-\u202e\u2060-\u2069\ufeff]/gu;
// A name as the page shows it: its hidden characters made visible, at most 60 characters.
function shownName(name) {
  const characters = [...name.replace(hiddenCharacters, '\ufffd')];
  return characters.length > 60 ? characters.slice(0, 59).join('') + '…' : characters.join('');
}

// The teacher's page in the lesson's language.
teacherLink.querySelector('a').href = `scenes.html?lang=${pageLanguage}#quiz-title`;
for (const element of document.querySelectorAll('[data-words]')) element.textContent = t(element.textContent);
for (const element of document.querySelectorAll('[aria-label]'))
  element.setAttribute('aria-label', t(element.getAttribute('aria-label')));

// Titles that name the keyboard shortcuts of the toggles.
showText.title = t('Text (Alt+T)');
readAloud.title = t('Read aloud (Alt+R)');

// The text panel between the screen and the bar, when shown: 28 percent of the height, 96 to 260 pixels.
function textHeight() {
  return document.body.classList.contains('text-shown')
    ? Math.max(96, Math.min(260, Math.round(window.innerHeight * 0.28))) : 0;
}

// The screen's size in device pixels for a room of `width` x `height` device
// pixels: a whole multiple of 640 x 480 where one of at least 2 fits, so every
// lesson pixel is a square of whole pixels; below that the largest 4:3 size
// that fits. With `wholeOnly` ("?fit=whole") a whole multiple down to 1.
function screenScale(width, height, wholeOnly) {
  const fits = Math.min(width / 640, height / 480);
  return fits >= (wholeOnly ? 1 : 2) ? Math.floor(fits) : fits;
}
const wholeOnly = query.get('fit') === 'whole';

// The screen in the room the bar and the text panel leave of the visible
// viewport, centred on whole device pixels, as half a pixel off would make
// every lesson pixel's edge blur. The room is measured after the page's
// layout, so a bar that wraps onto more rows makes the screen smaller.
function fitCanvas() {
  document.body.style.setProperty('--text-height', textHeight() + 'px');
  arrangeKeys();
  const ratio = window.devicePixelRatio || 1;
  const room = stage.getBoundingClientRect();
  const width = Math.max(1, Math.floor(room.width * ratio));
  const height = Math.max(1, Math.floor(room.height * ratio));
  const scale = screenScale(width, height, wholeOnly);
  const shownWidth = Math.min(width, Math.floor(640 * scale));
  const shownHeight = Math.min(height, Math.floor(480 * scale));
  canvas.style.width = (shownWidth / ratio) + 'px';
  canvas.style.height = (shownHeight / ratio) + 'px';
  canvas.style.left = (Math.floor((width - shownWidth) / 2) / ratio) + 'px';
  canvas.style.top = (Math.floor((height - shownHeight) / 2) / ratio) + 'px';
  canvas.dataset.scale = String(scale);
}
window.addEventListener('resize', fitCanvas);
window.addEventListener('orientationchange', fitCanvas);
if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
// The bar's rows change with the keys of each wait.
if (window.ResizeObserver) new ResizeObserver(fitCanvas).observe(stage);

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

// The page's own keys, seen before the lesson's (which listens on the window
// too, after this): Tab and Shift+Tab move between the page's controls, Enter
// and Space work the control that has the focus, Alt+T and Alt+R switch
// "Text" and "Read aloud", and while "End the lesson?" is asked every key is
// the question's; the words under the screen, focused, scroll with the arrows
// and the page keys. Every other key goes on to the lesson.
function isPageControl(element) {
  return element instanceof HTMLElement && element.matches('button, a[href], input, select, textarea');
}
const scrollKeys = ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End'];
const toggleShortcuts = { KeyT: () => showText.click(), KeyR: () => readAloud.click() };
window.addEventListener('keydown', (event) => {
  const shortcut = event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey && toggleShortcuts[event.code];
  let pages = confirmExit.open || event.key === 'Tab' || Boolean(shortcut);
  if ((event.key === 'Enter' || event.key === ' ') && !event.altKey) pages = pages || isPageControl(document.activeElement);
  // The words under the screen, focused, scroll with the keys that scroll.
  if (document.activeElement === narration) pages = pages || scrollKeys.includes(event.key);
  if (!pages) return;
  event.stopImmediatePropagation();
  if (shortcut && !confirmExit.open) {
    event.preventDefault();
    if (!event.repeat) shortcut();
  }
}, true);

// A key for the lesson, as the keyboard would give it (KeyboardEvent.key).
function press(key) {
  if (Module.lavorelPage) Module.lavorelPage.press(key);
}

let accepting = '';
let keysShown = '';

// Shows the keys for the wait at hand, as the lesson gives them: [label, key, class] each, the
// label in the lesson's language, the key as KeyboardEvent.key names it, the class "exit" for
// the key that ends the lesson. An `accepts` of "" puts them away while the lesson runs on.
function expect(accepts, escapeLeaves, keys) {
  accepting = accepts;
  keysBar.dataset.accepts = accepting;
  if (!accepting) return;
  // The quiz asks again after an ignored key: the same keys stay as they are.
  const kind = JSON.stringify(keys);
  if (kind === keysShown) {
    keepKeyboardInTheBar();
    return;
  }
  keysShown = kind;
  keysBar.replaceChildren(...keys.map(([label, key, kindOfKey]) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.key = key;
    if (kindOfKey) button.className = kindOfKey;
    if (key === 'Escape') button.setAttribute('aria-label', t('Exit the lesson'));
    // A tap on Exit asks first; ESC on a keyboard still ends the lesson at once.
    button.addEventListener('click', () => (key === 'Escape' ? askToExit() : press(key)));
    keepFocusWhereItIs(button);
    return button;
  }));
  arrangeKeys();
  keepKeyboardInTheBar();
}

// A keyboard learner working the bar stays in it from one wait to the next:
// where its key had the focus when the bar was put away or changed, and
// nothing else has taken the focus since, its first key takes it.
let barHadFocus = false;
document.addEventListener('focusin', (event) => { barHadFocus = keysBar.contains(event.target); });
function keepKeyboardInTheBar() {
  const focused = document.activeElement;
  if (!barHadFocus || keysBar.contains(focused)) return;
  if (focused && focused !== document.body) return;  // another control has it
  const first = keysBar.querySelector('button');
  if (first) first.focus();
}

// A tap or a click on a key or a toggle leaves the focus where it was, so the
// keyboard's Enter goes on going to the lesson, not to the button last tapped.
function keepFocusWhereItIs(button) {
  button.addEventListener('mousedown', (event) => event.preventDefault());
}

// The digits as a keypad of three columns where one row has no room for them all.
function arrangeKeys() {
  keysBar.classList.remove('keypad');
  if (accepting !== 'digits') return;
  const buttons = keysBar.querySelectorAll('button');
  if (buttons.length > 1 && buttons[buttons.length - 1].offsetTop > buttons[0].offsetTop)
    keysBar.classList.add('keypad');
}

// "End the lesson?" Yes / No, before a tap or a click on Exit ends it.
function askToExit() {
  if (confirmExit.open) return;
  confirmExit.showModal();
  document.getElementById('confirm-exit-no').focus();
}
document.getElementById('confirm-exit-yes').addEventListener('click', () => {
  confirmExit.close();
  press('Escape');
});
document.getElementById('confirm-exit-no').addEventListener('click', () => confirmExit.close());

// A tap or click on the screen goes on where any key does; anywhere, it
// stops what is still being said.
canvas.addEventListener('click', () => {
  if (accepting === 'any') press('Enter');
  else stopSpeaking();
});

// The words of the current screen, and reading them aloud.
let words = '';
let language = pageLanguage;

function stopSpeaking() {
  if (window.speechSynthesis && window.speechSynthesis.cancel) window.speechSynthesis.cancel();
}

// Reading aloud that cannot speak says why beside its button, which turns off.
function speechFailed(reason) {
  setToggle(readAloud, false);
  stopSpeaking();
  speechStatus.textContent = reason;
}

// Whether the browser has a voice for the lesson's language; true while it
// has not yet said which voices it has (the utterance's error tells then).
function hasVoice() {
  const voices = window.speechSynthesis.getVoices ? window.speechSynthesis.getVoices() : [];
  if (!voices || voices.length === 0) return true;
  return voices.some((voice) => String(voice.lang || '').toLowerCase().split(/[-_]/)[0] === language);
}
if (window.speechSynthesis && window.speechSynthesis.addEventListener) {
  window.speechSynthesis.addEventListener('voiceschanged', () => {
    if (readAloud.getAttribute('aria-pressed') === 'true' && !hasVoice()) speechFailed(t('No voice reads this language here.'));
  });
}

function speak(text) {
  if (!window.speechSynthesis || !window.SpeechSynthesisUtterance || !window.speechSynthesis.speak) {
    speechFailed(t('This browser cannot read aloud.'));
    return;
  }
  stopSpeaking();
  if (!hasVoice()) {
    speechFailed(t('No voice reads this language here.'));
    return;
  }
  const said = text.replace(/\s+/g, ' ').trim();
  if (said === '') return;
  const utterance = new SpeechSynthesisUtterance(said);
  utterance.lang = language;
  // Cancelled by the next screen or a key: that is no failure.
  utterance.onerror = (event) => {
    if (event.error !== 'interrupted' && event.error !== 'canceled') speechFailed(t('Reading aloud failed.'));
  };
  window.speechSynthesis.speak(utterance);
}

function showWords(text, lang) {
  words = text;
  if (lang) language = lang;
  narration.lang = language;
  narration.textContent = text;
  if (readAloud.getAttribute('aria-pressed') === 'true') speak(text);
  else stopSpeaking();
}

keepFocusWhereItIs(showText);
keepFocusWhereItIs(readAloud);

function setToggle(button, on) {
  button.setAttribute('aria-pressed', on ? 'true' : 'false');
}

// The words under the screen; shown, they take the focus like a control, so
// that the keyboard can scroll them.
function showTheWords(on) {
  setToggle(showText, on);
  document.body.classList.toggle('text-shown', on);
  if (on) narration.tabIndex = 0;
  else narration.removeAttribute('tabindex');
  fitCanvas();
}

showText.addEventListener('click', () => showTheWords(showText.getAttribute('aria-pressed') !== 'true'));

readAloud.addEventListener('click', () => {
  const on = readAloud.getAttribute('aria-pressed') !== 'true';
  setToggle(readAloud, on);
  speechStatus.textContent = '';
  if (on) speak(words);
  else stopSpeaking();
});

if (query.get('speak') === '1') setToggle(readAloud, true);
showTheWords(query.get('text') === '1');

// What the program writes on standard error (a picture that cannot be read)
// is shown with the end message.
let errorLines = [];

const endings = {
  0: t('The lesson is over.'),
  1: t('You left the lesson.'),
  2: t('A picture of the lesson could not be read:'),
  12: t('There was not enough memory for a picture of the lesson.'),
};

function showMessage(text, detail, offers) {
  messageText.textContent = text;
  messageDetail.textContent = detail;
  messageDetail.hidden = detail === '';
  startAgain.hidden = !offers.again;
  startAgain.textContent = scene === null ? t('Start again') : t('Play it again');
  wholeLesson.hidden = !offers.whole;
  sceneListLink.hidden = !offers.whole;
  teacherLink.hidden = !offers.teacher;
  message.hidden = false;
  if (offers.again) startAgain.focus();
  else if (offers.whole) wholeLesson.focus();
}

function ended(status) {
  if (platformReport) platformReport.end();
  expect('', false, []);
  stopSpeaking();
  narration.textContent = '';
  words = '';
  document.body.dataset.status = String(status);
  if (scene !== null && status === -1) {
    showMessage(t('There is no scene called "%s".', shownName(scene)), '', { whole: true });
    return;
  }
  let text = endings[status] || t('The lesson ended (status %s).', String(status));
  if (scene !== null && status === 0) text = t('That was the whole scene.');
  if (scene !== null && status === 1) text = t('You left the scene.');
  showMessage(text, status === 2 ? errorLines.join('\n') : '',
              { again: true, whole: scene !== null, teacher: status === 0 || status === 1 });
}

// The learning platform the page runs in, if any (scorm.js): the whole
// lesson's quiz is reported to it, and its session ends with the lesson.
const platformReport = typeof lavorelScorm === 'object' ? lavorelScorm.connect(logEvent) : null;
if (platformReport) window.addEventListener('pagehide', () => platformReport.end());

// The title of the scene called `name` in the lesson's language; null for none.
function sceneTitle(name) {
  for (const line of Module.ccall('lavorel_scene_list', 'string', [], []).split('\n')) {
    const [known, title] = line.split('\t');
    if (known === name) return title;
  }
  return null;
}

function start() {
  if (platformReport && scene === null) platformReport.start();
  errorLines = [];
  message.hidden = true;
  delete document.body.dataset.status;
  Module.ccall('lavorel_set_language', 'number', ['string'], [pageLanguage]);
  // A name with a hidden character is no scene's: it never reaches the lesson,
  // which would read it only up to a zero.
  const title = scene === null || scene.search(hiddenCharacters) >= 0 ? null : sceneTitle(scene);
  document.title = title === null ? 'La Vorel' : t('La Vorel – %s', title);
  if (scene !== null && title === null) {
    ended(-1);
    return;
  }
  const run = scene === null
    ? Module.ccall('lavorel_run_lesson', 'number', [], [], { async: true })
    : Module.ccall('lavorel_run_routine', 'number', ['string'], [scene], { async: true });
  run.then(ended, (error) => {
    expect('', false, []);
    showMessage(t('The lesson stopped because of an error.'), String(error), { again: true });
    document.body.dataset.status = 'error';
  });
}

startAgain.addEventListener('click', () => {
  resumeAudio();
  start();
});

// From one scene to the whole lesson, at an address without the scene.
wholeLesson.addEventListener('click', () => {
  resumeAudio();
  scene = null;
  query.delete('scene');
  const rest = query.toString();
  history.replaceState(null, '', location.pathname + (rest ? '?' + rest : ''));
  start();
});

var Module = {
  canvas: canvas,
  lavorelResumeAudio: resumeAudio,
  // A key or a tap stops what is still being said.
  lavorelKeyPressed: stopSpeaking,
  lavorelExpect: expect,
  lavorelWords: showWords,
  printErr: (text) => {
    errorLines.push(text);
    console.warn(text);
  },
  lavorelAnswered: (answer) => platformReport && platformReport.answered(answer),
  lavorelResults: (results) => platformReport && platformReport.results(results),
  onRuntimeInitialized: start,
  onAbort: (what) => showMessage(t('The lesson could not run.'), String(what), {}),
};
// The page's own events (what the platform is told) go into the same log.
function logEvent(text) {
  if (Array.isArray(window.lavorelEventLog)) window.lavorelEventLog.push([performance.now(), text]);
}
if (Array.isArray(window.lavorelEventLog))
  Module.onLessonEvent = (ms, text) => window.lavorelEventLog.push([ms, text]);

// After one visit the page starts with no network (service_worker.js); in a
// learning platform the platform serves it, and the package has no worker.
// A newer build found meanwhile is fetched behind this one and starts on the
// next visit: said in a quiet line, never in the way.
const updateNote = document.getElementById('update-note');
function noteUpdate(text) {
  updateNote.textContent = text;
  updateNote.hidden = false;
}
const noteReady = () => noteUpdate(t('A new version of the lesson is ready: it starts on your next visit.'));
function followUpdate(worker) {
  // Only a page that already runs a build is told; a first visit is simply kept.
  if (!navigator.serviceWorker.controller) return;
  noteUpdate(t('A new version of the lesson is being fetched.'));
  let ready = false;
  const follow = () => {
    if (worker.state === 'installed' || worker.state === 'activated') {
      ready = true;
      noteReady();
    } else if (worker.state === 'redundant' && !ready) {
      // Its fetch failed: this build goes on, and the next visit tries again.
      updateNote.hidden = true;
    }
  };
  worker.addEventListener('statechange', follow);
  // It may have gone on before it was seen here.
  follow();
}
// A newer build may have been fetched whole before the page was told of its worker: the worker says
// which build this page runs and which is the newest whole one.
async function noteNewerBuild() {
  if (!navigator.serviceWorker.controller) return;
  const answer = await fetch('lavorel-builds');
  if (!answer.ok) return;
  const { running, newest } = await answer.json();
  if (newest !== running && updateNote.hidden) noteReady();
}
if ('serviceWorker' in navigator && window.isSecureContext && !platformReport) {
  navigator.serviceWorker.register('service_worker.js').then((registration) => {
    if (registration.installing) followUpdate(registration.installing);
    registration.addEventListener('updatefound', () => followUpdate(registration.installing));
    return noteNewerBuild();
  }).catch((error) => console.warn('La Vorel: ' + error));
}
