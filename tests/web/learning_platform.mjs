// A learning platform for the browser tests: the two SCORM packages unpacked beside a host page whose
// SCORM runtime (scorm-again) opens the lesson in a frame, and the keys of whole lessons from the key scripts.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { sourceRoot } from './browser.mjs';

// scorm-again as npm ci installs it beside these tests; its browser build puts Scorm12API and Scorm2004API on window.
const scormAgain = path.join(sourceRoot, 'tests/web/node_modules/scorm-again/dist/scorm-again.js');

export const packages = { '1.2': 'lavorel-scorm12.zip', '2004': 'lavorel-scorm2004.zip' };

// The host page: ?v=1.2|2004 puts scorm-again's API on its window, ?mastery= gives the
// mastery score (1.2: percent; 2004: scaled), and a frame opens the package's index.html.
// Every call the lesson makes is kept in window.platformCalls.
const hostPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A learning platform</title>
<script src="scorm-again.js"></script>
<script>
  const asked = new URLSearchParams(location.search);
  const version = asked.get('v');
  const mastery = asked.get('mastery');
  window.platformCalls = [];
  const settings = { autocommit: false, logLevel: 5 };
  if (version === '2004') {
    window.API_1484_11 = new Scorm2004API(settings);
    if (mastery) API_1484_11.loadFromJSON({ scaled_passing_score: mastery });
  } else {
    window.API = new Scorm12API(settings);
    if (mastery) API.loadFromJSON({ student_data: { mastery_score: mastery } });
  }
  const api = window.API_1484_11 || window.API;
  const names = version === '2004'
    ? ['Initialize', 'SetValue', 'Commit', 'Terminate']
    : ['LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish'];
  for (const name of names) {
    const call = api[name].bind(api);
    api[name] = (...args) => {
      const result = call(...args);
      window.platformCalls.push([name, ...args]);
      return result;
    };
  }
</script></head>
<body style="margin:0">
<iframe id="lesson" title="La Vorel" style="width:1320px;height:1040px;border:0"></iframe>
<script>
  document.getElementById('lesson').src =
    (version === '2004' ? 'scorm2004' : 'scorm12') + '/index.html' + (asked.get('lang') ? '?lang=' + asked.get('lang') : '');
</script>
</body></html>
`;

// A folder holding the host page, scorm-again and both packages unpacked; its remove() takes it away.
export function makePlatformFolder(webBuild) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'lavorel-platform-'));
  copyFileSync(scormAgain, path.join(folder, 'scorm-again.js'));
  writeFileSync(path.join(folder, 'host.html'), hostPage);
  for (const [version, zip] of Object.entries(packages)) {
    const into = path.join(folder, version === '2004' ? 'scorm2004' : 'scorm12');
    mkdirSync(into);
    execFileSync('python3', ['-m', 'zipfile', '-e', path.join(webBuild, zip), into]);
  }
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// The keys a key script of tests/lesson/scripts types, as key codes, and the
// headless runner's log of the lesson they play (lines without their times).
export function scriptedLesson(script, lang = 'en') {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'lavorel-script-'));
  try {
    const log = path.join(folder, 'log');
    execFileSync(process.env.LAVOREL_HEADLESS,
                 ['--lang', lang, '--keys-file', path.join(sourceRoot, 'tests/lesson/scripts', script), '--log', log],
                 { stdio: 'ignore' });
    const lines = readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => line.replace(/^\d+ /, ''));
    return { keys: lines.flatMap(keysOfEvent), log: lines };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The keys that made one event of the log: a key (`key 98`), or a line typed and ended with ENTER (`line "0"`).
function keysOfEvent(line) {
  const key = /^key (\d+)$/.exec(line);
  if (key) return [Number(key[1])];
  const typed = /^line (".*")$/.exec(line);
  return typed ? [...JSON.parse(typed[1])].map((c) => c.charCodeAt(0)).concat(13) : [];
}

// The keys of `lesson` up to the question `index` (0 to 14) answered, then ESC at the key that would go on.
export function escapeAfterQuestion(lesson, index) {
  const asked = lesson.log.indexOf(`scene ask_question ${index}`);
  const keysBefore = lesson.log.slice(0, asked).flatMap(keysOfEvent).length;
  return [...lesson.keys.slice(0, keysBefore + 1), 27];
}

// KeyboardEvent.key for a key code of the lesson.
const keyNames = { 8: 'Backspace', 13: 'Enter', 27: 'Escape' };
export function keyName(code) {
  return keyNames[code] || String.fromCharCode(code);
}

export function missingPlatformTools(webBuild) {
  for (const zip of Object.values(packages))
    if (!existsSync(path.join(webBuild, zip))) return `no ${zip} in "${webBuild}" (web/build.sh makes it)`;
  if (!existsSync(scormAgain)) return 'scorm-again is not installed (npm ci in tests/web)';
  return null;
}

// Each question as `lesson` asked it, in order: its words (drawn at y 200) and its answers' line
// (drawn at y 230, "(a)English (b)French ...").
export function questionsAsked(lesson) {
  const asked = [];
  let current = null;
  for (const line of lesson.log) {
    if (line.startsWith('scene ')) {
      current = /^scene ask_question \d+$/.test(line) ? {} : null;
      if (current) asked.push(current);
    }
    const text = /^text 0 (200|230) \S+ \S+ \S+ (".*")$/.exec(line);
    if (current && text) current[text[1] === '200' ? 'question' : 'answers'] ??= JSON.parse(text[2]);
  }
  return asked;
}
