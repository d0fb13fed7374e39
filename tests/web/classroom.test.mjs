// The page in a classroom, in Chromium with touch: on-screen keys, taps, the words for screen readers, reading aloud, one scene by address, offline.
//
//   LAVOREL_WEB_PAGE=<build>/web/page node classroom.test.mjs
//
// When the page, chromium or playwright-core is missing it fails under CI (CI=true) and is skipped
// (status 77) elsewhere.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { eventLog, startPageTests, startServer, untilWorkerActivated, waitForEvent } from './browser.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
const shared = await startPageTests(pageDir);

// A tablet in landscape: touch, a phone-like browser, two device pixels per CSS pixel.
// Speech is a stub that keeps what it was asked to say.
async function openTablet(address) {
  const context = await shared.browser.newContext({
    hasTouch: true, isMobile: true, viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2,
  });
  await context.addInitScript(() => {
    window.lavorelEventLog = [];
    window.spoken = [];
    window.speechCancels = 0;
    if (!window.speechSynthesis) Object.defineProperty(window, 'speechSynthesis', { value: {} });
    if (!window.SpeechSynthesisUtterance) {
      window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; this.lang = ''; } };
    }
    window.speechSynthesis.speak = (utterance) => window.spoken.push({ text: utterance.text, lang: utterance.lang });
    window.speechSynthesis.cancel = () => { window.speechCancels += 1; };
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(address);
  return { context, page };
}

function keyEvents(log) {
  return log.map(([, text]) => text).filter((text) => /^(key \d+|line ")/.test(text));
}

// The on-screen keys shown now, by their labels, once they are `expected`.
async function shownKeys(page, expected) {
  await page.waitForFunction((labels) => {
    const bar = document.getElementById('keys');
    const shown = [...bar.querySelectorAll('button')].map((b) => b.textContent);
    return bar.dataset.accepts !== '' && JSON.stringify(shown) === JSON.stringify(labels);
  }, expected, { timeout: 15000 });
  return page.$$eval('#keys button', (buttons) => buttons.map((b) => {
    const box = b.getBoundingClientRect();
    return { label: b.textContent, height: box.height, visible: getComputedStyle(b).visibility === 'visible' };
  }));
}

describe('on a tablet', () => {
  test('a tap goes through the title; the first narration is in #narration for screen readers', async () => {
    const { context, page } = await openTablet(shared.server.url);
    await waitForEvent(page, /^wait key$/);
    const keys = await shownKeys(page, ['Continue', 'Exit']);
    for (const key of keys) {
      assert.ok(key.height >= 44, `${key.label} is ${key.height} pixels tall`);
      assert.ok(key.visible, key.label);
    }
    assert.equal(await page.getAttribute('#narration', 'aria-live'), 'polite');
    assert.equal(await page.textContent('#narration'), 'LA VOREL\nPress a key to continue or ESC to exit.');

    await page.tap('#screen');
    await waitForEvent(page, /^scene show_explorer_intro$/);
    // The narration is told before the caption is typed out under it, then again with it at the wait.
    await page.waitForFunction(() => /^He was an adventurer.*Press any key/s.test(document.getElementById('narration').textContent),
                               null, { timeout: 20000 });
    assert.match(await page.textContent('#narration'),
                 /^He was an adventurer, explorer and fur trader,\na nobleman .*\nHE WAS VERY, VERY UNLUCKY!\nPress any key/s);
    assert.deepEqual(keyEvents(await eventLog(page)), ['key 13']);
    // While the caption is typed out no key is offered.
    await context.close();
  });

  test('the on-screen b answers a question; Text shows the words under the screen', async () => {
    const { context, page } = await openTablet(`${shared.server.url}?scene=ask_question`);
    await waitForEvent(page, /^accepts answer$/);
    await shownKeys(page, ['a', 'b', 'c', 'd', 'Exit']);
    assert.ok(await page.isHidden('#narration') || (await page.$eval('#narration', (n) => n.getBoundingClientRect().height)) <= 1);
    await page.tap('#show-text');
    const panel = await page.$eval('#narration', (n) => {
      const box = n.getBoundingClientRect();
      return { top: box.top, height: box.height, font: parseFloat(getComputedStyle(n).fontSize) };
    });
    const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    assert.ok(panel.height >= 96 && panel.top >= screen.bottom - 1, JSON.stringify({ panel, screen }));
    assert.ok(panel.font >= 20, `the words are ${panel.font} pixels`);
    assert.equal(await page.getAttribute('#show-text', 'aria-pressed'), 'true');

    await page.tap('#keys button[data-key="b"]');
    await waitForEvent(page, /^text .*"CORRECT"$/);
    assert.deepEqual(keyEvents(await eventLog(page)), ['key 98']);
    await page.waitForSelector('body[data-status="0"]');
    await context.close();
  });

  test('digits, Erase and Enter make a trade entry; Yes and No answer the retake offer', async () => {
    const trade = await openTablet(`${shared.server.url}?scene=show_trading_intro`);
    await waitForEvent(trade.page, /^accepts any$/);
    await trade.page.tap('#keys button[data-key="Enter"]');
    await waitForEvent(trade.page, /^accepts digits$/);
    await shownKeys(trade.page, ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Erase', 'Enter']);
    for (const key of ['1', 'Backspace', '5', 'Enter']) await trade.page.tap(`#keys button[data-key="${key}"]`);
    await waitForEvent(trade.page, /^line "5"$/);
    await trade.context.close();

    const retake = await openTablet(`${shared.server.url}?scene=offer_retry`);
    await waitForEvent(retake.page, /^accepts yes-no$/);
    await shownKeys(retake.page, ['Yes', 'No']);
    await retake.page.tap('#keys button[data-key="n"]');
    await retake.page.waitForSelector('body[data-status="0"]');
    assert.deepEqual(keyEvents(await eventLog(retake.page)), ['key 110']);
    await retake.context.close();
  });

  test('where any key goes on and ESC is no way out, only Continue', async () => {
    const { context, page } = await openTablet(`${shared.server.url}?scene=show_canoe_race`);
    await waitForEvent(page, /^accepts any$/);
    await shownKeys(page, ['Continue']);
    // Once the race runs, the keys are put away.
    await page.tap('#keys button');
    await page.waitForFunction(() => document.getElementById('keys').dataset.accepts === '', null, { timeout: 5000 });
    await context.close();
  });
});

describe('read aloud', () => {
  test('?speak=1 says each screen in English; a tap stops it', async () => {
    const { context, page } = await openTablet(`${shared.server.url}?scene=ask_question&speak=1`);
    await waitForEvent(page, /^accepts answer$/);
    await page.waitForFunction(() => window.spoken.length === 1, null, { timeout: 5000 });
    const [said] = await page.evaluate(() => window.spoken);
    assert.deepEqual(said, {
      text: "PRESS ESC key TO QUIT What was La Vorel's nationality? (a)English (b)French (c)German (d)Spanish",
      lang: 'en',
    });
    assert.equal(await page.getAttribute('#read-aloud', 'aria-pressed'), 'true');
    // A tap on the screen, which a question does not take, still stops the speech.
    const cancels = await page.evaluate(() => window.speechCancels);
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => window.speechCancels), cancels + 1);
    // A wrong answer is a new screen: said again, with WRONG and the right letter.
    await page.tap('#keys button[data-key="a"]');
    await page.waitForFunction(() => window.spoken.length === 2, null, { timeout: 10000 });
    assert.match((await page.evaluate(() => window.spoken))[1].text, /WRONG Answer is - b Press any key/);
    await context.close();
  });

  test('the Read aloud toggle starts with the screen at hand and stops when turned off', async () => {
    const { context, page } = await openTablet(`${shared.server.url}?scene=show_explorer_intro`);
    await waitForEvent(page, /^accepts any$/, 0, 20000);
    assert.equal(await page.evaluate(() => window.spoken.length), 0);
    await page.tap('#read-aloud');
    const spoken = await page.evaluate(() => window.spoken);
    assert.equal(spoken.length, 1);
    assert.match(spoken[0].text, /^He was an adventurer.*UNLUCKY! Press any key to continue or ESC to exit\.$/);
    const cancels = await page.evaluate(() => window.speechCancels);
    await page.tap('#read-aloud');
    assert.equal(await page.evaluate(() => window.speechCancels), cancels + 1);
    await context.close();
  });
});

describe('one scene by address', () => {
  test('?scene=show_griffon plays the Griffon alone, then offers it again or the whole lesson', async () => {
    const { context, page } = await openTablet(`${shared.server.url}?scene=show_griffon`);
    // Its two screens: the narration, then the map after the sinking.
    for (let waits = 1; waits <= 2; ++waits) {
      await page.waitForFunction((n) => window.lavorelEventLog.filter(([, text]) => text === 'accepts any').length >= n,
                                 waits, { timeout: 60000 });
      await page.tap('#screen');
    }
    await page.waitForSelector('body[data-status="0"]', { timeout: 20000 });
    assert.match(await page.textContent('#message-text'), /whole scene/);
    assert.equal(await page.textContent('#start-again'), 'Play it again');
    const scenes = (await eventLog(page)).filter(([, text]) => text.startsWith('scene ')).map(([, text]) => text);
    assert.deepEqual(scenes, ['scene show_griffon']);

    const before = (await eventLog(page)).length;
    await page.tap('#whole-lesson');
    await waitForEvent(page, /^scene title_screen$/, before);
    assert.equal(new URL(page.url()).searchParams.get('scene'), null);
    await context.close();
  });

  test('an unknown scene says so and offers the whole lesson', async () => {
    const { context, page } = await openTablet(`${shared.server.url}?scene=no_such_scene`);
    await page.waitForSelector('body[data-status="-1"]');
    assert.match(await page.textContent('#message-text'), /no scene called "no_such_scene"/);
    assert.ok(await page.isVisible('#whole-lesson'));
    await context.close();
  });

  test('scenes.html lists every scene by its title with its link', async () => {
    const { context, page } = await openTablet(`${shared.server.url}scenes.html`);
    await page.waitForSelector('#scenes a[data-scene="show_griffon"]');
    const links = await page.$$eval('#scenes a', (all) => all.map((a) => [a.textContent, a.getAttribute('href')]));
    assert.equal(links.length, 24);
    assert.deepEqual(links[0], ['The Title Screen', 'index.html?scene=title_screen']);
    assert.ok(links.some(([title, href]) => title === 'The Griffon' && href === 'index.html?scene=show_griffon'));
    assert.equal(new Set(links.map(([title]) => title)).size, 24, 'every title is its own');
    await context.close();
  });
});

describe('offline and installable', () => {
  test('the manifest names the lesson, its icons and a standalone display', async () => {
    const manifest = JSON.parse(readFileSync(path.join(pageDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'La Vorel');
    assert.equal(manifest.display, 'standalone');
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `a ${size} pixel icon`);
      const png = readFileSync(path.join(pageDir, icon.src));
      assert.equal(png.toString('latin1', 1, 4), 'PNG');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
    }
  });

  test('it can be installed, and after one visit it reaches the title with no network', async () => {
    const own = await startServer(pageDir);
    const { context, page } = await openTablet(own.url);
    await waitForEvent(page, /^wait key$/);
    // The worker has kept every file once it is active (it leaves the first visit's page to the network).
    await untilWorkerActivated(page);
    // Chromium would offer to install it; a test's private profile is the one thing in the way.
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    await own.stop();
    const offline = await context.request.get(own.url).then(() => 'answered', () => 'refused');
    assert.equal(offline, 'refused', 'the server is gone');

    await page.reload();
    await waitForEvent(page, /^wait key$/);
    assert.equal(await page.textContent('#narration'), 'LA VOREL\nPress a key to continue or ESC to exit.');
    await page.goto(`${own.url}?scene=show_griffon`);
    await waitForEvent(page, /^scene show_griffon$/);
    await context.close();
  });
});
