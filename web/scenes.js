// The teacher's page: the lesson's scenes by name and title, each linked to the page that plays it, and the
// quiz with its answers (quiz_sheet.js, written by the build from the lesson's table).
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
  document.getElementById('quiz-title').textContent = 'Le questionnaire et ses réponses';
  document.getElementById('quiz-intro').textContent = 'Les quinze questions dans l’ordre où la leçon les pose, ' +
    'chacune après la scène nommée à côté ; la bonne réponse est marquée ✔.';
  document.getElementById('print').textContent = 'Imprimer';
  const headings = ['n°', 'Question', 'Réponses', 'Après la scène'];
  document.querySelectorAll('#quiz th').forEach((cell, i) => { cell.textContent = headings[i]; });
}

// The quiz in the page's language: each question, its answers a to d with the right one marked, the scene before it.
function showQuiz() {
  const questions = (typeof lavorelQuizSheet === 'object' && lavorelQuizSheet[pageLanguage]) || [];
  const rightAnswer = pageLanguage === 'fr' ? 'bonne réponse' : 'right answer';
  document.querySelector('#quiz tbody').replaceChildren(...questions.map((question) => {
    const row = document.createElement('tr');
    const cell = (text) => Object.assign(document.createElement('td'), { textContent: text });
    const answers = document.createElement('ol');
    question.answers.forEach((text, i) => {
      const letter = String.fromCharCode(97 + i);
      const item = Object.assign(document.createElement('li'), { textContent: `(${letter}) ${text}` });
      if (letter === question.letter) {
        item.className = 'right';
        item.append(' ✔');
        item.setAttribute('aria-label', `(${letter}) ${text}, ${rightAnswer}`);
      }
      answers.append(item);
    });
    const answersCell = document.createElement('td');
    answersCell.append(answers);
    row.append(cell(String(question.number)), cell(question.question), answersCell, cell(question.afterTitle));
    return row;
  }));
}
showQuiz();
document.getElementById('print').addEventListener('click', () => window.print());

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
