// The page in French, in Chromium: ?lang=fr or a French browser, the lesson's words and the
// page's own in French, speech in French, O for yes at the retake offer; ?lang=en keeps English.
//
//   LAVOREL_WEB_PAGE=<build>/web/page node french.test.mjs
//
// When the page, chromium or playwright-core is missing it fails under CI (CI=true) and is skipped
// (status 77) elsewhere.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { eventLog, startPageTests, waitForEvent } from './browser.mjs';

const pageDir = process.env.LAVOREL_WEB_PAGE;
const shared = await startPageTests(pageDir);

// A page in a browser whose language is `locale`; speech is a stub that keeps what it was asked.
async function open(address, locale) {
  const context = await shared.browser.newContext({ locale, viewport: { width: 1400, height: 1064 } });
  await context.addInitScript(() => {
    window.lavorelEventLog = [];
    window.spoken = [];
    if (!window.speechSynthesis) Object.defineProperty(window, 'speechSynthesis', { value: {} });
    if (!window.SpeechSynthesisUtterance) {
      window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; this.lang = ''; } };
    }
    window.speechSynthesis.speak = (utterance) => window.spoken.push({ text: utterance.text, lang: utterance.lang });
    window.speechSynthesis.cancel = () => {};
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(address);
  return { context, page };
}

async function titleScreen(page) {
  await waitForEvent(page, /^accepts any/);
  const prompt = (await eventLog(page)).map(([, text]) => text).find((text) => text.startsWith('text 160 460'));
  const keys = await page.$$eval('#keys button', (buttons) => buttons.map((b) => b.textContent));
  return {
    prompt,
    keys,
    lang: await page.getAttribute('html', 'lang'),
    narration: await page.textContent('#narration'),
    toggles: await page.$$eval('#toggles button', (buttons) => buttons.map((b) => b.textContent)),
  };
}

const french = {
  prompt: 'Appuyez sur une touche pour commencer ou Échap pour quitter.',
  keys: ['Continuer', 'Quitter'],
  toggles: ['Texte', 'Lire à voix haute'],
};
const english = {
  prompt: 'Press a key to continue or ESC to exit.',
  keys: ['Continue', 'Exit'],
  toggles: ['Text', 'Read aloud'],
};

test('the language of the address, else of the browser, else English', async () => {
  const cases = [
    { query: '?lang=fr', locale: 'en-US', want: 'fr' },
    { query: '', locale: 'fr-FR', want: 'fr' },
    { query: '', locale: 'fr-CA', want: 'fr' },
    { query: '?lang=en', locale: 'fr-FR', want: 'en' },
    { query: '', locale: 'en-GB', want: 'en' },
    { query: '', locale: 'de-DE', want: 'en' },
    { query: '?lang=xx', locale: 'en-US', want: 'en' },
  ];
  for (const c of cases) {
    const { context, page } = await open(shared.server.url + c.query, c.locale);
    const shown = await titleScreen(page);
    const words = c.want === 'fr' ? french : english;
    const where = `${c.query || '(no query)'} in ${c.locale}`;
    assert.equal(shown.lang, c.want, where);
    assert.ok(shown.prompt.endsWith(`"${words.prompt}"`), `${where}: ${shown.prompt}`);
    assert.ok(shown.narration.includes(words.prompt), `${where}: ${shown.narration}`);
    assert.deepEqual(shown.keys, words.keys, where);
    assert.deepEqual(shown.toggles, words.toggles, where);
    await context.close();
  }
});

test('both pages name the French manifest, and a French home screen starts the lesson in French', async () => {
  for (const [address, locale] of [['?lang=fr', 'en-US'], ['', 'fr-FR'], ['scenes.html?lang=fr', 'en-US']]) {
    const { context, page } = await open(shared.server.url + address, locale);
    const cdp = await context.newCDPSession(page);
    const { url, data, errors } = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('/manifest.fr.webmanifest'), `${address} in ${locale}: ${url}`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.lang, 'fr');
    assert.equal(manifest.start_url, 'index.html?lang=fr');
    assert.match(manifest.description, /^Une leçon d’histoire\u00a0: la vie et les expéditions du sieur de La Vorel/);
    await context.close();
  }
  // English keeps its own, and both are one application.
  const { context, page } = await open(`${shared.server.url}?lang=en`, 'fr-FR');
  const cdp = await context.newCDPSession(page);
  const { url, data } = await cdp.send('Page.getAppManifest');
  assert.ok(url.endsWith('/manifest.webmanifest'), url);
  assert.equal(JSON.parse(data).description.startsWith('A history lesson'), true);
  assert.equal(JSON.parse(data).id, 'index.html');
  await context.close();
});

test('the list of scenes introduces itself in French', async () => {
  const { context, page } = await open(`${shared.server.url}scenes.html`, 'fr-FR');
  await page.waitForSelector('#scenes a');
  assert.equal(await page.title(), 'La Vorel\u00a0: les scènes');
  assert.equal(
    await page.textContent('main > p'),
    'Chaque lien lance une seule scène de la leçon, à montrer à la classe\u00a0; la leçon entière les enchaîne toutes dans l’ordre.',
  );
  await context.close();
});

test('read aloud in French, with the French voice', async () => {
  const { context, page } = await open(`${shared.server.url}?lang=fr&speak=1`, 'en-US');
  await waitForEvent(page, /^accepts any/);
  await page.waitForFunction(() => window.spoken.length > 0);
  const spoken = await page.evaluate(() => window.spoken);
  assert.equal(spoken[0].lang, 'fr');
  assert.ok(spoken[0].text.includes('Appuyez sur une touche'), spoken[0].text);
  await context.close();
});

test('the French retake offer: Oui gives O, which takes the quiz again', async () => {
  const { context, page } = await open(`${shared.server.url}?scene=offer_retry&lang=fr`, 'fr-FR');
  await waitForEvent(page, /^accepts yes-no$/);
  const keys = await page.$$eval('#keys button', (buttons) => buttons.map((b) => [b.textContent, b.dataset.key]));
  assert.deepEqual(keys, [['Oui', 'o'], ['Non', 'n']]);
  await page.click('#keys button[data-key="o"]');
  await waitForEvent(page, /^scene ask_question 0$/);
  const texts = (await eventLog(page)).map(([, text]) => text);
  assert.ok(texts.includes('key 111'));
  assert.ok(texts.some((text) => text.includes('"APPUYEZ SUR ÉCHAP POUR QUITTER"')), 'the question screen in French');
  await context.close();
});

test('the page of one scene says its end in French', async () => {
  const { context, page } = await open(`${shared.server.url}?scene=show_royal_grant&lang=fr`, 'en-US');
  await waitForEvent(page, /^accepts any/);
  await page.click('#keys button[data-key="Enter"]');
  await page.waitForSelector('body[data-status="0"]');
  assert.equal(await page.textContent('#message-text'), 'La scène est finie.');
  assert.equal(await page.textContent('#start-again'), 'Rejouer');
  await context.close();
});
