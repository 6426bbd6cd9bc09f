// The bytes a first visit costs, page and service worker together, against the files the page
// needs (those it fetched, the About window's icon included, and the worker's script), each
// counted once at its size as the server sends it, under each style of caching headers and at
// 1x and 2x.
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { StartServer, kCachingStyles } from '../../tests/web/lib/server.mjs';

export const kGoalRatio = 1.15;

// A file's size as the test server sends it to a browser that takes gzip.
function SentSize(dist, path) {
  const file = join(dist, path === '/' ? 'index.html' : path.slice(1));
  const raw = readFileSync(file);
  return ['.png', '.gif'].includes(extname(file)) ? raw.length : gzipSync(raw, { level: 9 }).length;
}

// One first visit in a fresh profile, until the worker is active and the About window shows:
// what was sent, what was needed.
async function Visit(browser, dist, caching, deviceScaleFactor) {
  const server = await StartServer([dist], { Caching: caching });
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor, locale: 'cs-CZ' });
  try {
    const page = await context.newPage();
    const asked = new Set();
    page.on('request', (r) => r.url().startsWith(server.Origin) && asked.add(new URL(r.url()).pathname));
    await page.goto(`${server.Origin}/`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 30000 });
    const script = await page.evaluate(async () => {
      if (!('serviceWorker' in navigator)) return [];
      const registration = await navigator.serviceWorker.ready;
      return [new URL(registration.active.scriptURL).pathname];
    });
    // The About window shows its icon: a file this device needs, whether the worker kept it
    // or it comes now.
    await page.click('[data-window="Form1"] [data-name="Image1"]');
    await page.waitForFunction(() => [...document.querySelectorAll('dialog[data-window="Form2"][open] img')].every((i) => i.complete && i.naturalWidth), null, { timeout: 30000 });
    const needed = new Set([...asked, ...script].map((p) => (p.endsWith('/index.html') ? '/' : p)));
    const sent = [...server.Sent.values()].reduce((a, b) => a + b, 0);
    const need = [...needed].reduce((a, p) => a + SentSize(dist, p), 0);
    const twice = [...server.Sent].filter(([p, n]) => n > SentSize(dist, p)).map(([p]) => p);
    const unneeded = [...server.Sent.keys()].filter((p) => !needed.has(p));
    return { sent, need, twice, unneeded, needed: [...needed] };
  } finally {
    await context.close();
    await server.Close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const kb = (bytes) => (bytes / 1024).toFixed(1);

// Prints one row per caching style and density: median, fastest..slowest of `rounds` visits.
export async function FirstVisitBytes(browser, dist, rounds = 3) {
  console.log('');
  console.log(`first visit, page and service worker together, against the files it needs (${rounds} rounds each)`);
  console.log(`${'caching headers, density'.padEnd(28)}${'sent'.padStart(10)}${'needed'.padStart(10)}${'ratio'.padStart(8)}   goal <= ${kGoalRatio}x   files sent twice; files not needed`);
  for (const caching of kCachingStyles) {
    for (const scale of [1, 2]) {
      const visits = [];
      for (let i = 0; i < rounds; ++i) visits.push(await Visit(browser, dist, caching, scale));
      const ratios = visits.map((v) => v.sent / v.need);
      const r = median(ratios);
      const last = visits[visits.length - 1];
      console.log(
        `${`${caching}, ${scale}x`.padEnd(28)}${(kb(median(visits.map((v) => v.sent))) + ' KB').padStart(10)}${(kb(median(visits.map((v) => v.need))) + ' KB').padStart(10)}` +
          `${(r.toFixed(2) + 'x').padStart(8)}   ${r <= kGoalRatio ? 'met' : 'NOT met'} (${Math.min(...ratios).toFixed(2)}..${Math.max(...ratios).toFixed(2)})   twice: ${last.twice.join(' ') || '-'}; not needed: ${last.unneeded.join(' ') || '-'}`,
      );
    }
  }
  console.log(`(needed: the files the page fetched, the About window's icon included, and the worker's script, at 1x ${(await Visit(browser, dist, 'no-cache', 1)).needed.sort().join(' ')})`);
}
