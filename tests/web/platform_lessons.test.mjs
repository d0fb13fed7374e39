// Whole lessons from the key scripts in both SCORM packages, each in a frame under a host page with
// scorm-again's runtime: what the platform's data model holds after them. At the lesson's own pace
// (about three minutes), all at once.
//
//   LAVOREL_WEB_PAGE=<build>/web/page LAVOREL_HEADLESS=<build>/bin/lavorel-headless node --test platform_lessons.test.mjs
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium, requirePage, startServer } from './browser.mjs';
import {
  escapeAfterQuestion, keyName, makePlatformFolder, missingPlatformTools, questionsAsked, scriptedLesson,
} from './learning_platform.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
const webBuild = pageDir && path.dirname(pageDir);
// Never skipped: a test that cannot run fails.
await requirePage(pageDir, { alsoMissing: missingPlatformTools(webBuild), neverSkipped: true });

const lessonTimeout = 420000;
let server;
let browser;
let platform;
before(async () => {
  platform = makePlatformFolder(webBuild);
  server = await startServer(platform.folder);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.stop();
  platform?.remove();
});

const twelveRight = scriptedLesson('twelve_right.keys');
const retake = scriptedLesson('retake.keys');

// Opens the host page with the package of `version`, types `keys` into the lesson's frame and waits
// until `until` (a frame function) holds; the page, its frame and the console's warnings.
async function playInPlatform({ version, mastery, keys, until }) {
  const page = await browser.newPage({ viewport: { width: 1320, height: 1040 } });
  const warnings = [];
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  page.on('pageerror', (error) => warnings.push(error.message));
  await page.addInitScript(() => { window.lavorelEventLog = []; });
  await page.goto(`${server.url}host.html?v=${version}&lang=en${mastery ? '&mastery=' + mastery : ''}`);
  const frame = await (await page.waitForSelector('#lesson')).contentFrame();
  await frame.waitForFunction(() => (window.lavorelEventLog || []).some(([, text]) => text === 'wait key'),
                              null, { timeout: 60000 });
  // Typed ahead, as the headless runner types a script: the lesson takes each key at its wait.
  await frame.evaluate((names) => {
    for (const key of names) window.dispatchEvent(new KeyboardEvent('keydown', { key }));
  }, keys.map(keyName));
  await frame.waitForFunction(until, null, { timeout: lessonTimeout, polling: 250 });
  return { page, frame, warnings };
}

const lessonEnded = () => document.body.dataset.status !== undefined;

// The platform's data model, and the calls the lesson made.
async function platformRecord(page) {
  return page.evaluate(() => ({
    cmi: JSON.parse(JSON.stringify((window.API_1484_11 || window.API).cmi)),
    calls: window.platformCalls,
  }));
}

function interactions(cmi) {
  return Object.values(cmi.interactions);
}

// The calls made by name, in order, without their arguments, runs of SetValue as one.
function callOrder(calls) {
  return calls.map(([name]) => name).filter((name, i, names) => !/SetValue/.test(name) || names[i - 1] !== name);
}

// What the lesson answered, from the headless runner's log: [id, letter, right letter] for each question.
function answersOf(lesson) {
  const answers = [];
  let asked = null;
  for (const line of lesson.log) {
    const question = /^scene ask_question (\d+)$/.exec(line);
    if (question) asked = Number(question[1]);
    const key = /^key (\d+)$/.exec(line);
    if (key && asked !== null && /^[a-d]$/.test(String.fromCharCode(Number(key[1])))) {
      answers.push([`q${String(asked + 1).padStart(2, '0')}`, String.fromCharCode(Number(key[1])),
                    'bcbacbdccdacbac'[asked]]);
      asked = null;
    }
  }
  return answers;
}

// The lesson's events in the frame, without their times and without what the platform was told.
async function lessonEvents(frame) {
  const log = await frame.evaluate(() => window.lavorelEventLog);
  return log.map(([, text]) => text).filter((text) => !text.startsWith('scorm '));
}

describe('whole lessons in a learning platform', { concurrency: true }, () => {
  test('SCORM 1.2: twelve right of fifteen is 12 of 15, completed, fifteen interactions', async () => {
    const { page, frame, warnings } = await playInPlatform({ version: '1.2', keys: twelveRight.keys, until: lessonEnded });
    const { cmi, calls } = await platformRecord(page);
    assert.deepEqual(cmi.core.score, { raw: '12', min: '0', max: '15' });
    assert.equal(cmi.core.lesson_status, 'completed');
    assert.equal(cmi.core.exit, '');
    assert.match(cmi.core.session_time, /^\d+:0[23]:\d\d/);
    const expected = answersOf(twelveRight);
    assert.equal(expected.length, 15);
    assert.deepEqual(interactions(cmi).map((i) => [i.id, i.student_response, i.correct_responses['0'].pattern]), expected);
    assert.deepEqual(interactions(cmi).map((i) => i.result),
                     expected.map(([, chosen, right]) => (chosen === right ? 'correct' : 'wrong')));
    assert.ok(interactions(cmi).every((i) => i.type === 'choice'));
    // Initialize once, a commit after every answer and the results, Finish once at the end.
    const order = callOrder(calls);
    assert.equal(order.filter((name) => name === 'LMSInitialize').length, 1);
    assert.equal(order.filter((name) => name === 'LMSCommit').length, 1 + 15 + 1 + 1);
    assert.deepEqual(order.slice(-3), ['LMSSetValue', 'LMSCommit', 'LMSFinish']);
    // The lesson played exactly as the headless runner played it.
    assert.deepEqual(await lessonEvents(frame), twelveRight.log);
    assert.deepEqual(warnings, []);
    await page.close();
  });

  test('SCORM 2004 with a mastery score of 80%: twelve right is passed, scaled 0.8', async () => {
    const { page, warnings } = await playInPlatform({ version: '2004', mastery: '0.8', keys: twelveRight.keys,
                                                      until: lessonEnded });
    const { cmi } = await platformRecord(page);
    assert.deepEqual(cmi.score, { scaled: '0.8', raw: '12', min: '0', max: '15' });
    assert.equal(cmi.completion_status, 'completed');
    assert.equal(cmi.success_status, 'passed');
    assert.equal(cmi.exit, 'normal');
    assert.match(cmi.session_time, /^PT[23]M/);
    const expected = answersOf(twelveRight);
    assert.deepEqual(interactions(cmi).map((i) => [i.id, i.learner_response, i.correct_responses['0'].pattern]), expected);
    assert.deepEqual(interactions(cmi).map((i) => i.result),
                     expected.map(([, chosen, right]) => (chosen === right ? 'correct' : 'incorrect')));
    // Each question's own words as its description, as the lesson showed them.
    assert.deepEqual(interactions(cmi).map((i) => i.description), questionsAsked(twelveRight).map((q) => q.question));
    assert.deepEqual(warnings, []);
    await page.close();
  });

  for (const version of ['1.2', '2004']) {
    test(`SCORM ${version}: a retake's score replaces the first, its answers follow the first's: 30 interactions`, async () => {
      const { page } = await playInPlatform({ version, keys: retake.keys, until: lessonEnded });
      const { cmi } = await platformRecord(page);
      const score = version === '2004' ? cmi.score : cmi.core.score;
      assert.equal(score.raw, '14');
      assert.equal(score.max, '15');
      assert.equal(version === '2004' ? cmi.completion_status : cmi.core.lesson_status, 'completed');
      if (version === '2004') assert.equal(cmi.success_status, 'unknown', 'no mastery score, no success status');
      const ids = interactions(cmi).map((i) => i.id);
      assert.equal(ids.length, 30);
      const fifteen = Array.from({ length: 15 }, (_, i) => `q${String(i + 1).padStart(2, '0')}`);
      assert.deepEqual(ids, [...fifteen, ...fifteen]);
      assert.deepEqual(interactions(cmi).map((i) => i[version === '2004' ? 'learner_response' : 'student_response']),
                       answersOf(retake).map(([, chosen]) => chosen));
      await page.close();
    });
  }

  test('SCORM 2004: ESC at question 7 leaves the attempt incomplete with seven interactions, suspended', async () => {
    const { page, frame } = await playInPlatform({ version: '2004', keys: escapeAfterQuestion(twelveRight, 6),
                                                   until: lessonEnded });
    assert.equal(await frame.evaluate(() => document.body.dataset.status), '1');
    const { cmi, calls } = await platformRecord(page);
    assert.equal(cmi.completion_status, 'incomplete');
    assert.equal(cmi.success_status, 'unknown');
    assert.deepEqual(cmi.score, { scaled: '', raw: '', min: '', max: '' });
    assert.equal(interactions(cmi).length, 7);
    assert.equal(cmi.exit, 'suspend');
    assert.deepEqual(callOrder(calls).slice(-3), ['SetValue', 'Commit', 'Terminate']);
    assert.equal(await page.evaluate(() => window.API_1484_11.isTerminated()), true);
    await page.close();
  });

  test('SCORM 1.2: a frame closed at question 3 commits its two answers and finishes, suspended', async () => {
    const keys = escapeAfterQuestion(twelveRight, 1).slice(0, -1);
    const answeredTwo = () => window.lavorelEventLog.some(([, text]) => text === 'scorm answer q02 c correct');
    const { page } = await playInPlatform({ version: '1.2', keys, until: answeredTwo });
    await page.evaluate(() => document.getElementById('lesson').remove());
    await page.waitForFunction(() => window.platformCalls.some(([name]) => name === 'LMSFinish'));
    const { cmi, calls } = await platformRecord(page);
    assert.equal(cmi.core.lesson_status, 'incomplete');
    assert.equal(cmi.core.exit, 'suspend');
    assert.equal(interactions(cmi).length, 2);
    assert.notEqual(cmi.core.session_time, '');
    assert.deepEqual(callOrder(calls).slice(-3), ['LMSSetValue', 'LMSCommit', 'LMSFinish']);
    assert.equal(calls.filter(([name]) => name === 'LMSFinish').length, 1);
    await page.close();
  });
});
