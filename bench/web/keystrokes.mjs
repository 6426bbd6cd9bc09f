// Keystrokes against a plain page (bench/web/floor/keys.html, an entry and a label set by a
// plain script): 5,000 keys typed into each, in turns of a few hundred, the time each key takes
// from its keydown until the page is laid out with the new result, and the renderer's own
// memory once they are typed (with the service worker stopped, as a browser stops an idle one,
// and still running).
import { readFileSync } from 'node:fs';

export const kGoalKeyRatio = 1.10;
export const kGoalMemoryRatio = 1.10;
export const kKeys = 5000;
const kTurn = 250;

// Before the page's own scripts: for each key, from its keydown (the time the browser got it)
// to the end of its input event, once the result is laid out. Window listeners of the bubbling
// phase run after the entry's own.
const kKeyProbe = () => {
  const times = [];
  let down = null;
  Object.defineProperty(window, '__keyTimes', { value: times });
  addEventListener('keydown', (event) => { down = event.timeStamp; }, true);
  addEventListener('input', () => {
    if (down === null) return;
    document.querySelector('[data-name="Label1"]').getBoundingClientRect();
    times.push(performance.now() - down);
    down = null;
  });
};

// The i-th key: Backspace and a digit in turn, so that every key changes the code's value.
const Key = (i) => (i % 2 ? String((i >> 1) % 10) : 'Backspace');

// The processor time of each renderer process of the browser, by pid.
async function RendererTimes(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.filter((p) => p.type === 'renderer').map((p) => [p.id, p.cpuTime]));
}

// The renderer that worked the most between two readings: the one whose page took the keys
// (a browser keeps spare renderers and those of pages it navigated from).
function Busiest(before, after) {
  let best = null;
  for (const [pid, time] of after) if (!best || time - (before.get(pid) ?? 0) > best[1]) best = [pid, time - (before.get(pid) ?? 0)];
  return best[0];
}

// A process's memory in KB: what it alone holds (private) and all it has in memory (resident).
function ProcessMemory(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name) => Number((rollup.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm')) ?? [0, 0])[1]);
  return { Private: field('Private_Clean') + field('Private_Dirty'), Resident: field('Rss') };
}

// A page of its own context (so a renderer of its own) at `url`, ready.
async function OpenPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 480, height: 400 }, locale: 'cs-CZ' });
  await context.addInitScript(kKeyProbe);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 30000 });
  await page.focus('[data-name="Text2"]');
  await page.keyboard.press('End');
  return { context, page, pid: null };
}

// A browser stops a service worker that has had no event for half a minute; the debugger that
// drives this one keeps it running until told. Stops the page's workers and waits until none runs.
async function StopWorkers(session) {
  const running = new Map();
  let settle = null;
  session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const v of versions) running.set(v.versionId, v.runningStatus !== 'stopped');
    if (settle && ![...running.values()].some(Boolean)) settle();
  });
  await session.send('ServiceWorker.enable');
  const stopped = new Promise((resolve) => {
    settle = resolve;
    if (![...running.values()].some(Boolean)) resolve();
  });
  await session.send('ServiceWorker.stopAllWorkers');
  await stopped;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];
// The mean of the middle 80 %: the browser gives times in steps of 0.1 ms, a median of which
// moves only in those steps.
const trimmedMean = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.slice(Math.floor(sorted.length * 0.1), Math.ceil(sorted.length * 0.9));
  return middle.reduce((a, b) => a + b, 0) / middle.length;
};

// `sites` maps a name to the page's address; gives per name the key times (ms) and the
// renderer's memory after the keys and a garbage collection.
export async function Keystrokes(browser, sites, keys = kKeys) {
  const browserSession = await browser.newBrowserCDPSession();
  const pages = {};
  for (const [name, url] of Object.entries(sites)) pages[name] = await OpenPage(browser, url);
  try {
    for (let done = 0; done < keys; done += kTurn)
      for (const p of Object.values(pages)) {
        const before = p.pid ? null : await RendererTimes(browserSession);
        for (let i = done; i < Math.min(keys, done + kTurn); ++i) await p.page.keyboard.press(Key(i));
        if (!p.pid) p.pid = Busiest(before, await RendererTimes(browserSession));
      }
    const results = {};
    for (const [name, p] of Object.entries(pages)) {
      const session = await p.context.newCDPSession(p.page);
      await session.send('HeapProfiler.collectGarbage');
      const times = await p.page.evaluate(() => [...window.__keyTimes]);
      if (times.length !== keys) throw new Error(`${name}: ${times.length} of ${keys} keys reached the result`);
      const running = ProcessMemory(p.pid);
      await StopWorkers(session);
      await session.send('HeapProfiler.collectGarbage');
      results[name] = { Times: times, Memory: ProcessMemory(p.pid), Running: running };
    }
    return results;
  } finally {
    for (const p of Object.values(pages)) await p.context.close();
  }
}

// `columns` names the results to show, the floor last.
export function PrintKeystrokes(results, columns) {
  const floor = results[columns.at(-1)];
  const cell = (text) => String(text).padStart(12);
  console.log(`${`keystrokes, ${floor.Times.length} keys typed in turns`.padEnd(46)}${columns.map(cell).join('')}`);
  const row = (name, value, format, goal) => {
    const cells = columns.map((c) => cell(format(value(results[c]))));
    const ratios = columns.slice(0, -1).map((c) => `${c} ${(value(results[c]) / value(floor)).toFixed(2)}x`);
    console.log(`${name.padEnd(46)}${cells.join('')}   ${ratios.join(', ')}${goal ? `; goal <= ${goal}x: ${value(results[columns[0]]) / value(floor) <= goal ? 'met' : 'NOT met'}` : ''}`);
  };
  const ms = (v) => `${(v * 1000).toFixed(0)} µs`;
  row('key to laid-out result, middle 80 % mean', (r) => trimmedMean(r.Times), ms, kGoalKeyRatio);
  row('key to laid-out result, median', (r) => median(r.Times), ms);
  row('key to laid-out result, 90th percentile', (r) => quantile(r.Times, 0.9), ms);
  const mb = (kb) => `${(kb / 1024).toFixed(1)} MB`;
  row('renderer memory after the keys, private', (r) => r.Memory.Private, mb, kGoalMemoryRatio);
  row('renderer memory after the keys, resident', (r) => r.Memory.Resident, mb);
  row('the same, private, the worker still running', (r) => r.Running.Private, mb);
}
