// The teacher's list of scenes: asks the lesson for its scenes by name and title and links each to the page that plays it.
'use strict';

const list = document.getElementById('scenes');
// The page's own options (read aloud, text, language) carry over to each scene.
const carried = new URLSearchParams(location.search);

// The page's words in its language (page_language.js); the titles come from the lesson.
document.title = t('La Vorel: the scenes');
document.querySelector('h1').textContent = t('La Vorel: the scenes');
{
  const intro = document.querySelector('body > p, main > p');
  const [before, after] = t('Each link plays one scene of the lesson on its own, to show to the class; %s plays them all in order.').split('%s');
  // The whole lesson keeps the options the scenes' links carry.
  const options = carried.toString();
  const whole = Object.assign(document.createElement('a'), { href: 'index.html' + (options ? '?' + options : ''), textContent: t('the whole lesson') });
  intro.replaceChildren(before, whole, after);
  list.firstElementChild.textContent = t('Loading the list…');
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
  onAbort: () => { list.replaceChildren(Object.assign(document.createElement('li'), { textContent: t('The list could not be loaded.') })); },
};

if ('serviceWorker' in navigator && window.isSecureContext)
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
