// The page's own words: every word the pages and their scripts show is in the table the build writes
// from po/ (page_words.js), in every language of the lesson, and the page knows the lesson's languages.
//
//   LAVOREL_PAGE_WORDS=<build>/generated/web/page_words.js node --test page_words.test.mjs
//
// Needs node only.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';

import { sourceRoot } from './browser.mjs';

const wordsFile = process.env.LAVOREL_PAGE_WORDS;
assert.ok(wordsFile, 'LAVOREL_PAGE_WORDS names no page_words.js');
const table = vm.runInNewContext(readFileSync(wordsFile, 'utf8') + '\n({ lessonLanguages, pageWords })');
const web = (name) => readFileSync(path.join(sourceRoot, 'web', name), 'utf8');

// The English words the page shows: t('...') in its scripts, data-words and aria-label texts in its pages.
function shownWords() {
  const words = new Set();
  for (const script of ['lavorel_page.js', 'scenes.js']) {
    for (const [, , text] of web(script).matchAll(/\bt\((['"])((?:(?!\1)[^\\]|\\.)*)\1/g)) words.add(text.replace(/\\(.)/g, '$1'));
  }
  for (const page of ['index.html', 'scenes.html']) {
    for (const [, text] of web(page).matchAll(/data-words>([^<]*)</g)) words.add(text);
    for (const [, text] of web(page).matchAll(/aria-label="([^"]*)"/g)) words.add(text.replace(/&#39;|&apos;/g, "'"));
  }
  return [...words];
}

test('the page knows the languages the lesson has, English first', () => {
  assert.equal(table.lessonLanguages[0], 'en');
  assert.ok(table.lessonLanguages.includes('fr'));
  assert.deepEqual(Object.keys(table.pageWords).sort(), [...table.lessonLanguages].sort());
});

test('every word the page shows is in the table of every other language', () => {
  const words = shownWords();
  assert.ok(words.length > 20, `only ${words.length} words found`);
  for (const language of table.lessonLanguages.filter((code) => code !== 'en')) {
    const missing = words.filter((word) => !(word in table.pageWords[language]));
    assert.deepEqual(missing, [], `${language}: not in web/page_words.cpp (and po/)`);
  }
});

test('French words are French', () => {
  assert.equal(table.pageWords.fr['Read aloud'], 'Lire à voix haute');
  assert.equal(table.pageWords.fr['There is no scene called "%s".'], 'Il n’y a pas de scène «\u00a0%s\u00a0».');
});
