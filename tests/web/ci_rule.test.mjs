// The rule that CI never passes on a skip: a test that cannot run fails under CI=true, skips elsewhere.
//
//   node --test ci_rule.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';

import { sourceRoot } from './browser.mjs';

const here = path.join(sourceRoot, 'tests', 'web');

// A folder that looks like a built page, so that what is missing is the browser.
const page = mkdtempSync(path.join(os.tmpdir(), 'lavorel-ci-rule-'));
writeFileSync(path.join(page, 'lavorel.wasm'), '');
after(() => rmSync(page, { recursive: true, force: true }));

function run(command, args, { ci, input } = {}) {
  const env = { ...process.env, LAVOREL_WEB_PAGE: page, LAVOREL_CHROMIUM: path.join(page, 'no-chromium') };
  delete env.CI;
  if (ci) env.CI = 'true';
  return spawnSync(command, args, { env, input, encoding: 'utf8', timeout: 60000 });
}

describe('a browser test with no Chromium', () => {
  for (const file of ['page.test.mjs', 'classroom.test.mjs', 'french.test.mjs']) {
    test(`${file} fails under CI and is skipped (77) elsewhere`, () => {
      const inCi = run(process.execPath, [path.join(here, file)], { ci: true });
      assert.equal(inCi.status, 1, inCi.stdout + inCi.stderr);
      assert.match(inCi.stderr, /cannot run under CI: no chromium/);
      const outside = run(process.execPath, [path.join(here, file)]);
      assert.equal(outside.status, 77, outside.stdout + outside.stderr);
      assert.match(outside.stdout, /skipped: no chromium/);
    });
  }
});

describe('the stand-in of a test that needs node', () => {
  const cmake = process.env.LAVOREL_CMAKE_COMMAND || 'cmake';
  const script = ['-Dreason=node is not installed', '-P', path.join(here, 'cannot_run.cmake')];
  test('fails under CI and says skipped elsewhere', () => {
    const inCi = run(cmake, script, { ci: true });
    assert.notEqual(inCi.status, 0);
    assert.match(inCi.stderr, /cannot run under CI: node is not installed/);
    const outside = run(cmake, script);
    assert.equal(outside.status, 0, outside.stderr);
    assert.match(outside.stderr, /skipped: node is not installed/);
  });
});

describe('the check of a whole ctest run', () => {
  const check = path.join(sourceRoot, 'tools', 'no_skips.sh');
  const cases = [
    ['every test passed', '100% tests passed, 0 tests failed out of 3\n', 0],
    ['a browser test skipped', '1/2 Test #5: web_page_in_chromium ...***Skipped   0.1 sec\n' +
      '100% tests passed, 0 tests failed out of 2\nThe following tests did not run:\n' +
      '\t5 - web_page_in_chromium (Skipped)\n', 1],
    ['a test not run', '1/1 Test #7: test_sdl_NOT_BUILT ...***Not Run   0.0 sec\n', 1],
  ];
  for (const [name, output, status] of cases) {
    test(`${name}: status ${status}`, () => {
      const result = run('bash', [check], { input: output });
      assert.equal(result.status, status, result.stderr);
    });
  }
});
