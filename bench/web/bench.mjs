#!/usr/bin/env node
// The web app against a static page with the same picture and texts (bench/web/floor), in one
// Chromium: the first contentful paint and the largest contentful paint on a first visit (a
// fresh profile) and a return visit (the same profile), as the ratio app / static page of
// interleaved rounds; the bytes a visitor downloads (gzip); then the bytes of a first visit,
// page and service worker together, under each style of caching headers (first-visit-bytes.mjs);
// a first visit over Slow 3G until a typed code shows its value, against the static page's load
// (slow-network.mjs); keystrokes and the renderer's memory after 5,000 keys against a plain page
// (keystrokes.mjs). With --before DIR, an earlier build of the app is measured in the same run,
// its figures beside the app's and the floor's; --parts picks the sections.
//   node bench.mjs [--dist DIR] [--before DIR] [--rounds N] [--parts paints,slow,keys,bytes]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { LaunchChromium } from '../../tests/web/lib/browser.mjs';
import { StartServer } from '../../tests/web/lib/server.mjs';
import { FirstVisitBytes } from './first-visit-bytes.mjs';
import { Keystrokes, PrintKeystrokes } from './keystrokes.mjs';
import { PrintSlowNetwork, SlowNetwork } from './slow-network.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dist = resolve(option('--dist', join(here, '../../dist/web')));
const rounds = Number(option('--rounds', process.env.BENCH_REPETITIONS ?? 15));
const before = args.includes('--before') ? resolve(option('--before')) : null;
const kParts = ['paints', 'slow', 'keys', 'bytes'];
const parts = new Set(option('--parts', kParts.join(',')).split(','));
for (const part of parts) if (!kParts.includes(part)) throw new Error(`bench: no part ${JSON.stringify(part)}; the parts are ${kParts.join(',')}`);
const kSlowRounds = 3;

const kGoalKb = 250;
const kGoalPaintRatio = 1.15;  // for the first visit, both paints
const kViewport = { width: 480, height: 400 };

// ---- paints ----------------------------------------------------------------------------------

// Before the page's own scripts: the paint entries, kept as the browser reports them.
const kPaintProbe = () => {
  const paints = { fcp: null, lcp: null };
  Object.defineProperty(window, '__paints', { value: paints });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') paints.fcp = e.startTime;
  }).observe({ type: 'paint', buffered: true });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) paints.lcp = e.startTime;
  }).observe({ type: 'largest-contentful-paint', buffered: true });
};

// Navigates and gives both paints in ms from the navigation, once the page is done: the app
// has drawn the frame after it said it is ready, the static page the frame after its load.
async function Paints(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.querySelector('script') || document.documentElement.dataset.ready === '1', null, { timeout: 30000, polling: 10 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 50)))));
  return page.evaluate(() => ({ ...window.__paints }));
}

// A first visit in a fresh profile, then a return visit in the same profile (with whatever the
// page keeps: HTTP cache, service worker, once it has settled).
async function Visits(browser, server) {
  const context = await browser.newContext({ viewport: kViewport, locale: 'cs-CZ' });
  await context.addInitScript(kPaintProbe);
  const page = await context.newPage();
  server.ResetCounts();
  const cold = await Paints(page, `${server.Origin}/`);
  await page.evaluate(async () => {
    if (!navigator.serviceWorker) return;
    for (let i = 0; i < 20 && !(await navigator.serviceWorker.getRegistrations()).length; ++i) await new Promise((r) => setTimeout(r, 50));
    if ((await navigator.serviceWorker.getRegistrations()).length)
      await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 5000))]);
  });
  const sent = [...server.Sent.values()].reduce((a, b) => a + b, 0);
  const warm = await Paints(page, `${server.Origin}/`);
  await context.close();
  return { cold, warm, sent };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// Rounds of one visit pair each, app and static page in turn, the order swapped every round.
async function PaintRounds(browser, app, floor) {
  const results = { app: [], floor: [] };
  await Visits(browser, app);  // one of each to warm the disk cache and the browser
  await Visits(browser, floor);
  for (let i = 0; i < rounds; ++i) {
    const order = i % 2 ? ['floor', 'app'] : ['app', 'floor'];
    for (const which of order) results[which].push(await Visits(browser, which === 'app' ? app : floor));
  }
  return results;
}

function PrintPaints(results) {
  const ms = (v) => `${v.toFixed(1)} ms`;
  console.log(`${'paint (median ms; ratio app/static per round)'.padEnd(46)}${'app'.padStart(10)}${'static'.padStart(10)}${'ratio min'.padStart(11)}${'median'.padStart(8)}${'max'.padStart(7)}   goal`);
  for (const visit of ['cold', 'warm'])
    for (const paint of ['fcp', 'lcp']) {
      const app = results.app.map((r) => r[visit][paint]);
      const floor = results.floor.map((r) => r[visit][paint]);
      const ratios = app.map((a, i) => a / floor[i]);
      const mid = median(ratios);
      const goal = visit === 'cold' ? `<= ${kGoalPaintRatio}x: ${mid <= kGoalPaintRatio ? 'met' : 'NOT met'}` : '';
      const name = `${visit === 'cold' ? 'first visit' : 'return visit'}, ${paint === 'fcp' ? 'first contentful paint' : 'largest contentful paint'}`;
      console.log(
        `${name.padEnd(46)}${ms(median(app)).padStart(10)}${ms(median(floor)).padStart(10)}${Math.min(...ratios).toFixed(2).padStart(11)}${mid.toFixed(2).padStart(8)}${Math.max(...ratios).toFixed(2).padStart(7)}   ${goal}`,
      );
    }
}

// ---- bytes -----------------------------------------------------------------------------------

// Every file of the folder, gzip'd as the test server sends it (pictures as they are).
function FolderBytes(folder) {
  let total = 0;
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else {
        const raw = readFileSync(path);
        const sent = ['.png', '.gif', '.jpg', '.webp'].includes(extname(name)) ? raw.length : gzipSync(raw, { level: 9 }).length;
        total += sent;
        files.push([path.slice(folder.length + 1), sent]);
      }
    }
  };
  walk(folder);
  return { total, files };
}

function PrintBytes(results) {
  const kb = (bytes) => (bytes / 1024).toFixed(1);
  const folder = FolderBytes(dist);
  console.log(`${'transfer, all files of the folder, gzip'.padEnd(46)}${(kb(folder.total) + ' KB').padStart(10)}${'-'.padStart(10)}   <= ${kGoalKb} KB: ${folder.total <= kGoalKb * 1024 ? 'met' : 'NOT met'}`);
  console.log(`${'first visit as sent (+ worker copies), median'.padEnd(46)}${(kb(median(results.app.map((r) => r.sent))) + ' KB').padStart(10)}${(kb(median(results.floor.map((r) => r.sent))) + ' KB').padStart(10)}`);
  console.log(`(the folder's files: ${folder.files.map(([f, b]) => `${f} ${kb(b)}`).join(', ')} KB)`);
}

// ---- run -------------------------------------------------------------------------------------

const app = await StartServer([dist]);
const earlier = before ? await StartServer([before]) : null;
const floor = await StartServer([join(here, 'floor'), dist]);
const browser = await LaunchChromium();
// The apps measured side by side: this build, and the earlier one when given.
const apps = { app: `${app.Origin}/`, ...(earlier ? { before: `${earlier.Origin}/` } : {}) };
try {
  let results = null;
  if (parts.has('paints') || parts.has('bytes')) {
    results = await PaintRounds(browser, app, floor);
    console.log(`web app (${dist}) against the static page (bench/web/floor), Chromium ${browser.version()}, ${kViewport.width}x${kViewport.height}, ${rounds} interleaved rounds, each a first visit in a fresh profile and a return visit`);
    console.log('');
    PrintPaints(results);
    console.log('');
  }
  if (parts.has('slow')) {
    PrintSlowNetwork(await SlowNetwork(browser, apps, `${floor.Origin}/`, kSlowRounds), Object.keys(apps));
    console.log('');
  }
  if (parts.has('keys')) {
    const keys = await Keystrokes(browser, { ...apps, floor: `${floor.Origin}/keys.html` });
    PrintKeystrokes(keys, [...Object.keys(apps), 'floor']);
    console.log('');
  }
  if (parts.has('bytes')) {
    PrintBytes(results);
    console.log('');
    await FirstVisitBytes(browser, dist);
  }
} finally {
  await browser.close();
  await app.Close();
  if (earlier) await earlier.Close();
  await floor.Close();
}
