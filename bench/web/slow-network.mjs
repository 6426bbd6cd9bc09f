// A first visit over a slow mobile network (Chromium's emulation of Slow 3G: 400 kbit/s each
// way, 400 ms round trip): the time from the navigation until a code typed as soon as the entry
// shows has its value shown, against the time the static page (bench/web/floor) takes to load.
export const kSlow3g = { offline: false, latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8 };
const kCode = '473';
const kValue = '47nF';

// Before the page's own scripts: the time the result first shows the typed code's value.
const kValueProbe = (value) => {
  const seen = { at: null };
  Object.defineProperty(window, '__valueShown', { value: seen });
  new MutationObserver(() => {
    if (seen.at === null && document.querySelector('[data-name="Label1"]')?.textContent === value) seen.at = performance.now();
  }).observe(document, { subtree: true, childList: true, characterData: true });
};

async function Throttled(browser) {
  const context = await browser.newContext({ viewport: { width: 480, height: 400 }, locale: 'cs-CZ' });
  await context.addInitScript(kValueProbe, kValue);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', kSlow3g);
  return { context, page };
}

// ms from the navigation until the typed code's value shows.
async function TypedValueShown(browser, url) {
  const { context, page } = await Throttled(browser);
  try {
    await page.goto(url, { waitUntil: 'commit' });
    const entry = '[data-name="Text2"]';
    await page.waitForSelector(entry, { timeout: 120000 });
    await page.focus(entry);
    await page.keyboard.press('End');
    await page.keyboard.press('Shift+Home');
    await page.keyboard.type(kCode);
    await page.waitForFunction(() => window.__valueShown.at !== null, null, { timeout: 120000, polling: 10 });
    return await page.evaluate(() => window.__valueShown.at);
  } finally {
    await context.close();
  }
}

// ms from the navigation until the static page's load event has run.
async function Loaded(browser, url) {
  const { context, page } = await Throttled(browser);
  try {
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    return await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  } finally {
    await context.close();
  }
}

// `apps` maps a name to an app's address; rounds of each app and the floor in turn.
export async function SlowNetwork(browser, apps, floorUrl, rounds) {
  const results = { floor: [] };
  for (const name of Object.keys(apps)) results[name] = [];
  for (let i = 0; i < rounds; ++i) {
    for (const [name, url] of Object.entries(apps)) results[name].push(await TypedValueShown(browser, url));
    results.floor.push(await Loaded(browser, floorUrl));
  }
  return results;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// `columns` names the apps to show; the floor comes last.
export function PrintSlowNetwork(results, columns) {
  const cell = (text) => String(text).padStart(12);
  const floor = median(results.floor);
  console.log(`${`Slow 3G (${results.floor.length} rounds, median)`.padEnd(46)}${[...columns, 'static'].map(cell).join('')}`);
  const cells = [...columns.map((c) => median(results[c])), floor].map((v) => cell(`${v.toFixed(0)} ms`));
  const ratios = columns.map((c) => `${c} ${(median(results[c]) / floor).toFixed(2)}x`);
  console.log(`${`typed "${kCode}" shows ${kValue} / static page loaded`.padEnd(46)}${cells.join('')}   ${ratios.join(', ')}`);
}
