// The language of the page and of the lesson in it, and the page's own words in that language,
// for index.html and scenes.html alike.
//
// Loaded after page_words.js (lessonLanguages, pageWords: written by the build from po/): the
// address's "lang" chooses, else the first of the browser's languages that the lesson has, else
// English.
'use strict';

function chooseLanguage(asked) {
  if (lessonLanguages.includes(asked)) return asked;
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
  for (const tag of wanted) {
    const code = String(tag || '').toLowerCase().split('-')[0];
    if (lessonLanguages.includes(code)) return code;
  }
  return 'en';
}
const pageLanguage = chooseLanguage(new URLSearchParams(location.search).get('lang'));
document.documentElement.lang = pageLanguage;
// A home screen takes the page's name, description and start in the page's language: each
// language but English has its manifest.LANG.webmanifest beside manifest.webmanifest.
if (pageLanguage !== 'en') {
  document.querySelector('link[rel="manifest"]').href = `manifest.${pageLanguage}.webmanifest`;
}

// The page's text for `english` in its language, with %s made `value` (through a
// function, so that "$'" or "$&" in the value stays as it is).
function t(english, value) {
  const text = (pageWords[pageLanguage] || {})[english] || english;
  return value === undefined ? text : text.replace('%s', () => value);
}
