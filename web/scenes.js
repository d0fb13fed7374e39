// The teacher's page: the lesson's scenes by name and title, each linked to the page that plays it, and the
// quiz with its answers (quiz_sheet.js, written by the build from the lesson's table).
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
  document.getElementById('quiz-title').textContent = t('The quiz and its answers');
  document.getElementById('quiz-intro').textContent =
    t("The fifteen questions in the lesson's order, each after the scene beside it; the right answer is marked ✔.");
  document.getElementById('print').textContent = t('Print');
  const headings = [t('No.'), t('Question'), t('Answers'), t('After the scene')];
  document.querySelectorAll('#quiz th').forEach((cell, i) => { cell.textContent = headings[i]; });
}

// The quiz in the page's language: each question, its answers a to d with the right one marked, the scene before it.
function showQuiz() {
  const questions = (typeof lavorelQuizSheet === 'object' && lavorelQuizSheet[pageLanguage]) || [];
  const rightAnswer = t('right answer');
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
  onAbort: () => { list.replaceChildren(Object.assign(document.createElement('li'), { textContent: t('The list could not be loaded.') })); },
};

if ('serviceWorker' in navigator && window.isSecureContext)
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
