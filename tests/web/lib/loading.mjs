// The page while its app is not running yet: with the module held back by the server, the drawn
// entry takes what the app's own would take, the result never shows a value the entry does not
// hold, a sign in a live region says that the app is starting, and once the module comes the
// code is read and an Enter or click given meanwhile is done once; and with the start-up script
// refused or cut, the page says so by its style alone and offers no working entry.
import { AppPage, ControlSelector, kForm1, kPatience } from './app-page.mjs';
import { StartServer } from './server.mjs';

const kEntry = `${kForm1} [data-name="Text2"]`;
const kClipboard = '7';
// A polite live region of the page's own (the windows' news regions aside).
const kSignRegion = '[role="status"], [aria-live="polite"]:not([data-part])';

// What the user does before the module comes, each from an emptied entry; the same steps on the
// running app say what the page must end with.
const kEarly = [
  { Name: 'letters abc', Steps: ['a', 'b', 'c'] },
  { Name: 'letters among digits 4a7', Steps: ['4', 'a', '7'] },
  { Name: 'a fourth digit 4731', Steps: ['4', '7', '3', '1'] },
  { Name: 'Ctrl+V with digits on the clipboard', Steps: ['4', 'Control+V'] },
  { Name: '473 and Enter', Steps: ['4', '7', '3', 'Enter'] },
  { Name: '105 and a click on the result', Steps: ['1', '0', '5', { Click: 'Label1' }] },
  { Name: 'a click on the drawing', Steps: [{ Click: 'Image1' }] },
  { Name: 'F1', Steps: ['F1'] },
];

// Recorded before the page's scripts: the entry's text and the result's caption as each frame
// is drawn, and how long after the start-up script had run (it marks the page as started) the
// starting sign first said something.
const kFrameWatch = (kSignRegion) => {
  const frames = [];
  const sign = { At: null, Started: null };
  new MutationObserver((changes, observer) => {
    if (!document.documentElement.dataset.boot) return;
    sign.Started = performance.now();
    observer.disconnect();
  }).observe(document, { attributes: true, attributeFilter: ['data-boot'], subtree: true });
  Object.defineProperty(window, '__frames', { value: frames });
  Object.defineProperty(window, '__sign', { value: sign });
  const look = () => {
    const entry = document.querySelector('[data-window="Form1"] [data-name="Text2"]');
    const caption = document.querySelector('[data-window="Form1"] [data-name="Label1"]');
    if (entry && caption) {
      const last = frames[frames.length - 1];
      if (!last || last[0] !== entry.value || last[1] !== caption.textContent) frames.push([entry.value, caption.textContent]);
    }
    const status = document.querySelector(kSignRegion);
    if (sign.At === null && status && status.textContent.trim()) sign.At = performance.now() - sign.Started;
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

async function Perform(app, steps) {
  await app.page.click(kEntry);
  for (const key of ['End', 'Backspace', 'Backspace', 'Backspace']) await app.page.keyboard.press(key);
  for (const step of steps) {
    if (typeof step === 'string') await app.page.keyboard.press(step);
    else await app.page.click(ControlSelector(step.Click));
  }
  await app.Settle();
}

// What the windows show, with the open boxes' texts and the About window.
async function Shown(app) {
  const s = await app.State();
  return { Entry: s.Entry, Caption: s.Caption, Boxes: s.Boxes.map((b) => b.Text), About: s.About };
}

async function NewContext(browser, origin) {
  const context = await browser.newContext({ locale: 'cs-CZ', viewport: { width: 480, height: 400 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  return context;
}

// The starting sign as a person gets it: the text of the live region, and whether it is seen.
async function Sign(page) {
  return page.evaluate((kSignRegion) => {
    const status = document.querySelector(kSignRegion);
    if (!status) return { Text: null, Seen: false, Live: null };
    const r = status.getBoundingClientRect();
    const s = getComputedStyle(status);
    return {
      Text: status.textContent.trim(),
      Seen: r.width > 0 && r.height > 0 && r.bottom <= innerHeight && r.right <= innerWidth && s.visibility === 'visible' && s.display !== 'none',
      Live: status.getAttribute('role') === 'status' ? 'polite' : status.getAttribute('aria-live'),
    };
  }, kSignRegion);
}

async function Early({ browser, dist }) {
  const faults = [];
  const server = await StartServer([dist]);
  const release = server.Hold('/tesavor.wasm');
  const contexts = [];
  try {
    // What the running app does with each case.
    const expected = await Promise.all(
      kEarly.map(async (c) => {
        const context = await NewContext(browser, server.Origin);
        contexts.push(context);
        const page = await context.newPage();
        const app = new AppPage(context, page);
        return { page, app, c };
      }),
    );
    // The module is held; the cases are typed meanwhile, each in a page of its own.
    const held = await Promise.all(
      kEarly.map(async (c) => {
        const context = await NewContext(browser, server.Origin);
        contexts.push(context);
        await context.addInitScript(kFrameWatch, kSignRegion);
        const page = await context.newPage();
        const app = new AppPage(context, page);
        await page.goto(`${server.Origin}/`, { waitUntil: 'domcontentloaded' });
        await page.evaluate((t) => navigator.clipboard.writeText(t), kClipboard);
        await Perform(app, c.Steps);
        const before = await Shown(app);
        const sign = await page
          .waitForFunction(() => window.__sign.At !== null, null, { timeout: kPatience })
          .then(() => Sign(page), () => null);
        const signAt = await page.evaluate(() => window.__sign.At);
        const ready = await page.evaluate(() => document.documentElement.dataset.ready ?? null);
        return { c, page, app, before, sign, signAt, ready };
      }),
    );
    release();
    // The module arrives: the app does what is asked and shows what the entry holds.
    const reference = await Promise.all(
      expected.map(async (r) => {
        await r.page.goto(`${server.Origin}/`);
        await r.app.WaitReady();
        await r.page.evaluate((t) => navigator.clipboard.writeText(t), kClipboard);
        await Perform(r.app, r.c.Steps);
        return Shown(r.app);
      }),
    );
    for (const [i, h] of held.entries()) {
      const want = reference[i];
      const name = h.c.Name;
      if (h.ready) {
        faults.push(`${name}: the app ran before the module was let go; nothing was tested`);
        continue;
      }
      if (h.before.Entry !== want.Entry) faults.push(`${name}: before the module came the entry took ${JSON.stringify(h.before.Entry)}; the app's entry takes ${JSON.stringify(want.Entry)}`);
      if (!h.sign) faults.push(`${name}: while the module was held no starting sign came in the live region`);
      else {
        if (!/spouští/.test(h.sign.Text) || h.sign.Live !== 'polite') faults.push(`${name}: the starting sign is ${JSON.stringify(h.sign.Text)} in a region that is ${h.sign.Live ? `live ${h.sign.Live}` : 'not live'}, not "… se spouští" said politely`);
        if (!h.sign.Seen) faults.push(`${name}: the starting sign ${JSON.stringify(h.sign.Text)} is not seen on the screen`);
        // Half a second: the start-up script may take a while itself on a busy machine.
        if (!(h.signAt >= 500)) faults.push(`${name}: the starting sign came ${Math.round(h.signAt)} ms after the start-up script had run; it would flash on every quick start`);
      }
      const ready = await h.app.WaitReady().then(() => null, (e) => e.message.split('\n')[0]);
      if (ready) {
        faults.push(`${name}: the app did not start once the module came (${ready})`);
        continue;
      }
      await h.page.waitForFunction((want) => document.querySelector('[data-window="Form1"] [data-name="Label1"]').textContent === want, want.Caption, { timeout: kPatience }).catch(() => {});
      await h.app.Settle();
      const after = await Shown(h.app);
      if (JSON.stringify(after) !== JSON.stringify(want))
        faults.push(`${name}: once the module came the page shows ${JSON.stringify(after)}; the running app shows ${JSON.stringify(want)}`);
      // No frame showed a value for another code than the entry's.
      const frames = await h.page.evaluate(() => window.__frames.map((f) => [...f]));
      const wrong = frames.find(([entry, caption]) => /\d/.test(caption) && !(entry === '104' && caption === '100 nF') && !(entry === want.Entry && caption === want.Caption));
      if (wrong) faults.push(`${name}: a frame showed the entry ${JSON.stringify(wrong[0])} under the result ${JSON.stringify(wrong[1])}`);
      const gone = await Sign(h.page);
      if (gone.Text) faults.push(`${name}: once the app runs the starting sign still says ${JSON.stringify(gone.Text)}`);
      // The note that a page whose start-up script never ran shows after a while is not drawn.
      const dead = await h.page.evaluate(() => [...document.querySelectorAll('[aria-live="assertive"], [role="alert"]')].filter((e) => getComputedStyle(e).display !== 'none' && e.textContent.trim()).map((e) => e.textContent.trim()));
      if (dead.length) faults.push(`${name}: once the app runs the page still holds the note ${JSON.stringify(dead[0])}, drawn once its time comes`);
      for (const e of h.app.errors) faults.push(`${name}: ${e}`);
    }
  } finally {
    release();
    for (const context of contexts) await context.close();
    await server.Close();
  }
  return faults;
}

// The text of an assertive live region that is seen on the screen, or null.
const Stalled = () => {
  for (const region of document.querySelectorAll('[aria-live="assertive"], [role="alert"]'))
    for (const e of [region, ...region.querySelectorAll('*')]) {
      const r = e.getBoundingClientRect();
      const s = getComputedStyle(e);
      if (r.width > 0 && r.height > 0 && s.visibility === 'visible' && e.innerText.trim()) return e.innerText.trim();
    }
  return null;
};

// The start-up script does not run; the page must say so by its style alone within about ten
// seconds, and its entry must take nothing. "Zkusit znovu" loads the page again once mended.
const kDead = [
  { Name: 'boot.js sent as text/plain with nosniff', Fault: 'plain' },
  { Name: 'boot.js cut halfway', Fault: 'cut' },
];

async function DeadScript({ browser, dist }) {
  const run = async (c) => {
    const faults = [];
    const server = await StartServer([dist]);
    server.SetFault('/boot.js', c.Fault);
    const context = await browser.newContext({ locale: 'cs-CZ', viewport: { width: 480, height: 400 } });
    try {
      const page = await context.newPage();
      const app = new AppPage(context, page);
      await page.goto(`${server.Origin}/`, { waitUntil: 'domcontentloaded' });
      // Before the note comes, the drawn entry takes no key.
      await page.click(kEntry);
      for (const key of ['End', 'Backspace', '5']) await page.keyboard.press(key);
      const entry = await page.$eval(kEntry, (e) => ({ Value: e.value, ReadOnly: e.readOnly || e.disabled }));
      if (entry.Value !== '104' || !entry.ReadOnly) faults.push(`${c.Name}: the entry is offered as working: it is ${entry.ReadOnly ? '' : 'not '}read-only and holds ${JSON.stringify(entry.Value)} after End, Backspace, 5`);
      const shown = await page
        .waitForFunction(Stalled, null, { timeout: kPatience })
        .then((h) => h.jsonValue(), () => null);
      if (shown === null) return [...faults, `${c.Name}: no note came within the patience`];
      if (!/nespustil/.test(shown)) faults.push(`${c.Name}: the note says ${JSON.stringify(shown)}, not that Tesavor did not start`);
      const ran = await page.evaluate(() => document.documentElement.dataset.boot ?? document.documentElement.dataset.ready ?? null);
      if (ran) faults.push(`${c.Name}: the script ran after all (${ran}); nothing was tested`);
      const window = await page.$eval(kForm1, (e) => getComputedStyle(e).visibility);
      if (window !== 'hidden') faults.push(`${c.Name}: with the note shown the window is still drawn (visibility ${window})`);
      server.SetFault('/boot.js', null);
      const retry = page.getByRole('link', { name: 'Zkusit znovu' });
      if (!(await retry.count())) faults.push(`${c.Name}: the note offers no "Zkusit znovu"`);
      else {
        await retry.click();
        const started = await app.WaitReady().then(() => null, (e) => e.message.split('\n')[0]);
        if (started) faults.push(`${c.Name}: with the server mended "Zkusit znovu" did not start the app (${started})`);
        else if (await page.evaluate(Stalled)) faults.push(`${c.Name}: the note stays once the app runs`);
      }
    } finally {
      await context.close();
      await server.Close();
    }
    return faults;
  };
  return (await Promise.all(kDead.map(run))).flat();
}

export const kLoadingChecks = [
  { Part: 'loading', Name: 'loading: before the module runs the entry takes what the app would, no other value shows, a starting sign is said after a second, and Enter or a click is done once it runs', Run: Early },
  { Part: 'loading', Name: 'loading: a start-up script refused or cut leaves a note by the style alone and no working entry', Run: DeadScript },
];
