#!/usr/bin/env node
// The web app against a static page with the same picture, an entry and a label, in one
// Chromium: the bytes a visitor downloads (gzip) and the time from navigation to the first
// paint of the result label on a first and a return visit, medians of interleaved rounds; then
// the bytes of a first visit, page and service worker together, under each style of caching
// headers (first-visit-bytes.mjs).
//   node bench.mjs [--dist DIR] [--rounds N]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { LaunchChromium } from '../../tests/web/lib/browser.mjs';
import { StartServer } from '../../tests/web/lib/server.mjs';
import { FirstVisitBytes } from './first-visit-bytes.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dist = resolve(option('--dist', join(here, '../../dist/web')));
const rounds = Number(option('--rounds', process.env.BENCH_REPETITIONS ?? 15));

const kGoalKb = 250;
const kGoalRatio = 1.5;

// Before the page's own scripts: the first element named Label1 in Form1 is marked for element
// timing as soon as it is in the document, so that its first paint is reported; the frame
// after it appears is kept too, for a browser that reports no element timing.
const kPaintProbe = () => {
  const found = { element: null, frame: null };
  Object.defineProperty(window, '__labelPaint', { value: found });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      if (entry.identifier === 'result' && found.element === null) found.element = entry.renderTime || entry.loadTime;
  }).observe({ type: 'element', buffered: true });
  const look = () => {
    const label = document.querySelector('[data-window="Form1"] [data-name="Label1"]');
    if (!label || label.hasAttribute('elementtiming')) return !!label;
    label.setAttribute('elementtiming', 'result');
    const frame = () => (label.textContent.trim() ? (found.frame = performance.now()) : requestAnimationFrame(frame));
    requestAnimationFrame(frame);
    return true;
  };
  const observer = new MutationObserver(() => look() && observer.disconnect());
  observer.observe(document, { childList: true, subtree: true });
};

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

// Navigates and gives when the result label was first painted, in ms from the navigation.
async function LabelPaint(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  const paint = await page
    .waitForFunction(() => (window.__labelPaint.element ?? (window.__labelPaint.frame !== null && performance.now() > window.__labelPaint.frame + 500 ? -1 : null)), null, { timeout: 15000, polling: 20 })
    .then((h) => h.jsonValue());
  const { element, frame } = await page.evaluate(() => ({ ...window.__labelPaint }));
  return { ms: paint > 0 ? element : frame, byElementTiming: paint > 0 };
}

// A first visit in a fresh profile, then a return visit in the same profile (with whatever the
// page keeps: HTTP cache, service worker).
async function FirstPaint(browser, server) {
  const context = await browser.newContext({ viewport: { width: 480, height: 400 }, locale: 'cs-CZ' });
  await context.addInitScript(kPaintProbe);
  const page = await context.newPage();
  server.ResetCounts();
  const first = await LabelPaint(page, `${server.Origin}/`);
  // Let a service worker, if the page registers one, fetch what it keeps before the bytes are
  // counted.
  await page.evaluate(async () => {
    if (!navigator.serviceWorker) return;
    for (let i = 0; i < 20 && !(await navigator.serviceWorker.getRegistrations()).length; ++i) await new Promise((r) => setTimeout(r, 50));
    if ((await navigator.serviceWorker.getRegistrations()).length)
      await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 5000))]);
  });
  const sent = [...server.Sent.values()].reduce((a, b) => a + b, 0);
  const again = await LabelPaint(page, `${server.Origin}/`);
  await context.close();
  return { ms: first.ms, byElementTiming: first.byElementTiming && again.byElementTiming, sent, againMs: again.ms };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const app = await StartServer([dist]);
const floor = await StartServer([join(here, 'floor'), dist]);
const browser = await LaunchChromium();
const results = { app: [], floor: [] };
try {
  await FirstPaint(browser, app); // one load of each to warm the disk cache and the browser
  await FirstPaint(browser, floor);
  for (let i = 0; i < rounds; ++i) {
    const order = i % 2 ? ['floor', 'app'] : ['app', 'floor'];
    for (const which of order) results[which].push(await FirstPaint(browser, which === 'app' ? app : floor));
  }
  await FirstVisitBytes(browser, dist);
} finally {
  await browser.close();
  await app.Close();
  await floor.Close();
}

const kb = (bytes) => (bytes / 1024).toFixed(1);
const folder = FolderBytes(dist);
const appPaint = median(results.app.map((r) => r.ms));
const floorPaint = median(results.floor.map((r) => r.ms));
const ratio = appPaint / floorPaint;
const how = results.app.concat(results.floor).every((r) => r.byElementTiming) ? 'element timing' : 'frame after the label appeared';
console.log(`web app (${dist}) against the static page (bench/web/floor), Chromium ${browser.version()}, ${rounds} interleaved rounds, each a first visit in a fresh profile and a return visit`);
console.log('');
console.log(`${'measure'.padEnd(40)}${'app'.padStart(12)}${'static page'.padStart(14)}   goal`);
console.log(
  `${'transfer, all files of the folder, gzip'.padEnd(40)}${(kb(folder.total) + ' KB').padStart(12)}${'-'.padStart(14)}   <= ${kGoalKb} KB: ${folder.total <= kGoalKb * 1024 ? 'met' : 'NOT met'}`,
);
console.log(
  `${'first visit as sent (+ worker copies)'.padEnd(40)}${(kb(median(results.app.map((r) => r.sent))) + ' KB').padStart(12)}${(kb(median(results.floor.map((r) => r.sent))) + ' KB').padStart(14)}`,
);
console.log(
  `${'first paint of the result label, median'.padEnd(40)}${(appPaint.toFixed(1) + ' ms').padStart(12)}${(floorPaint.toFixed(1) + ' ms').padStart(14)}   <= ${kGoalRatio}x: ${ratio <= kGoalRatio ? 'met' : 'NOT met'} (${ratio.toFixed(2)}x)`,
);
const againApp = median(results.app.map((r) => r.againMs));
const againFloor = median(results.floor.map((r) => r.againMs));
console.log(`${'first paint, return visit, median'.padEnd(40)}${(againApp.toFixed(1) + ' ms').padStart(12)}${(againFloor.toFixed(1) + ' ms').padStart(14)}   (${(againApp / againFloor).toFixed(2)}x)`);
console.log(`${'  first visit fastest .. slowest'.padEnd(40)}${`${Math.min(...results.app.map((r) => r.ms)).toFixed(0)}..${Math.max(...results.app.map((r) => r.ms)).toFixed(0)}`.padStart(12)}${`${Math.min(...results.floor.map((r) => r.ms)).toFixed(0)}..${Math.max(...results.floor.map((r) => r.ms)).toFixed(0)}`.padStart(14)}`);
console.log(`(paint measured by ${how}; the folder's files: ${folder.files.map(([f, b]) => `${f} ${kb(b)}`).join(', ')} KB)`);
