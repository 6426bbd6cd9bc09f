// The checks of the first frame that the built page holds before any script runs: it is in the
// page as sent, it is what the app itself makes, the app takes it over (one of each control,
// the focus and caret as the app sets them, keys typed before the module came reach the
// result), and the picture fetched for it is the one the screen's density needs, once.
import { AppPage, kForm1, kPatience } from './app-page.mjs';
import { kPhone } from './checks.mjs';

// The screens the frame is compared on: a desktop at 1x, a narrow window that scales the frame
// up, a phone at 2x.
const kScreens = [
  { Name: 'desktop 800x600 1x', Options: { viewport: { width: 800, height: 600 } } },
  { Name: 'window 480x400 1x', Options: { viewport: { width: 480, height: 400 } } },
  { Name: 'phone 360x740 2x', Options: kPhone },
];

// Every element of the main window in document order: its tag, attributes (the style
// attribute aside: the built page gives the same style by rules), an entry's text, its own
// text, where it lies and how it is drawn.
async function Snapshot(page) {
  return page.evaluate((kForm1) => {
    const main = document.querySelector(kForm1);
    if (!main) return null;
    const round = (v) => Math.round(v * 100) / 100;
    return [main, ...main.querySelectorAll('*')].map((e) => {
      const attributes = {};
      for (const a of e.attributes) if (a.name !== 'style' && !(e.tagName === 'INPUT' && a.name === 'value')) attributes[a.name] = a.value;
      const r = e.getBoundingClientRect();
      const s = getComputedStyle(e);
      return {
        Tag: e.tagName,
        Attributes: attributes,
        Value: e.tagName === 'INPUT' ? e.value : undefined,
        Text: [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join(''),
        Box: [r.left, r.top, r.width, r.height].map(round),
        Look: [s.fontSize, s.fontWeight, s.color, s.backgroundColor, s.textAlign, s.zoom].join(' '),
        Picture: e.tagName === 'IMG' ? new URL(e.currentSrc).pathname : undefined,
      };
    });
  }, kForm1);
}

// The differences of two snapshots, element by element.
function SnapshotFaults(expected, actual, what) {
  if (!expected || !actual) return [`${what}: ${expected ? 'the second page' : 'the first page'} has no main window (or the app ran)`];
  const faults = [];
  const n = Math.max(expected.length, actual.length);
  for (let i = 0; i < n && faults.length < 6; ++i) {
    const [a, b] = [expected[i] ?? {}, actual[i] ?? {}];
    const fields = Object.keys({ ...a, ...b }).filter((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
    if (fields.length)
      faults.push(`${what}, element ${i + 1} (${a.Tag ?? 'none'} ${a.Attributes?.['data-name'] ?? ''}): ${fields.map((k) => `${k} ${JSON.stringify(a[k])} against ${JSON.stringify(b[k])}`).join('; ')}`);
  }
  return faults;
}

// The page as it is drawn before the app runs: its module is held back.
async function BeforeModule(browser, server, options) {
  const context = await browser.newContext({ locale: 'cs-CZ', ...options });
  await context.route('**/tesavor.wasm', () => {});  // never answered
  const page = await context.newPage();
  await page.goto(`${server.Origin}/`, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => [...document.images].every((img) => img.complete), null, { timeout: kPatience });
  const snapshot = await Snapshot(page);
  const ready = await page.evaluate(() => document.documentElement.dataset.ready ?? null);
  await context.close();
  return ready ? null : snapshot;
}

// The page once the app is ready; `route`, if given, answers the request for the page.
async function Running(browser, server, options, route) {
  const context = await browser.newContext({ locale: 'cs-CZ', ...options });
  if (route) await context.route(`${server.Origin}/`, route);
  const app = await AppPage.Open(context, `${server.Origin}/`);
  const snapshot = await Snapshot(app.page);
  const focus = await app.page.evaluate((kForm1) => {
    const entry = document.activeElement;
    const count = (name) => document.querySelectorAll(`[data-name="${name}"]`).length;
    return {
      Windows: document.querySelectorAll(kForm1).length,
      Controls: { Image1: count('Image1'), Text2: count('Text2'), Label1: count('Label1') },
      Focused: entry?.dataset.name ?? null,
      Caret: entry && 'selectionStart' in entry ? [entry.selectionStart, entry.selectionEnd] : null,
    };
  }, kForm1);
  const errors = app.errors;
  await context.close();
  return { snapshot, focus, errors };
}

// The page without its first frame: the app makes the main window itself, as without a build step.
// The service worker may ask for the page again while the context closes; that request's
// answer is wanted by no one, and its response is gone before it is read.
async function StripFirstFrame(route) {
  try {
    const response = await route.fetch();
    const body = (await response.text()).replace(/<main\b[\s\S]*?<\/main>/, '');
    const headers = { ...response.headers() };
    delete headers['content-encoding'];
    delete headers['content-length'];
    await route.fulfill({ response, body, headers });
  } catch (error) {
    if (!/disposed|closed/i.test(String(error?.message))) throw error;
  }
}

async function SentPage({ server }) {
  const html = await (await fetch(`${server.Origin}/`)).text();
  const main = /<main\b[^>]*data-window="Form1"[^>]*>([\s\S]*?)<\/main>/.exec(html);
  if (!main) return ['the page as sent holds no <main data-window="Form1">'];
  const faults = [];
  const frame = main[0];
  const entry = /<input\b[^>]*data-name="Text2"[^>]*>/.exec(frame);
  if (!entry || !/\bvalue="104"/.test(entry[0])) faults.push(`the page as sent has no entry Text2 holding 104: ${entry?.[0] ?? 'no entry'}`);
  // Until the start-up script runs nothing reads the entry, so it takes nothing; and the sign
  // that the app is starting is said only from a live region that was there before it.
  else if (!/\sreadonly[\s>=]/.test(entry[0])) faults.push(`the entry as sent is not read-only, so it takes keys that nothing may ever read: ${entry[0]}`);
  if (!/<[a-z]+\b[^>]*\srole="status"[^>]*><\//.test(html)) faults.push('the page as sent holds no empty live region (role="status") for the starting sign');
  if (!/data-name="Label1"[^>]*>100 nF</.test(frame)) faults.push('the page as sent has no result Label1 showing "100 nF"');
  const img = /<img\b[^>]*data-name="Image1"[^>]*>/.exec(frame);
  if (!img) faults.push('the page as sent has no drawing Image1');
  if (/\sstyle="/.test(frame)) faults.push('the first frame carries style attributes, which a strict content policy refuses');
  // The preload names the picture exactly as the image does, or the browser fetches it again.
  const preload = /<link\b[^>]*rel="preload"[^>]*as="image"[^>]*>/.exec(html);
  const attribute = (tag, name) => new RegExp(`\\s${name}="([^"]*)"`).exec(tag)?.[1];
  if (!preload) faults.push('the page preloads no picture');
  else if (img)
    for (const [link, own] of [['imagesrcset', 'srcset'], ['imagesizes', 'sizes']])
      if (attribute(preload[0], link) !== attribute(img[0], own))
        faults.push(`the preload's ${link} ${JSON.stringify(attribute(preload[0], link))} is not the drawing's ${own} ${JSON.stringify(attribute(img[0], own))}`);
  return faults;
}

async function SameFrame({ browser, server }) {
  const faults = [];
  for (const screen of kScreens) {
    const drawn = await BeforeModule(browser, server, screen.Options);
    const taken = await Running(browser, server, screen.Options);
    const made = await Running(browser, server, screen.Options, StripFirstFrame);
    faults.push(...SnapshotFaults(drawn, taken.snapshot, `${screen.Name}: the page before the module and once the app took it over`));
    faults.push(...SnapshotFaults(drawn, made.snapshot, `${screen.Name}: the page before the module and the window the app makes itself`));
    const f = taken.focus;
    if (f.Windows !== 1 || f.Controls.Image1 !== 1 || f.Controls.Text2 !== 1 || f.Controls.Label1 !== 1)
      faults.push(`${screen.Name}: once taken over, ${f.Windows} main windows and controls ${JSON.stringify(f.Controls)}, expected one of each`);
    if (f.Focused !== 'Text2' || JSON.stringify(f.Caret) !== '[3,3]')
      faults.push(`${screen.Name}: once taken over, the focus is on ${f.Focused} with the caret at ${JSON.stringify(f.Caret)}, expected Text2 at [3,3]`);
    for (const e of [...taken.errors, ...made.errors]) faults.push(`${screen.Name}: ${e}`);
  }
  return faults;
}

// The module is held back until the user has typed a new code into the drawn entry; once the
// app runs, the result must show what the entry holds.
async function TypedEarly({ browser, server }) {
  const context = await browser.newContext({ locale: 'cs-CZ', viewport: { width: 480, height: 400 } });
  let release;
  const held = new Promise((r) => (release = r));
  await context.route('**/tesavor.wasm', async (route) => {
    await held;
    await route.continue();
  });
  try {
    const page = await context.newPage();
    const app = new AppPage(context, page);
    await page.goto(`${server.Origin}/`, { waitUntil: 'domcontentloaded' });
    await page.click(`${kForm1} [data-name="Text2"]`);
    for (const key of ['End', 'Backspace', 'Backspace', 'Backspace', '4', '7', '3']) await page.keyboard.press(key);
    release();
    await app.WaitReady();
    await page.waitForFunction((kForm1) => document.querySelector(`${kForm1} [data-name="Label1"]`).textContent === '47nF', kForm1, { timeout: kPatience }).catch(() => {});
    const state = await app.State();
    const faults = [];
    if (state.Entry !== '473' || state.Caption !== '47nF')
      faults.push(`typed 473 before the module came: entry ${JSON.stringify(state.Entry)}, result ${JSON.stringify(state.Caption)}, expected "473" and "47nF"`);
    for (const e of app.errors) faults.push(e);
    return faults;
  } finally {
    release();
    await context.close();
  }
}

// Each screen fetches its own picture and only that one, once; the service worker, which keeps
// both for offline use, is kept out.
const kPictures = [
  { Name: 'desktop 1x', Options: { viewport: { width: 800, height: 600 } }, Picture: '/capacitor.gif' },
  { Name: 'desktop 2x', Options: { viewport: { width: 800, height: 600 }, deviceScaleFactor: 2 }, Picture: '/capacitor@2x.png' },
  { Name: 'phone 2x', Options: kPhone, Picture: '/capacitor@2x.png' },
];

async function PictureForScreen({ browser, server }) {
  const faults = [];
  for (const c of kPictures) {
    const context = await browser.newContext({ locale: 'cs-CZ', ...c.Options, serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const pictures = [];
      page.on('request', (r) => {
        const path = new URL(r.url()).pathname;
        if (/^\/capacitor/.test(path)) pictures.push(path);
      });
      const app = new AppPage(context, page);
      await page.goto(`${server.Origin}/`);
      await app.WaitReady();
      const shown = await page.$eval(`${kForm1} [data-name="Image1"]`, (img) => new URL(img.currentSrc).pathname);
      if (JSON.stringify(pictures) !== JSON.stringify([c.Picture]))
        faults.push(`${c.Name}: the page fetched ${JSON.stringify(pictures)}, expected ${c.Picture} once`);
      if (shown !== c.Picture) faults.push(`${c.Name}: the drawing shows ${shown}, expected ${c.Picture}`);
    } finally {
      await context.close();
    }
  }
  return faults;
}

export const kFirstFrameChecks = [
  { Part: 'first-frame', Name: 'first frame: the page as sent holds the window with 104 (read-only) and "100 nF", its picture preloaded as drawn, and a live region for the starting sign', Run: SentPage },
  { Part: 'first-frame', Name: 'first frame: before the module runs it is what the app makes, and the app takes it over (one of each, focus and caret)', Run: SameFrame },
  { Part: 'first-frame', Name: 'first frame: a code typed before the module came reaches the result', Run: TypedEarly },
  { Part: 'first-frame', Name: 'first frame: each screen fetches the picture its density needs, once', Run: PictureForScreen },
];
