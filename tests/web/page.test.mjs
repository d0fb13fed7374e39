// The lesson's page in headless Chromium: the title's pixels, keys, a quiz answer, ESC and the end message.
//
//   LAVOREL_WEB_PAGE=<build>/web/page LAVOREL_HEADLESS=<build>/bin/lavorel-headless node page.test.mjs
//
// When the page, chromium or playwright-core is missing it fails under CI (CI=true) and is skipped
// (status 77) elsewhere.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  cannotRunSubtest, canvasPixels, decodePng, eventLog, openLessonPage, startPageTests, waitForEvent,
} from './browser.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
const shared = await startPageTests(pageDir);

// What the headless runner shows at the title's key wait, as 0xRRGGBB numbers.
function headlessTitle() {
  const shots = mkdtempSync(path.join(os.tmpdir(), 'lavorel-title-'));
  try {
    try {
      execFileSync(process.env.LAVOREL_HEADLESS, ['--lang', 'en', '--keys', '', '--shots', shots], { stdio: 'ignore' });
    } catch (error) {
      if (error.status !== 3) throw error;  // 3: the key script ran out at the title, as meant
    }
    return decodePng(readFileSync(path.join(shots, '0001-title_screen.png')));
  } finally {
    rmSync(shots, { recursive: true, force: true });
  }
}

function keyCodes(log) {
  return log.map(([, text]) => /^key (\d+)$/.exec(text)).filter(Boolean).map((m) => Number(m[1]));
}

describe('the whole lesson', () => {
  test('the title screen shows exactly what the lesson drew, crisply scaled', async () => {
    const page = await openLessonPage(shared.browser, shared.server.url);
    await waitForEvent(page, /^wait key$/);
    const shown = await canvasPixels(page);
    const expected = headlessTitle();
    assert.equal(shown.width, expected.width);
    assert.equal(shown.height, expected.height);
    let differing = 0;
    for (let i = 0; i < expected.pixels.length; ++i) if (shown.pixels[i] !== expected.pixels[i]) ++differing;
    assert.equal(differing, 0, `${differing} canvas pixels differ from the headless title screen`);
    // The title's own colours: the white sea, the light red land and the red title.
    const colours = new Set(shown.pixels);
    for (const colour of [0xFFFFFF, 0xFF5555, 0xAA0000]) assert.ok(colours.has(colour), colour.toString(16));
    // 1400 x 1064 (less the 64 pixels of the keys' bar) has room for twice the
    // screen, not three times; centred on whole pixels.
    const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    assert.deepEqual([box.x, box.y, box.width, box.height], [60, 20, 1280, 960]);
    await page.close();
  });

  test('a key at the title moves on to the first narration', async () => {
    const page = await openLessonPage(shared.browser, shared.server.url);
    await waitForEvent(page, /^wait key$/);
    await page.keyboard.press('Enter');
    await waitForEvent(page, /^scene show_explorer_intro$/);
    const log = await eventLog(page);
    assert.deepEqual(keyCodes(log), [13]);
    await waitForEvent(page, /^text .*"He was an adventurer/);
    await page.close();
  });

  test('ESC ends the lesson with the end message, and it starts again', async () => {
    const page = await openLessonPage(shared.browser, shared.server.url);
    await waitForEvent(page, /^wait key$/);
    await page.keyboard.press('Escape');
    await waitForEvent(page, /^exit 1$/);
    await page.waitForSelector('#message:not([hidden])');
    assert.match(await page.textContent('#message-text'), /You left the lesson/);
    assert.equal(await page.getAttribute('body', 'data-status'), '1');
    const shown = await canvasPixels(page);
    assert.ok(shown.pixels.every((p) => p === 0), 'the screen is cleared at the end');

    const before = (await eventLog(page)).length;
    await page.click('#start-again');
    await waitForEvent(page, /^wait key$/, before);
    assert.ok(await page.isHidden('#message'));
    await page.close();
  });
});

describe('the page', () => {
  test('scales the screen by the largest whole multiple of at least 2 that fits above its keys, or to fit', async () => {
    // The keys' bar takes the lowest 64 CSS pixels; with "?text=1" the words'
    // panel takes 28 percent of the height above it (96 to 260 pixels).
    const cases = [
      // viewport, device pixels per CSS pixel, query, the canvas's box in CSS pixels
      { width: 1920, height: 1144, ratio: 1, query: '', box: [320, 60, 1280, 960] },
      { width: 2000, height: 1564, ratio: 1, query: '', box: [40, 30, 1920, 1440] },
      { width: 1000, height: 864, ratio: 2, query: '', box: [20, 40, 960, 720] },
      { width: 500, height: 464, ratio: 1, query: '', box: [0, 12, 500, 375] },
      // 1920 x 1080 with the words shown: 1080 - 64 - 260 = 756 rows, not room for twice:
      // the largest size that fits, 1.575 times.
      { width: 1920, height: 1080, ratio: 1, query: '?text=1', box: [456, 0, 1008, 756] },
    ];
    for (const { width, height, ratio, query, box } of cases) {
      const page = await shared.browser.newPage({ viewport: { width, height }, deviceScaleFactor: ratio });
      await page.goto(shared.server.url + query);
      const shown = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
      assert.deepEqual([shown.x, shown.y, shown.width, shown.height], box, `${width} x ${height} at ${ratio}${query}`);
      await page.close();
    }
  });

  test('a damaged picture stops the lesson with its name on the page', async () => {
    const page = await shared.browser.newPage();
    // Every bundled file arrives as zeros: the first picture the scene shows cannot be read.
    await page.route('**/lavorel.data', async (route) => {
      const response = await route.fetch();
      const body = Buffer.alloc((await response.body()).length);
      await route.fulfill({ response, body });
    });
    await page.addInitScript(() => { window.lavorelEventLog = []; });
    await page.goto(`${shared.server.url}?scene=show_atlantic_crossing`);
    await waitForEvent(page, /^wait key$/);
    await page.keyboard.press('Enter');
    await page.waitForSelector('body[data-status="2"]');
    assert.match(await page.textContent('#message-text'), /picture/);
    assert.match(await page.textContent('#message-detail'), /^ShowBGI> world2\.bgi: /);
    await page.close();
  });
});

describe('a sound cue', () => {
  test('holds the lesson until it has been heard', async (t) => {
    const page = await openLessonPage(shared.browser, `${shared.server.url}?scene=show_hunting`);
    // Read on the audio context's own clock, which is what hearing takes: under load the page's
    // clock and the audio's drift apart by milliseconds. Noted when the cue starts, and when the
    // lesson's next event comes.
    await page.evaluate(() => {
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.cueHeard = { from: this.context.currentTime, length: this.buffer.duration };
        return start.apply(this, args);
      };
      const log = window.lavorelEventLog;
      const push = log.push;
      log.push = function (...entries) {
        if (window.cueHeard && window.cueHeard.until === undefined) window.cueHeard.until = Module.lavorelAudio.currentTime;
        return push.apply(this, entries);
      };
    });
    await waitForEvent(page, /^wait key$/);
    await page.keyboard.press(' ');  // the first key also lets the page start sound
    await waitForEvent(page, /^cue bang.wav$/);
    const audio = await page.evaluate(() => Module.lavorelAudio?.state);
    if (audio !== 'running') {
      cannotRunSubtest(t, `no sound in this browser (audio context ${audio})`);
      await page.close();
      return;
    }
    await page.waitForFunction(() => window.cueHeard?.until !== undefined, null, { timeout: 15000 });
    const heard = await page.evaluate(() => window.cueHeard);
    // bang.wav is 0.8 s long; the context's clock moves in steps of 128 frames.
    assert.ok(Math.abs(heard.length - 0.8) < 0.01, `bang.wav lasts ${heard.length} s`);
    const quantum = 128 / (await page.evaluate(() => Module.lavorelAudio.sampleRate));
    assert.ok(heard.until - heard.from >= heard.length - quantum,
              `the lesson went on ${heard.until - heard.from} s of sound after the cue began`);
    await page.close();
  });
});

describe('a quiz question', () => {
  test('function and cursor keys give 0 and their scan codes; b is CORRECT', async () => {
    const page = await openLessonPage(shared.browser, `${shared.server.url}?scene=ask_question`);
    await waitForEvent(page, /^wait key$/);
    const keys = [['F1', 59], ['F10', 68], ['ArrowUp', 72], ['ArrowDown', 80], ['ArrowLeft', 75],
                  ['ArrowRight', 77], ['Home', 71], ['End', 79], ['PageUp', 73], ['PageDown', 81],
                  ['Insert', 82], ['Delete', 83]];
    for (const [key] of keys) await page.keyboard.press(key);
    // Shift alone gives no code; the shifted letter is upper case and no answer.
    await page.keyboard.press('Shift+B');
    await page.keyboard.press('b');
    await waitForEvent(page, /^text .*"CORRECT"$/);
    const log = await eventLog(page);
    assert.deepEqual(keyCodes(log), [...keys.flatMap(([, code]) => [0, code]), 66, 98]);
    assert.ok(log.some(([, text]) => /^text .*"SCORE = 1"$/.test(text)));
    // CORRECT in yellow, large, at (200, 270), once the canvas is next refreshed.
    await page.waitForFunction(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(200, 270, 7 * 32, 32).data;
      let yellow = 0;
      for (let i = 0; i < data.length; i += 4)
        if (data[i] === 0xFF && data[i + 1] === 0xFF && data[i + 2] === 0x55) ++yellow;
      return yellow > 500;
    }, null, { timeout: 5000 });
    await page.waitForSelector('body[data-status="0"]');
    await page.close();
  });
});
