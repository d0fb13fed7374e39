// Reporting the quiz to a learning platform's SCORM API (1.2 or 2004) when the page runs inside one.
//
// lavorelScorm.connect(log) searches the windows around the page for the
// platform's API object and gives back a report with start(), answered(),
// results() and end(), or null when there is no platform: then nothing is
// ever called. `log` gets one line for each thing the platform is told.
// Nothing here touches the network or the browser's storage; every call's
// error is written to the console with the platform's own words, and the
// lesson goes on.
'use strict';

const lavorelScorm = (() => {
  // The parents' chain up to the top holds the API at most this far away.
  const maxFrames = 500;

  // The API object called `name` in `start` or one of its parents; null when
  // none has it (a window of another origin is passed over).
  function searchUp(start, name) {
    let win = start;
    for (let depth = 0; win && depth <= maxFrames; ++depth) {
      try {
        if (win[name] && typeof win[name] === 'object') return win[name];
      } catch (error) {
        // another origin's window: not ours to read
      }
      if (win.parent === win) break;
      win = win.parent;
    }
    return null;
  }

  // The standard search: this window and its parents, then the window that opened it and its parents.
  function findApi(name) {
    let found = searchUp(window, name);
    if (found) return found;
    try {
      if (window.opener) found = searchUp(window.opener, name);
    } catch (error) {
      found = null;
    }
    return found;
  }

  // A duration in seconds as SCORM 1.2 writes it: HHHH:MM:SS.SS.
  function timespan12(seconds) {
    const hundredths = Math.max(0, Math.round(seconds * 100));
    const hours = Math.min(9999, Math.floor(hundredths / 360000));
    const minutes = Math.floor(hundredths / 6000) % 60;
    const rest = (hundredths % 6000) / 100;
    const two = (n) => String(n).padStart(2, '0');
    return String(hours).padStart(4, '0') + ':' + two(minutes) + ':' + rest.toFixed(2).padStart(5, '0');
  }

  // A duration in seconds as SCORM 2004 writes it: PT#H#M#S.
  function timespan2004(seconds) {
    const hundredths = Math.max(0, Math.round(seconds * 100));
    const hours = Math.floor(hundredths / 360000);
    const minutes = Math.floor(hundredths / 6000) % 60;
    const rest = (hundredths % 6000) / 100;
    return 'PT' + (hours ? hours + 'H' : '') + (minutes ? minutes + 'M' : '') + rest + 'S';
  }

  function numberOrNull(text) {
    return text !== '' && Number.isFinite(Number(text)) ? Number(text) : null;
  }

  // SCORM 2004's error for an element the platform has not set: for an
  // optional value (a mastery score) that only means there is none.
  const unsetIsEmpty = '403';

  // What differs between the two versions: the calls' names, the data model's elements and words.
  const versions = {
    '1.2': {
      calls: { initialize: 'LMSInitialize', terminate: 'LMSFinish', commit: 'LMSCommit', get: 'LMSGetValue',
               set: 'LMSSetValue', lastError: 'LMSGetLastError', errorString: 'LMSGetErrorString',
               diagnostic: 'LMSGetDiagnostic' },
      entry: 'cmi.core.entry',
      status: 'cmi.core.lesson_status',
      score: 'cmi.core.score',
      sessionTime: 'cmi.core.session_time',
      exit: 'cmi.core.exit',
      timespan: timespan12,
      // The score to reach, 0 to 100 as a percentage of the maximum; null when the platform gives none.
      mastery: (api) => numberOrNull(api.get('cmi.student_data.mastery_score')),
      normalExit: '',
      interaction: (n, answer, latency) => [
        [`cmi.interactions.${n}.id`, answer.id],
        [`cmi.interactions.${n}.type`, 'choice'],
        [`cmi.interactions.${n}.student_response`, answer.chosen],
        [`cmi.interactions.${n}.correct_responses.0.pattern`, answer.correct],
        [`cmi.interactions.${n}.result`, answer.chosen === answer.correct ? 'correct' : 'wrong'],
        [`cmi.interactions.${n}.latency`, timespan12(latency)],
      ],
      // 1.2 has one status: with a mastery score it says passed or failed, else completed.
      finished: (api, right, asked, mastery) => {
        const status = mastery === null ? 'completed' : 100 * right / asked >= mastery ? 'passed' : 'failed';
        api.set('cmi.core.lesson_status', status);
        return status;
      },
    },
    '2004': {
      calls: { initialize: 'Initialize', terminate: 'Terminate', commit: 'Commit', get: 'GetValue',
               set: 'SetValue', lastError: 'GetLastError', errorString: 'GetErrorString',
               diagnostic: 'GetDiagnostic' },
      entry: 'cmi.entry',
      status: 'cmi.completion_status',
      score: 'cmi.score',
      sessionTime: 'cmi.session_time',
      exit: 'cmi.exit',
      timespan: timespan2004,
      // The scaled score to reach, -1 to 1; null when the platform gives none.
      mastery: (api) => numberOrNull(api.get('cmi.scaled_passing_score', unsetIsEmpty)),
      normalExit: 'normal',
      interaction: (n, answer, latency) => [
        [`cmi.interactions.${n}.id`, answer.id],
        [`cmi.interactions.${n}.type`, 'choice'],
        [`cmi.interactions.${n}.description`, answer.text.slice(0, 250)],
        [`cmi.interactions.${n}.learner_response`, answer.chosen],
        [`cmi.interactions.${n}.correct_responses.0.pattern`, answer.correct],
        [`cmi.interactions.${n}.result`, answer.chosen === answer.correct ? 'correct' : 'incorrect'],
        [`cmi.interactions.${n}.latency`, timespan2004(latency)],
      ],
      finished: (api, right, asked, mastery) => {
        api.set('cmi.score.scaled', String(Math.round(10000 * right / asked) / 10000));
        api.set('cmi.completion_status', 'completed');
        if (mastery === null) return 'completed';
        const success = right / asked >= mastery ? 'passed' : 'failed';
        api.set('cmi.success_status', success);
        return 'completed ' + success;
      },
    },
  };

  // The platform's object behind calls that check every error.
  function checkedApi(object, version) {
    const calls = versions[version].calls;
    function check(what, expected) {
      let code = '0';
      try {
        code = String(object[calls.lastError]());
      } catch (error) {
        console.warn(`La Vorel: the learning platform failed at ${what}: ${error}`);
        return false;
      }
      if (code === '0' || code === expected) return true;
      let text = '', detail = '';
      try {
        text = String(object[calls.errorString](code));
        detail = String(object[calls.diagnostic](code));
      } catch (error) {
        // the code alone, then
      }
      console.warn(`La Vorel: the learning platform refused ${what}: error ${code} ${text}` +
                   (detail && detail !== text ? ` (${detail})` : ''));
      return false;
    }
    function call(name, args, what, expected) {
      let value = '';
      try {
        value = object[calls[name]](...args);
      } catch (error) {
        console.warn(`La Vorel: the learning platform failed at ${what}: ${error}`);
        return { ok: false, value: '' };
      }
      return { ok: check(what, expected), value: value === undefined || value === null ? '' : String(value) };
    }
    return {
      version,
      initialize: () => call('initialize', [''], calls.initialize).ok,
      terminate: () => call('terminate', [''], calls.terminate).ok,
      commit: () => call('commit', [''], calls.commit).ok,
      get: (element, expected) => call('get', [element], `${calls.get}("${element}")`, expected).value,
      set: (element, value) => call('set', [element, value], `${calls.set}("${element}", "${value}")`).ok,
    };
  }

  // The report for one page, on the platform's API (2004 first, then 1.2); null without one.
  function connect(log = () => {}) {
    const found2004 = findApi('API_1484_11');
    const found12 = found2004 ? null : findApi('API');
    if (!found2004 && !found12) return null;
    const version = found2004 ? '2004' : '1.2';
    const model = versions[version];
    const api = checkedApi(found2004 || found12, version);

    let state = 'waiting';  // then 'open' after start(), 'closed' after end()
    let startedAt = 0;
    let reportedResults = false;
    let mastery = null;

    return {
      version,
      // The lesson starts: a session with the platform, the attempt incomplete.
      start() {
        if (state !== 'waiting') return;
        state = 'open';
        startedAt = performance.now();
        api.initialize();
        const entry = api.get(model.entry);
        mastery = model.mastery(api);
        // An attempt the platform already holds as finished keeps its status.
        const status = api.get(model.status);
        if (!['completed', 'passed', 'failed'].includes(status)) api.set(model.status, 'incomplete');
        api.commit();
        log(`scorm initialize ${version} entry "${entry}"` +
            (mastery === null ? '' : ` mastery ${mastery}`));
      },
      // One answered question: an interaction after those the platform holds, committed at once.
      answered({ question, chosen, correct, text, latencyMs }) {
        if (state !== 'open') return;
        const count = Number(api.get('cmi.interactions._count')) || 0;
        const answer = { id: 'q' + String(question + 1).padStart(2, '0'), chosen, correct, text };
        for (const [element, value] of model.interaction(count, answer, latencyMs / 1000))
          api.set(element, value);
        api.commit();
        log(`scorm answer ${answer.id} ${chosen} ${chosen === correct ? 'correct' : 'wrong'}`);
      },
      // The results: the score, and the attempt completed (passed or failed against a mastery score).
      results({ right, asked }) {
        if (state !== 'open' || asked <= 0) return;
        api.set(`${model.score}.raw`, String(right));
        api.set(`${model.score}.min`, '0');
        api.set(`${model.score}.max`, String(asked));
        const status = model.finished(api, right, asked, mastery);
        api.commit();
        reportedResults = true;
        log(`scorm results ${right}/${asked} ${status}`);
      },
      // The lesson ended, was left or the page is going away: the session ends, once.
      end() {
        if (state !== 'open') return;
        state = 'closed';
        api.set(model.sessionTime, model.timespan((performance.now() - startedAt) / 1000));
        // Left before its results, the attempt can be taken up again.
        const exit = reportedResults ? model.normalExit : 'suspend';
        api.set(model.exit, exit);
        api.commit();
        api.terminate();
        log(`scorm terminate exit "${exit}"`);
      },
    };
  }

  return { connect, timespan12, timespan2004 };
})();
