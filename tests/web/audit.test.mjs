// An accessibility audit of the page in Chromium: axe-core's WCAG 2.0 and 2.1 A and AA rules and its
// best practices over the lesson's page at its kinds of screens, with and without the words shown,
// and over the teacher's list of scenes. No violation passes.
//
//   LAVOREL_WEB_PAGE=<build>/web/page node audit.test.mjs
//
// Fails when the page, chromium, playwright-core or axe-core is missing: an audit that cannot run
// has not passed.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { startPageTests, waitForEvent } from './browser.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
const require = createRequire(import.meta.url);
let axePath = null;
try {
  axePath = require.resolve('axe-core/axe.min.js');
} catch {
  // said below
}
const shared = await startPageTests(pageDir, {
  alsoMissing: axePath ? null : 'axe-core is not installed (npm ci in tests/web)', neverSkipped: true,
});

const rules = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

// axe-core's violations on the page as it is now, one line each: rule, what it found, where.
async function violations(page) {
  await page.addScriptTag({ path: axePath });
  const found = await page.evaluate((tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags } })
    .then((results) => results.violations.map((v) => ({
      id: v.id, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 5),
    }))), rules);
  return found.map((v) => `${v.id}: ${v.help} (${v.nodes.join(', ')})`);
}

// Each screen: the address, then what brings it about once the page runs.
const screens = [
  { name: 'the title', query: '', reach: (page) => waitForEvent(page, /^accepts any$/) },
  { name: 'the title with the words shown', query: '?text=1', reach: (page) => waitForEvent(page, /^accepts any$/) },
  { name: 'a question', query: '?scene=ask_question', reach: (page) => waitForEvent(page, /^accepts answer$/) },
  { name: 'a question with the words shown, in French', query: '?scene=ask_question&text=1&lang=fr',
    reach: (page) => waitForEvent(page, /^accepts answer$/) },
  { name: 'a trade', query: '?scene=show_trading_intro&text=1', reach: async (page) => {
    await waitForEvent(page, /^accepts any$/);
    await page.keyboard.press('Enter');
    await waitForEvent(page, /^accepts digits$/, 0, 20000);
  } },
  { name: 'the end message', query: '', reach: async (page) => {
    await waitForEvent(page, /^accepts any$/);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#message:not([hidden])');
  } },
  { name: 'the question before Exit', query: '?scene=ask_question', reach: async (page) => {
    await waitForEvent(page, /^accepts answer$/);
    await page.click('#keys button.exit');
    await page.waitForSelector('#confirm-exit[open]');
  } },
];

test('the lesson\'s page has no violation at any of its kinds of screens', async () => {
  const found = [];
  for (const screen of screens) {
    const page = await shared.browser.newPage({ viewport: { width: 1024, height: 768 } });
    await page.addInitScript(() => { window.lavorelEventLog = []; });
    await page.goto(shared.server.url + screen.query);
    await screen.reach(page);
    for (const line of await violations(page)) found.push(`${screen.name}: ${line}`);
    await page.close();
  }
  assert.deepEqual(found, []);
});

test('the list of scenes has no violation, in English and in French', async () => {
  const found = [];
  for (const query of ['', '?lang=fr']) {
    const page = await shared.browser.newPage({ viewport: { width: 1024, height: 768 } });
    await page.goto(`${shared.server.url}scenes.html${query}`);
    await page.waitForSelector('#scenes a[data-scene="show_griffon"]');
    for (const line of await violations(page)) found.push(`scenes.html${query}: ${line}`);
    await page.close();
  }
  assert.deepEqual(found, []);
});
