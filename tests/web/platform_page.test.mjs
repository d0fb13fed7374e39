// The page and learning platforms, quickly: outside one it makes no SCORM call, no request of its own and
// no use of storage; a platform that refuses a call is told on the console and the lesson goes on; the
// teacher's page printed (A4 and Letter) holds every question and answer, in both languages.
//
//   LAVOREL_WEB_PAGE=<build>/web/page LAVOREL_HEADLESS=<build>/bin/lavorel-headless node --test platform_page.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { startPageTests, startServer, waitForEvent } from './browser.mjs';
import { questionsAsked, scriptedLesson } from './learning_platform.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
let noPdfText = null;
try {
  execFileSync('pdftotext', ['-v'], { stdio: 'ignore' });
} catch {
  noPdfText = 'no pdftotext (poppler-utils)';
}
// Never skipped: a test that cannot run fails.
const shared = await startPageTests(pageDir, { alsoMissing: noPdfText, neverSkipped: true });

// Spies on everything a page could use to reach a platform, the network or storage, from the page's start.
function installSpies() {
  window.lavorelEventLog = [];
  window.spied = [];
  const note = (what) => window.spied.push(what);
  for (const name of ['API', 'API_1484_11']) {
    Object.defineProperty(window, name, { get: () => { note(`looked for ${name}`); return undefined; } });
  }
  for (const [owner, name] of [[Storage.prototype, 'setItem'], [Storage.prototype, 'getItem'],
                               [IDBFactory.prototype, 'open'], [Navigator.prototype, 'sendBeacon']]) {
    const original = owner[name];
    owner[name] = function (...args) { note(`${name}`); return original.apply(this, args); };
  }
  const cookie = Object.getOwnPropertyDescriptor(Document.prototype, 'cookie');
  Object.defineProperty(document, 'cookie', { get: () => { note('cookie'); return cookie.get.call(document); },
                                              set: (value) => { note('cookie'); cookie.set.call(document, value); } });
}

describe('outside a learning platform', () => {
  test('the page looks for an API, finds none, and calls nothing, asks for nothing, stores nothing', async () => {
    const page = await shared.browser.newPage({ viewport: { width: 1320, height: 1064 } });
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url())));
    await page.addInitScript(installSpies);
    await page.goto(shared.server.url + '?lang=en');
    await waitForEvent(page, /^wait key$/, 0, 60000);
    // The lesson's first screens and its first question, answered.
    await page.evaluate(() => { for (const key of ' '.repeat(3) + 'b') window.dispatchEvent(new KeyboardEvent('keydown', { key })); });
    await waitForEvent(page, /"CORRECT"/, 0, 60000);
    const spied = await page.evaluate(() => window.spied);
    assert.ok(spied.includes('looked for API_1484_11') && spied.includes('looked for API'), spied.join(', '));
    assert.deepEqual(spied.filter((what) => !what.startsWith('looked for')), []);
    const log = await page.evaluate(() => window.lavorelEventLog.map(([, text]) => text));
    assert.deepEqual(log.filter((text) => text.startsWith('scorm')), []);
    // Only the page's own files, from its own shared.server.
    const origin = new URL(shared.server.url).origin;
    assert.deepEqual(requested.filter((url) => url.origin !== origin || !existsSync(path.join(pageDir, url.pathname))), []);
    await page.close();
  });
});

describe('in a platform that refuses', () => {
  test('every refused call is on the console in the platform\'s own words, and the lesson goes on', async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'lavorel-refusing-'));
    // A SCORM 1.2 API that takes the session but refuses every value with its own error 405.
    writeFileSync(path.join(folder, 'host.html'), `<!doctype html><html lang="en"><head><meta charset="utf-8">
      <title>A refusing platform</title><script>
      let last = '0';
      window.API = {
        LMSInitialize: () => { last = '0'; return 'true'; },
        LMSFinish: () => { last = '0'; return 'true'; },
        LMSCommit: () => { last = '0'; return 'true'; },
        LMSGetValue: () => { last = '0'; return ''; },
        LMSSetValue: () => { last = '405'; return 'false'; },
        LMSGetLastError: () => last,
        LMSGetErrorString: (code) => code === '405' ? 'Incorrect Data Type' : 'No error',
        LMSGetDiagnostic: () => 'this platform takes nothing',
      };</script></head>
      <body><iframe id="lesson" title="La Vorel" src="page/index.html?lang=en" style="width:1320px;height:1040px"></iframe></body></html>`);
    cpSync(pageDir, path.join(folder, 'page'), { recursive: true });
    const host = await startServer(folder);
    try {
      const page = await shared.browser.newPage({ viewport: { width: 1340, height: 1060 } });
      const warnings = [];
      page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
      await page.addInitScript(() => { window.lavorelEventLog = []; });
      await page.goto(host.url + 'host.html');
      const frame = await (await page.waitForSelector('#lesson')).contentFrame();
      await frame.waitForFunction(() => (window.lavorelEventLog || []).some(([, text]) => text === 'wait key'), null,
                                  { timeout: 60000 });
      await frame.evaluate(() => { for (const key of '   b') window.dispatchEvent(new KeyboardEvent('keydown', { key })); });
      // The lesson goes on past its first question to Fort Frontenac.
      await frame.waitForFunction(() => window.lavorelEventLog.some(([, text]) => text === 'scene show_fort_frontenac'),
                                  null, { timeout: 60000 });
      assert.ok(warnings.some((text) => /LMSSetValue\("cmi.core.lesson_status", "incomplete"\).*405 Incorrect Data Type \(this platform takes nothing\)/.test(text)),
                warnings.join('\n'));
      assert.ok(warnings.some((text) => /LMSSetValue\("cmi.interactions.0.id", "q01"\).*405/.test(text)), warnings.join('\n'));
      await page.close();
    } finally {
      host.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

// Each question and its four answers as the lesson draws them: "(a)English (b)French ..." is
// "English", "French", ...; "Many (a)hours (b)days ..." is "Many hours", "Many days", ...
function questionsShown(lang) {
  return questionsAsked(scriptedLesson('all_right.keys', lang)).map(({ question, answers: line }) => {
    const lead = line.slice(0, line.indexOf('(a)'));
    const answers = line.slice(line.indexOf('(a)')).split(/\([a-d]\)/).slice(1).map((answer) => (lead + answer).trim());
    return { question, answers };
  });
}

// The words of a PDF, every run of blanks and line breaks one space.
function pdfWords(file) {
  return execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
}

describe("the teacher's page", () => {
  for (const lang of ['en', 'fr']) {
    test(`printed on A4 and on Letter, it holds every question and answer in ${lang === 'en' ? 'English' : 'French'}`, async () => {
      const shown = questionsShown(lang);
      assert.equal(shown.length, 15);
      const page = await shared.browser.newPage();
      await page.goto(`${shared.server.url}scenes.html?lang=${lang}`);
      await page.waitForSelector('#quiz tbody tr');
      assert.equal(await page.locator('#quiz tbody tr').count(), 15);
      const folder = mkdtempSync(path.join(os.tmpdir(), 'lavorel-sheet-'));
      try {
        for (const format of ['A4', 'Letter']) {
          const file = path.join(folder, `${format}.pdf`);
          await page.pdf({ path: file, format });
          // Cells wrap their words over lines: each text is looked for with its blanks as any blanks.
          const words = pdfWords(file);
          for (const { question, answers } of shown) {
            for (const text of [question, ...answers])
              assert.ok(words.includes(text.replace(/\s+/g, ' ')), `${format}, ${lang}: "${text}" is not printed`);
          }
          // On paper: no button, black on white.
          assert.ok(!words.includes(lang === 'en' ? 'Print' : 'Imprimer'), `${format}: the print button is printed`);
        }
        await page.emulateMedia({ media: 'print' });
        const colours = await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
                                                    getComputedStyle(document.querySelector('#quiz td')).color]);
        assert.deepEqual(colours, ['rgb(255, 255, 255)', 'rgb(0, 0, 0)']);
      } finally {
        rmSync(folder, { recursive: true, force: true });
        await page.close();
      }
    });
  }
});
