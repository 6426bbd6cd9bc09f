#!/usr/bin/env node
// The web app's tests in one browser engine against the built page. In Chromium (the default)
// all of them: the user-step table in en-US and cs-CZ, the first frame the page holds before its
// module runs, the offline start, the accessibility audit, the phone-size checks, zoom, focus
// ring and Tab order, shortcuts on other keyboard layouts, what a screen reader is given to say,
// and the page's delivery (releases, healing, failures, CSP, its own loader); in Firefox and WebKit the table
// and the checks that name the engine (offline, kept, csp).
//   node run-tests.mjs [--engine chromium|firefox|webkit] [--dist DIR] [--steps FILE]
//                      [--only only,table,first-frame,loading,input,offline,kept,axe,phone,zoom,focus,tab,layout,speech,release,heal,failure,csp,loader]
// A part --only names that no check has is an error.
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { LaunchEngine, kLocales } from './lib/browser.mjs';
import { StartServer } from './lib/server.mjs';
import { ReadUserSteps } from './lib/user-steps.mjs';
import { ScenarioPlayer } from './lib/play.mjs';
import { kChecks } from './lib/checks.mjs';
import { kFirstFrameChecks } from './lib/first-frame.mjs';
import { kKeyboardChecks } from './lib/keyboard-zoom.mjs';
import { kDeliveryChecks } from './lib/delivery.mjs';
import { kLoadingChecks } from './lib/loading.mjs';
import { kRunnerChecks } from './lib/runner-options.mjs';
import { kLayoutChecks } from './lib/layouts.mjs';
import { kAnnouncementChecks } from './lib/announcements.mjs';
import { kLoaderChecks } from './lib/loader.mjs';
import { kEngineChecks } from './lib/engine-checks.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');

function Options(argv) {
  const options = { engine: 'chromium', dist: join(repo, 'dist/web'), steps: join(repo, 'tests/scenarios/user-steps.tsv'), only: null };
  for (let i = 0; i < argv.length; ++i) {
    const [flag, value] = [argv[i], argv[i + 1]];
    if (flag === '--engine') options.engine = value;
    else if (flag === '--dist') options.dist = resolve(value);
    else if (flag === '--steps') options.steps = resolve(value);
    else if (flag === '--only') options.only = new Set(value.split(','));
    else throw new Error(`unknown argument ${flag}`);
    ++i;
  }
  return options;
}

// The maker's address the page must hand over: TESAVOR_MAKER_SITE_URL as the build got it, or
// the build's default.
export function SiteUrl() {
  if (process.env.TESAVOR_MAKER_SITE_URL) return process.env.TESAVOR_MAKER_SITE_URL;
  const cmake = readFileSync(join(repo, 'forms/CMakeLists.txt'), 'utf8');
  const match = cmake.match(/set\(TESAVOR_MAKER_SITE_URL\s+"([^"]+)"/);
  if (!match) throw new Error('forms/CMakeLists.txt gives no default TESAVOR_MAKER_SITE_URL');
  return match[1];
}

const kAllChecks = [...kRunnerChecks, ...kFirstFrameChecks, ...kLoadingChecks, ...kChecks, ...kKeyboardChecks, ...kLayoutChecks, ...kAnnouncementChecks, ...kDeliveryChecks, ...kLoaderChecks, ...kEngineChecks];
const options = Options(process.argv.slice(2));
// A part --only names that no check has would run nothing and pass: it is refused.
const kParts = new Set(['table', ...kAllChecks.map((check) => check.Part)]);
const unknown = [...(options.only ?? [])].filter((part) => !kParts.has(part));
if (unknown.length) {
  console.error(`run-tests: --only names no part ${unknown.map((p) => JSON.stringify(p)).join(', ')}; the parts are ${[...kParts].join(',')}`);
  process.exit(2);
}
const wanted = (part) => !options.only || options.only.has(part);
const started = Date.now();
let failed = 0;
let passed = 0;
let skipped = 0;
// Each result names the engine, so that the three runs side by side read apart.
const tag = `[${options.engine}]`;
const report = (name, faults) => {
  if (faults.length) {
    ++failed;
    console.log(`not ok - ${tag} ${name}`);
    for (const f of faults) console.log(`    ${f}`);
  } else {
    ++passed;
    console.log(`ok - ${tag} ${name}`);
  }
};

const server = await StartServer([options.dist]);
const browser = await LaunchEngine(options.engine);
try {
  console.log(`# ${tag} ${await browser.version()}`);
  const siteUrl = SiteUrl();
  if (wanted('table')) {
    const table = ReadUserSteps(options.steps);
    report('user-step table reads without errors', table.Errors.map((e) => `user-steps.tsv:${e.Line}: ${e.Text}`));
    for (const { Locale, Separator } of kLocales) {
      const player = new ScenarioPlayer(browser, { origin: server.Origin, locale: Locale, separator: Separator, siteUrl });
      let rows = 0;
      for (const scenario of table.Scenarios) {
        const unplayable = scenario.Steps.map((s) => browser.Unplayable?.[s.Kind]).find(Boolean);
        if (unplayable) {
          ++skipped;
          console.log(`ok - ${tag} ${Locale} ${scenario.Name} (line ${scenario.Line}) # SKIP ${unplayable}`);
          continue;
        }
        const t0 = Date.now();
        const faults = await player.Play(scenario);
        report(`${Locale} ${scenario.Name} (line ${scenario.Line}, ${scenario.Steps.length} steps, ${Date.now() - t0} ms)`, faults);
        rows += scenario.Steps.length;
      }
      console.log(`# ${Locale}: ${table.Scenarios.length} scenarios, ${rows} steps`);
    }
  }
  // A check runs in Chromium unless it names the engines it runs in.
  for (const check of kAllChecks) {
    if (!wanted(check.Part) || !(check.Engines ?? ['chromium']).includes(options.engine)) continue;
    let faults;
    try {
      faults = await check.Run({ browser, engine: options.engine, server, siteUrl, dist: options.dist });
    } catch (error) {
      faults = [String(error.stack ?? error)];
    }
    report(check.Name, faults);
  }
  // An engine that ran nothing has not been tested.
  if (!passed && !failed) report(`${options.engine}: something was run`, ['no check and no scenario ran in this engine']);
} finally {
  await browser.close();
  await server.Close();
}
console.log(`# ${tag} ${passed} passed, ${failed} failed, ${skipped} skipped in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failed ? 1 : 0);
