// The checks beside the user-step table: the page starts without a network once loaded, the
// accessibility audit finds nothing in any of its states, and at phone size the window fits,
// the code stays on the drawing's disc and taps work.
import { createRequire } from 'node:module';
import { AppPage, ControlSelector, kForm1, kForm2, kMessageBox, kPatience } from './app-page.mjs';

const require = createRequire(import.meta.url);

// The disc of the drawing's front view, in the picture's own pixels (resources/capacitor.svg).
export const kDrawing = { Width: 224, Height: 229, Disc: { X: 80, Y: 70, R: 45 } };

export const kPhone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

async function OpenedBy(browser, server, contextOptions = {}) {
  const context = await browser.newContext({ locale: 'cs-CZ', ...contextOptions });
  const app = await AppPage.Open(context, `${server.Origin}/`);
  return { context, app };
}

// Types digits into the entry and gives the caption it then shows.
async function CaptionAfterTyping(app, keys) {
  for (const key of keys) await app.page.keyboard.press(key);
  await app.Settle();
  return (await app.State()).Caption;
}

// Loaded once with the server up; then the server refuses every request and the browser is
// offline, and a reload must still bring the page up from the service worker and decode.
async function Offline({ browser, server }) {
  const faults = [];
  const { context, app } = await OpenedBy(browser, server);
  try {
    const controlled = await app.page.evaluate(async (patience) => {
      if (!('serviceWorker' in navigator)) return 'the browser offers no service worker';
      const registration = await Promise.race([
        navigator.serviceWorker.ready,
        new Promise((r) => setTimeout(() => r(null), patience)),
      ]);
      if (!registration) return `no service worker became ready within ${patience / 1000} s`;
      // The worker serves the page from its next load on; the reload below is that load.
      return registration.active ? { Script: new URL(registration.active.scriptURL).pathname } : 'the service worker is not active';
    }, kPatience);
    if (typeof controlled === 'string') return [controlled];
    const fetchedOnline = [...server.Sent.keys()].sort();
    server.SetDown(true);
    server.ResetCounts();
    await context.setOffline(true);
    const fromNetwork = [];
    const failedRequests = [];
    app.page.on('requestfailed', (r) => failedRequests.push(new URL(r.url()).pathname));
    app.page.on('response', (r) => !r.fromServiceWorker() && r.url().startsWith(server.Origin) && fromNetwork.push(r.url()));
    await app.page.reload();
    await app.WaitReady().catch((e) => faults.push(`offline reload: the page did not come up (${e.message.split('\n')[0]})`));
    if (!faults.length) {
      const caption = await CaptionAfterTyping(app, ['End', 'Backspace', 'Backspace', 'Backspace', '4', '7', '3']);
      if (caption !== '47nF') faults.push(`offline: typing 473 shows ${JSON.stringify(caption)}, expected "47nF"`);
      for (const url of fromNetwork) faults.push(`offline: ${url} came from the network, not the service worker`);
    }
    // The browser itself asks for the worker's script to look for an update; anything else the
    // page asked the server for was missing from the cache.
    for (const path of new Set(failedRequests)) faults.push(`offline: ${path} could not be loaded`);
    const missed = [...server.RefusedPaths()].filter((p) => p !== controlled.Script);
    if (missed.length) faults.push(`offline: the page asked the gone server for ${missed.join(', ')}; its first load fetched ${fetchedOnline.join(', ')}`);
  } finally {
    server.SetDown(false);
    await context.close();
  }
  return faults;
}

// axe-core in the page, all its default rules; each violation with the nodes it names.
async function Audit(page, state) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const result = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')) }));
  });
  return result.map((v) => `${state}: ${v.id} (${v.impact}) ${v.help}: ${v.nodes.join('; ')}`);
}

async function Accessibility({ browser, server }) {
  const faults = [];
  const { context, app } = await OpenedBy(browser, server, { viewport: { width: 480, height: 400 } });
  // Each state is reached by a user's click; one that cannot be reached is a fault of its own.
  const stage = async (name, reach, isThere) => {
    try {
      if (reach) await reach();
      if (!(await isThere())) return faults.push(`${name} could not be brought up`);
      faults.push(...(await Audit(app.page, name)));
    } catch (error) {
      faults.push(`${name}: ${String(error.message ?? error).split('\n')[0]}`);
    }
  };
  const boxes = async () => (await app.State()).Boxes.length === 1;
  try {
    await stage('main page', null, async () => true);
    await stage('value report open', () => app.Click('Label1'), boxes);
    await app.PressOk();
    await stage('About window open', () => app.Click('Image1'), async () => (await app.State()).About === 1);
    await stage('About window and its message box open', () => app.Click('Form2.Image1'), boxes);
  } finally {
    await context.close();
  }
  return faults;
}

// Where the entry lies on the drawing, in the picture's own pixels, and whether all of it is on
// the disc; how the window sits in the viewport.
export async function Geometry(page) {
  return page.evaluate(
    ({ kForm1, kDrawing }) => {
      const box = (el) => el && el.getBoundingClientRect();
      const form = box(document.querySelector(kForm1));
      const picture = document.querySelector(`${kForm1} [data-name="Image1"]`);
      const image = box(picture);
      const entryEl = document.querySelector(`${kForm1} [data-name="Text2"]`);
      const entry = box(entryEl);
      if (!form || !image || !entry) return null;
      const sx = kDrawing.Width / image.width;
      const sy = kDrawing.Height / image.height;
      const corners = [
        [entry.left, entry.top],
        [entry.right, entry.top],
        [entry.left, entry.bottom],
        [entry.right, entry.bottom],
      ].map(([x, y]) => [(x - image.left) * sx, (y - image.top) * sy]);
      const { X, Y, R } = kDrawing.Disc;
      const worst = Math.max(...corners.map(([x, y]) => Math.hypot(x - X, y - Y)));
      const img = picture.querySelector('img') ?? (picture instanceof HTMLImageElement ? picture : null);
      return {
        Form: { left: form.left, right: form.right, width: form.width, height: form.height },
        Viewport: { width: document.documentElement.clientWidth, scrollWidth: document.documentElement.scrollWidth },
        EntryCorners: corners.map(([x, y]) => [Math.round(x), Math.round(y)]),
        EntryFarthest: worst,
        DiscRadius: R,
        TextClipped: entryEl.scrollWidth > entryEl.clientWidth + 1,
        PictureScale: image.width / kDrawing.Width,
        PictureFile: img ? img.currentSrc : null,
        DevicePixelRatio: devicePixelRatio,
      };
    },
    { kForm1, kDrawing },
  ).then(async (g) => g && { ...g, PicturePixels: await PicturePixels(page, g.PictureFile) });
}

// How many pixels wide the file a picture shows is (naturalWidth gives CSS pixels, for a file
// chosen from a srcset by its width).
async function PicturePixels(page, url) {
  if (!url) return null;
  return page.evaluate(async (u) => (await createImageBitmap(await (await fetch(u)).blob())).width, url);
}

function GeometryFaults(g, where) {
  if (!g) return [`${where}: the window, its drawing or its entry is missing`];
  const faults = [];
  if (g.Form.left < 0 || g.Form.right > g.Viewport.width + 0.5)
    faults.push(`${where}: the window spans x ${g.Form.left.toFixed(1)}..${g.Form.right.toFixed(1)}, wider than the ${g.Viewport.width} px viewport`);
  if (g.Viewport.scrollWidth > g.Viewport.width) faults.push(`${where}: the page scrolls sideways (${g.Viewport.scrollWidth} px wide)`);
  if (g.EntryFarthest > g.DiscRadius)
    faults.push(`${where}: the entry leaves the disc: its corners lie at ${JSON.stringify(g.EntryCorners)} on the drawing, up to ${g.EntryFarthest.toFixed(1)} px from the disc's centre, radius ${g.DiscRadius}`);
  if (g.TextClipped) faults.push(`${where}: the code does not fit in the entry`);
  return faults;
}

// The open message box lies wholly inside the viewport, OK included.
async function BoxFits(app, where) {
  const r = await app.page.$eval(`${kMessageBox}[open]`, (d) => {
    const b = d.getBoundingClientRect();
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: innerWidth, height: innerHeight };
  });
  const inside = r.left >= 0 && r.top >= 0 && r.right <= r.width + 0.5 && r.bottom <= r.height + 0.5;
  return inside ? [] : [`${where}: the message box spans ${r.left.toFixed(0)},${r.top.toFixed(0)}..${r.right.toFixed(0)},${r.bottom.toFixed(0)}, outside the ${r.width}x${r.height} viewport`];
}

async function DesktopLayout({ browser, server }) {
  const { context, app } = await OpenedBy(browser, server, { viewport: { width: 800, height: 600 } });
  try {
    const g = await Geometry(app.page);
    const faults = GeometryFaults(g, 'desktop');
    if (g && Math.abs(g.Form.width - 241) > 0.5) faults.push(`desktop: the window is ${g.Form.width} px wide, expected 241`);
    return faults;
  } finally {
    await context.close();
  }
}

async function Phone({ browser, server }) {
  const faults = [];
  const { context, app } = await OpenedBy(browser, server, kPhone);
  try {
    const g = await Geometry(app.page);
    faults.push(...GeometryFaults(g, 'phone'));
    if (g && g.Form.width < 0.8 * g.Viewport.width)
      faults.push(`phone: the window is ${g.Form.width.toFixed(1)} px wide, not scaled up to the ${g.Viewport.width} px width`);
    if (g && g.PicturePixels !== null && g.PicturePixels < 2 * kDrawing.Width)
      faults.push(`phone: the drawing is shown from a ${g.PicturePixels} px wide picture at device pixel ratio ${g.DevicePixelRatio}, not the 2x one`);
    await app.Tap('Label1');
    let state = await app.State();
    if (state.Boxes.length !== 1) faults.push('phone: a tap on the result label opened no message box');
    else {
      faults.push(...(await BoxFits(app, 'phone, value report')));
      const ok = await app.HitPoint(`${kMessageBox}[open] button[data-part="ok"]`);
      if (!ok) faults.push('phone: the message box has no OK button to tap');
      else await app.page.touchscreen.tap(ok.x, ok.y);
      await app.Settle();
      if ((await app.State()).Boxes.length) faults.push('phone: a tap on OK did not close the message box');
    }
    await app.Tap('Image1');
    state = await app.State();
    if (state.About !== 1) faults.push('phone: a tap on the drawing did not open the About window');
    else {
      const about = await app.page.$eval(kForm2 + '[open]', (d) => {
        const r = d.getBoundingClientRect();
        return { left: r.left, right: r.right };
      });
      if (about.left < 0 || about.right > g.Viewport.width + 0.5)
        faults.push(`phone: the About window spans x ${about.left.toFixed(1)}..${about.right.toFixed(1)}, wider than the viewport`);
      await app.Tap('Form2.Image1');
      if ((await app.State()).Boxes.length !== 1) faults.push('phone: a tap on the About icon opened no message box');
      else faults.push(...(await BoxFits(app, 'phone, text on ceramic capacitors')));
    }
    for (const e of app.errors) faults.push(`phone: ${e}`);
  } finally {
    await context.close();
  }
  return faults;
}

// Text that reaches the entry without key presses. What an input method or a phone keyboard
// commits (through the browser's input-method interface) is typed, one character at a time
// through KeyPress, so only the ten digits get in; text dragged from elsewhere and dropped on
// the entry goes through Change as a paste does. Each case starts from the start state.
const kOtherInput = [
  { Name: 'composition of a digit', Clear: 1, Compose: '7', Entry: '107', Caption: '100µF' },
  { Name: 'composition of two digits', Clear: 3, Compose: '47', Entry: '47', Caption: '47pF' },
  { Name: 'composition of letters', Clear: 1, Compose: 'abc', Entry: '10', Caption: '10pF' },
  { Name: 'composition of Arabic-Indic digits', Clear: 3, Compose: '\u0664\u0667\u0663', Entry: '', Caption: '---' },
  { Name: 'composition of a letter and a digit', Clear: 1, Compose: 'a7', Entry: '107', Caption: '100µF' },
  { Name: 'inserted letters', Clear: 1, Insert: 'abc', Entry: '10', Caption: '10pF' },
  { Name: 'inserted digits', Clear: 3, Insert: '47', Entry: '47', Caption: '47pF' },
  { Name: 'drop of a code', Clear: 3, Drop: '473', Entry: '473', Caption: '47nF' },
  { Name: 'drop of a text that is no code', Clear: 3, Drop: '10x', Entry: '10x', Caption: '---' },
];

async function OtherInput({ browser, server }) {
  const faults = [];
  for (const c of kOtherInput) {
    const { context, app } = await OpenedBy(browser, server, c.Drop ? { viewport: { width: 480, height: 400 } } : kPhone);
    try {
      await app.page.keyboard.press('End');
      for (let i = 0; i < c.Clear; ++i) await app.page.keyboard.press('Backspace');
      if (c.Compose) {
        const ime = await context.newCDPSession(app.page);
        await ime.send('Input.imeSetComposition', { text: c.Compose, selectionStart: c.Compose.length, selectionEnd: c.Compose.length });
        await app.Settle();
        await ime.send('Input.insertText', { text: c.Compose });
      } else if (c.Insert) {
        await app.page.keyboard.insertText(c.Insert);
      } else {
        // The text to drag lies selected in a spot of its own beside the window.
        const from = await app.page.evaluate((text) => {
          const source = document.createElement('span');
          source.textContent = text;
          source.style.cssText = 'position:fixed;right:8px;top:8px;font:20px sans-serif;background:#fff';
          document.body.append(source);
          const range = document.createRange();
          range.selectNodeContents(source);
          getSelection().removeAllRanges();
          getSelection().addRange(range);
          const r = source.getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }, c.Drop);
        const to = await app.HitPoint(`${kForm1} [data-name="Text2"]`);
        await app.page.mouse.move(from.x, from.y);
        await app.page.mouse.down();
        await app.page.mouse.move(from.x - 10, from.y + 10, { steps: 3 });
        await app.page.mouse.move(to.x, to.y, { steps: 8 });
        await app.page.mouse.up();
      }
      await app.Settle();
      const state = await app.State();
      if (state.Entry !== c.Entry || state.Caption !== c.Caption)
        faults.push(`${c.Name}: entry ${JSON.stringify(state.Entry)} and caption ${JSON.stringify(state.Caption)}, expected ${JSON.stringify(c.Entry)} and ${JSON.stringify(c.Caption)}`);
      for (const e of app.errors) faults.push(`${c.Name}: ${e}`);
    } finally {
      await context.close();
    }
  }
  return faults;
}

export const kChecks = [
  { Part: 'input', Name: 'committed text is typed a character at a time, a drop goes in whole', Run: OtherInput },
  { Part: 'offline', Name: 'offline: a reload without network or server still decodes', Run: Offline },
  { Part: 'axe', Name: 'accessibility: axe-core finds nothing on the page, the About window or a message box', Run: Accessibility },
  { Part: 'phone', Name: 'desktop size: the window is 241 px, the entry on the disc', Run: DesktopLayout },
  { Part: 'phone', Name: 'phone size 360x740 with touch: window fits, entry on the disc, taps work', Run: Phone },
];

export { ControlSelector };
