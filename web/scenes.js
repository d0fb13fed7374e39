// The teacher's list of scenes: asks the lesson for its scenes by name and title and links each to the page that plays it.
'use strict';

const list = document.getElementById('scenes');
// The page's own options (read aloud, text, language) carry over to each scene.
const carried = new URLSearchParams(location.search);

// The language as the lesson's page chooses it: "?lang=", else the browser's.
function chooseLanguage() {
  const known = ['en', 'fr'];
  if (known.includes(carried.get('lang'))) return carried.get('lang');
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
  for (const tag of wanted) {
    const code = String(tag || '').toLowerCase().split('-')[0];
    if (known.includes(code)) return code;
  }
  return 'en';
}
const pageLanguage = chooseLanguage();
document.documentElement.lang = pageLanguage;
if (pageLanguage === 'fr') {
  document.title = 'La Vorel : les scènes';
  document.querySelector('h1').textContent = 'La Vorel : les scènes';
  const intro = document.querySelector('main > p');
  intro.replaceChildren('Chaque lien joue une scène de la leçon à elle seule, à montrer à la classe ; ',
                        Object.assign(document.createElement('a'), { href: 'index.html?lang=fr', textContent: 'la leçon entière' }),
                        ' les joue toutes dans l’ordre.');
  list.firstElementChild.textContent = 'Chargement de la liste…';
}

function showScenes() {
  Module.ccall('lavorel_set_language', 'number', ['string'], [pageLanguage]);
  const lines = Module.ccall('lavorel_scene_list', 'string', [], []).split('\n').filter(Boolean);
  list.replaceChildren(...lines.map((line) => {
    const [name, title] = line.split('\t');
    const address = new URLSearchParams(carried);
    address.set('scene', name);
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = 'index.html?' + address.toString();
    link.textContent = title;
    link.dataset.scene = name;
    const code = document.createElement('span');
    code.className = 'name';
    code.textContent = name;
    item.append(link, code);
    return item;
  }));
  list.removeAttribute('aria-busy');
}

var Module = {
  onRuntimeInitialized: showScenes,
  onAbort: () => { list.replaceChildren(Object.assign(document.createElement('li'), { textContent: pageLanguage === 'fr' ? "La liste n'a pas pu être chargée." : 'The list could not be loaded.' })); },
};

if ('serviceWorker' in navigator && window.isSecureContext)
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
