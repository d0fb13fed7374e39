// The page on every device and for every learner, in Chromium: the screen inside the visible viewport
// at its scale, every key of the bar in full view and tappable from a 320-pixel phone to a desktop, in
// both languages, turning a phone, the keyboard's own controls, Exit's question, reading aloud that
// cannot speak, and hostile addresses.
//
//   LAVOREL_WEB_PAGE=<build>/web/page node devices.test.mjs
//
// Fails when the page, chromium or playwright-core is missing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { eventLog, startPageTests, waitForEvent } from './browser.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
const shared = await startPageTests(pageDir, { neverSkipped: true });

// A new page with touch where the device has it, recording the lesson's events; speech is a stub
// that keeps what it was asked to say, with the voices `voices` (none: the browser has not said).
async function open(address, { width, height, ratio = 1, touch = false, voices = [], failSpeech = false } = {}) {
  const context = await shared.browser.newContext({
    viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch,
  });
  await context.addInitScript(([voices, failSpeech]) => {
    window.lavorelEventLog = [];
    window.spoken = [];
    const synthesis = window.speechSynthesis || {};
    if (!window.speechSynthesis) Object.defineProperty(window, 'speechSynthesis', { value: synthesis });
    if (!window.SpeechSynthesisUtterance) {
      window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; this.lang = ''; } };
    }
    synthesis.getVoices = () => voices.map((lang) => ({ lang, name: lang }));
    synthesis.cancel = () => {};
    synthesis.speak = (utterance) => {
      window.spoken.push({ text: utterance.text, lang: utterance.lang });
      if (failSpeech) setTimeout(() => utterance.onerror?.({ error: 'synthesis-failed' }), 10);
    };
  }, [voices, failSpeech]);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(address);
  return { context, page };
}

function keyEvents(log) {
  return log.map(([, text]) => text).filter((text) => /^(key \d+|line ")/.test(text));
}

// Where the screen and the bar's keys stand, and whether anything scrolls.
function layout(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const canvas = document.getElementById('screen');
    const keys = [...document.querySelectorAll('#controls button')].map((button) => {
      const at = box(button);
      const hit = document.elementFromPoint(at.x + at.width / 2, at.y + at.height / 2);
      return { label: button.textContent, box: at, tappable: hit === button || button.contains(hit) };
    });
    const bar = document.getElementById('keys');
    return {
      viewport: { width: window.innerWidth, height: window.innerHeight },
      screen: box(canvas), scale: Number(canvas.dataset.scale), ratio: window.devicePixelRatio,
      stage: box(document.getElementById('stage')), controls: box(document.getElementById('controls')),
      narration: document.body.classList.contains('text-shown') ? box(document.getElementById('narration')) : null,
      pageWidth: document.documentElement.scrollWidth, pageHeight: document.documentElement.scrollHeight,
      barScrolls: bar.scrollWidth > bar.clientWidth || bar.scrollHeight > bar.clientHeight,
      keys,
    };
  });
}

const inside = (inner, outer) => inner.left >= outer.left - 0.01 && inner.top >= outer.top - 0.01 &&
  inner.right <= outer.right + 0.01 && inner.bottom <= outer.bottom + 0.01;

// Every rule of the layout, for one page as it stands.
function checkLayout(shown, what) {
  const view = { left: 0, top: 0, right: shown.viewport.width, bottom: shown.viewport.height };
  assert.ok(inside(shown.screen, view), `${what}: the screen ${JSON.stringify(shown.screen)} leaves the viewport`);
  assert.ok(shown.pageWidth <= shown.viewport.width && shown.pageHeight <= shown.viewport.height,
            `${what}: the page scrolls (${shown.pageWidth} x ${shown.pageHeight})`);
  // Neither the bar nor the words cover the screen: both stand below it.
  assert.ok(shown.screen.bottom <= shown.controls.top + 0.01, `${what}: the bar covers the screen`);
  if (shown.narration) assert.ok(shown.screen.bottom <= shown.narration.top + 0.01, `${what}: the words cover the screen`);
  // The scale: a whole multiple of at least 2 where one fits, else the largest size that fits.
  const room = { width: Math.floor(shown.stage.width * shown.ratio), height: Math.floor(shown.stage.height * shown.ratio) };
  const fits = Math.min(room.width / 640, room.height / 480);
  if (fits >= 2) assert.equal(shown.scale, Math.floor(fits), `${what}: the scale`);
  else assert.ok(Math.abs(shown.scale - fits) < 1e-9, `${what}: the scale ${shown.scale} for room ${fits}`);
  assert.ok(Math.abs(shown.screen.width * shown.ratio - Math.floor(640 * shown.scale)) <= 1, `${what}: the width`);
  // Every key in full view, tappable, at least 44 x 44; the bar never scrolls.
  assert.ok(!shown.barScrolls, `${what}: the bar scrolls`);
  for (const key of shown.keys) {
    assert.ok(inside(key.box, view), `${what}: "${key.label}" is cut off: ${JSON.stringify(key.box)}`);
    assert.ok(key.box.width >= 44 && key.box.height >= 44, `${what}: "${key.label}" is ${key.box.width} x ${key.box.height}`);
    assert.ok(key.tappable, `${what}: "${key.label}" is covered`);
  }
}

const devices = [
  { name: 'a small phone upright', width: 320, height: 640, ratio: 2, touch: true },
  { name: 'a phone upright', width: 390, height: 844, ratio: 3, touch: true },
  { name: 'a phone turned', width: 844, height: 390, ratio: 3, touch: true },
  { name: 'a tablet upright', width: 820, height: 1180, ratio: 2, touch: true },
  { name: 'a tablet turned', width: 1180, height: 820, ratio: 2, touch: true },
  { name: 'a desktop window', width: 1280, height: 1000, ratio: 1 },
];

// The waits whose keys make the widest bars, and how each is reached.
const waits = [
  { name: 'a question, in English', query: '?scene=ask_question&lang=en', keys: 5,
    reach: (page) => waitForEvent(page, /^accepts answer$/) },
  { name: 'a trade with the words shown, in French', query: '?scene=show_trading_intro&lang=fr&text=1', keys: 12,
    reach: async (page) => {
      await waitForEvent(page, /^accepts any$/);
      await page.keyboard.press('Enter');
      await waitForEvent(page, /^accepts digits$/, 0, 20000);
    } },
  { name: 'the retake offer, in French', query: '?scene=offer_retry&lang=fr', keys: 2,
    reach: (page) => waitForEvent(page, /^accepts yes-no$/) },
];

describe('on every device', () => {
  test('the screen fits the visible viewport at its scale, and every key is in full view and tappable', async () => {
    for (const device of devices) {
      for (const wait of waits) {
        const { context, page } = await open(shared.server.url + wait.query, device);
        await wait.reach(page);
        // The keys are laid out once the wait has said what it takes.
        await page.waitForFunction(() => document.getElementById('keys').dataset.accepts !== '');
        const shown = await layout(page);
        assert.equal(shown.keys.length, wait.keys + 2, `${device.name}, ${wait.name}: the keys and the two toggles`);
        checkLayout(shown, `${device.name}, ${wait.name}`);
        await context.close();
      }
    }
  });

  test('a desktop and a tablet show the screen large: twice or three times, or nearly twice', async () => {
    const cases = [
      // A 1280 x 1000 window has not quite room for twice: the largest size that fits.
      { device: devices[5], scale: [1.9, 2] },
      { device: devices[4], scale: [3, 3] },
      { device: devices[3], scale: [2, 2] },
      { device: { width: 1920, height: 1080, ratio: 1 }, scale: [2, 2] },
    ];
    for (const { device, scale } of cases) {
      const { context, page } = await open(`${shared.server.url}?lang=en`, device);
      await waitForEvent(page, /^accepts any$/);
      const shown = await layout(page);
      assert.ok(shown.scale >= scale[0] && shown.scale <= scale[1], `${device.width} x ${device.height}: ${shown.scale}`);
      await context.close();
    }
  });

  test('?fit=whole keeps whole multiples only', async () => {
    const { context, page } = await open(`${shared.server.url}?fit=whole&lang=en`, devices[5]);
    await waitForEvent(page, /^accepts any$/);
    const shown = await layout(page);
    assert.equal(shown.scale, 1);
    assert.deepEqual([shown.screen.width, shown.screen.height], [640, 480]);
    await context.close();
  });

  test('turning a phone and back keeps the screen inside the viewport', async () => {
    const { context, page } = await open(`${shared.server.url}?scene=ask_question&lang=en`, devices[1]);
    await waitForEvent(page, /^accepts answer$/);
    const first = await layout(page);
    for (const [width, height] of [[844, 390], [390, 844]]) {
      await page.setViewportSize({ width, height });
      await page.waitForFunction(([w, h]) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return window.innerWidth === w && box.right <= w && box.bottom <= h;
      }, [width, height], { timeout: 5000 });
      checkLayout(await layout(page), `turned to ${width} x ${height}`);
    }
    assert.deepEqual((await layout(page)).screen, first.screen);
    await context.close();
  });

  test('on a phone a trade of 10 is typed with the on-screen keys', async () => {
    const { context, page } = await open(`${shared.server.url}?scene=show_trading_intro&lang=en`, devices[1]);
    await waitForEvent(page, /^accepts any$/);
    await page.tap('#keys button[data-key="Enter"]');
    await waitForEvent(page, /^accepts digits$/, 0, 20000);
    for (const key of ['1', '0', 'Enter']) await page.tap(`#keys button[data-key="${key}"]`);
    await waitForEvent(page, /^line "10"$/);
    assert.deepEqual(keyEvents(await eventLog(page)), ['key 13', 'line "10"']);
    await context.close();
  });
});

describe('from the keyboard alone', () => {
  // Presses Tab until the control `selector` has the focus; the number of presses.
  async function tabTo(page, selector) {
    for (let presses = 1; presses <= 12; ++presses) {
      await page.keyboard.press('Tab');
      if (await page.evaluate((s) => document.activeElement === document.querySelector(s), selector)) return presses;
    }
    throw new Error(`Tab never reached ${selector}`);
  }

  test('Tab reaches the page\'s controls, Enter and Space work them; the title and a question play', async () => {
    const { context, page } = await open(`${shared.server.url}?lang=en`, { width: 1280, height: 1000, voices: ['en-US'] });
    await waitForEvent(page, /^accepts any$/);
    await tabTo(page, '#read-aloud');
    // A visible ring of at least 3:1 against the bar around it.
    const ring = await page.evaluate(() => {
      const style = getComputedStyle(document.activeElement);
      return { style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor };
    });
    assert.equal(ring.style, 'solid');
    assert.ok(ring.width >= 2, `the ring is ${ring.width} pixels wide`);
    assert.ok(contrast(ring.colour, 'rgb(17, 17, 17)') >= 3, `the ring ${ring.colour}`);
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('#read-aloud', 'aria-pressed'), 'true');
    assert.deepEqual(await page.evaluate(() => window.spoken.map((s) => s.text)),
                     ['LA VOREL Press a key to continue or ESC to exit.']);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'show-text');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('show-text').getAttribute('aria-pressed') === 'true');
    assert.ok(await page.isVisible('#narration'));
    // Not one of these keys reached the lesson: it still waits at the title.
    assert.deepEqual(keyEvents(await eventLog(page)), []);

    // Every other key goes on to the lesson, whatever has the focus.
    for (const [key, next] of [['x', /^scene show_explorer_intro$/], ['x', /^scene show_atlantic_crossing$/],
      ['x', /^accepts answer$/]]) {
      const before = (await eventLog(page)).length;
      await page.waitForFunction(() => window.lavorelEventLog.at(-1)?.[1] === 'wait key', null, { timeout: 30000 });
      await page.keyboard.press(key);
      await waitForEvent(page, next, before, 30000);
    }
    await page.keyboard.press('b');
    await waitForEvent(page, /^text .*"CORRECT"$/);
    assert.deepEqual(keyEvents(await eventLog(page)), ['key 120', 'key 120', 'key 120', 'key 98']);
    await context.close();
  });

  test('a key of the bar worked from the keyboard keeps the focus in the bar at the next wait', async () => {
    const { context, page } = await open(`${shared.server.url}?lang=en`, { width: 1024, height: 768 });
    await waitForEvent(page, /^accepts any$/);
    await tabTo(page, '#keys button[data-key="Enter"]');
    const before = (await eventLog(page)).length;
    await page.keyboard.press('Enter');
    await waitForEvent(page, /^scene show_explorer_intro$/, before);
    const next = (await eventLog(page)).length;
    await waitForEvent(page, /^accepts any$/, next, 30000);
    await page.waitForFunction(() => document.getElementById('keys').contains(document.activeElement), null,
                               { timeout: 5000 });
    assert.deepEqual(keyEvents(await eventLog(page)), ['key 13']);
    await context.close();
  });

  test('Alt+T and Alt+R switch the words and reading aloud, and reach no wait of the lesson', async () => {
    const { context, page } = await open(`${shared.server.url}?scene=ask_question&lang=en`, { width: 1024, height: 768 });
    await waitForEvent(page, /^accepts answer$/);
    assert.match(await page.getAttribute('#show-text', 'title'), /Alt\+T/);
    assert.match(await page.getAttribute('#read-aloud', 'title'), /Alt\+R/);
    await page.keyboard.press('Alt+T');
    await page.keyboard.press('Alt+R');
    assert.equal(await page.getAttribute('#show-text', 'aria-pressed'), 'true');
    assert.equal(await page.getAttribute('#read-aloud', 'aria-pressed'), 'true');
    await page.keyboard.press('Alt+T');
    assert.equal(await page.getAttribute('#show-text', 'aria-pressed'), 'false');
    assert.deepEqual(keyEvents(await eventLog(page)), []);
    await context.close();
  });
});

// The contrast ratio of two CSS rgb() colours.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

describe('Exit', () => {
  test('a tap asks "End the lesson?": No goes back to the question, Yes ends it', async () => {
    const { context, page } = await open(`${shared.server.url}?scene=ask_question&lang=en`,
                                         { width: 390, height: 844, ratio: 3, touch: true });
    await waitForEvent(page, /^accepts answer$/);
    await page.tap('#keys button.exit');
    assert.ok(await page.isVisible('#confirm-exit'));
    assert.equal(await page.textContent('#confirm-exit-question'), 'End the lesson?');
    await page.tap('#confirm-exit-no');
    assert.ok(await page.isHidden('#confirm-exit'));
    assert.deepEqual(keyEvents(await eventLog(page)), []);
    await page.tap('#keys button.exit');
    await page.tap('#confirm-exit-yes');
    await page.waitForSelector('body[data-status="1"]');
    assert.deepEqual(keyEvents(await eventLog(page)), ['key 27']);
    await context.close();
  });

  test('ESC on a keyboard ends the lesson at once, as the lesson has it; in French the question is French', async () => {
    const { context, page } = await open(`${shared.server.url}?scene=ask_question&lang=fr`, { width: 1024, height: 768 });
    await waitForEvent(page, /^accepts answer$/);
    await page.click('#keys button.exit');
    assert.equal(await page.textContent('#confirm-exit-question'), 'Quitter la leçon\u00a0?');
    // ESC in the question is the question's own: it closes it, and the lesson waits on.
    await page.keyboard.press('Escape');
    assert.ok(await page.isHidden('#confirm-exit'));
    assert.deepEqual(keyEvents(await eventLog(page)), []);
    await page.keyboard.press('Escape');
    await page.waitForSelector('body[data-status="1"]');
    assert.ok(await page.isHidden('#confirm-exit'));
    await context.close();
  });
});

describe('read aloud that cannot speak', () => {
  test('says so beside its button, which turns off', async () => {
    const cases = [
      { name: 'no voice for the language', options: { voices: ['de-DE'] }, lang: 'en',
        says: 'No voice reads this language here.', speaks: 0 },
      { name: 'no French voice, in French', options: { voices: ['en-GB'] }, lang: 'fr',
        says: 'Aucune voix ne lit cette langue ici.', speaks: 0 },
      { name: 'synthesis that fails', options: { voices: ['en-US'], failSpeech: true }, lang: 'en',
        says: 'Reading aloud failed.', speaks: 1 },
    ];
    for (const c of cases) {
      const { context, page } = await open(`${shared.server.url}?scene=ask_question&lang=${c.lang}`,
                                           { width: 1024, height: 768, ...c.options });
      await waitForEvent(page, /^accepts answer$/);
      await page.click('#read-aloud');
      await page.waitForFunction(() => document.getElementById('speech-status').textContent !== '', null, { timeout: 5000 });
      assert.equal(await page.textContent('#speech-status'), c.says, c.name);
      assert.equal(await page.getAttribute('#read-aloud', 'aria-pressed'), 'false', c.name);
      assert.equal(await page.evaluate(() => window.spoken.length), c.speaks, c.name);
      assert.ok(await page.isVisible('#speech-status'), c.name);
      await context.close();
    }
  });
});

describe('hostile addresses', () => {
  test('a scene name is shown at most 60 characters; hidden characters make no scene; the message stays in view', async () => {
    const long = 'x'.repeat(10000);
    const cases = [
      { scene: long, shown: `${'x'.repeat(59)}…` },
      { scene: 'show_griffon\u0000evil', shown: 'show_griffon\ufffdevil' },
      { scene: 'show_griffon\u202eevil', shown: 'show_griffon\ufffdevil' },
      { scene: 'show_griffon\u2066', shown: 'show_griffon\ufffd' },
      // Replacement patterns of String.replace are shown as typed.
      { scene: "a$'b", shown: "a$'b" },
      { scene: 'a$`b', shown: 'a$`b' },
      { scene: 'a$&b$$', shown: 'a$&b$$' },
    ];
    for (const c of cases) {
      const { context, page } = await open(`${shared.server.url}?scene=${encodeURIComponent(c.scene)}&lang=en`,
                                           { width: 390, height: 844, ratio: 3, touch: true });
      await page.waitForSelector('body[data-status="-1"]');
      assert.equal(await page.textContent('#message-text'), `There is no scene called "${c.shown}".`);
      const box = await page.$eval('#message', (m) => m.getBoundingClientRect().toJSON());
      assert.ok(box.left >= 0 && box.right <= 390 && box.top >= 0 && box.bottom <= 844, JSON.stringify(box));
      assert.ok(box.height < 400, `the message is ${box.height} pixels tall`);
      assert.equal(await page.title(), 'La Vorel');
      // Nothing of the lesson ran.
      assert.deepEqual((await eventLog(page)).filter(([, text]) => text.startsWith('scene ')), []);
      await context.close();
    }
  });

  test('the tab\'s title names the scene in the page\'s language', async () => {
    for (const [query, title] of [['?scene=show_griffon&lang=en', 'La Vorel – The Griffon'],
      ['?scene=show_griffon&lang=fr', 'La Vorel – Le Griffon'], ['?lang=en', 'La Vorel']]) {
      const { context, page } = await open(shared.server.url + query, { width: 1024, height: 768 });
      await waitForEvent(page, /^scene /);
      assert.equal(await page.title(), title);
      await context.close();
    }
  });
});
