// What a screen reader is given to say, and when, as the page hands it over: the news of the
// main window's live region as each key is typed, the entry's description, the roles of the
// message box and the About window, and where the focus goes as they open. The real Orca hears
// the same in tests/orca; this is the part that needs no speech.
import { AppPage, kForm1, kForm2, kMessageBox, kPatience } from './app-page.mjs';

// Recorded before the page's own scripts run: each change of a live region's text and of the
// entry's description (with whether the entry had the focus then), and each focus.
const kRecorderInit = () => {
  const log = [];
  Object.defineProperty(window, '__tesavorSpeech', { value: log });
  const entry = () => document.querySelector('[data-name="Text2"]');
  const described = () => {
    const id = entry()?.getAttribute('aria-describedby');
    return id ? document.getElementById(id) : null;
  };
  const Name = (e) =>
    e === document.body ? 'body' : e.dataset?.name ?? e.dataset?.part ?? (e.dataset?.window ? `window ${e.dataset.window}` : e.className || e.tagName);
  new MutationObserver((records) => {
    const regions = new Set();
    let description = false;
    for (const r of records) {
      const at = r.target.nodeType === Node.ELEMENT_NODE ? r.target : r.target.parentElement;
      const region = at?.closest('[aria-live]');
      if (region) regions.add(region);
      const d = described();
      if (d && (at === d || d.contains(at))) description = true;
    }
    const t = performance.now();
    for (const region of regions) log.push({ Kind: 'news', Text: region.textContent, T: t });
    if (description)
      log.push({ Kind: 'description', Text: described().textContent, EntryFocused: document.activeElement === entry(), T: t });
  }).observe(document, { subtree: true, childList: true, characterData: true });
  // The focus as the next frame shows it: the browser hands screen readers the focus a task
  // ends with, not each element it passed on the way (a dialog that opens focuses its first
  // element before the window is focused).
  // Each is timed as it took the focus, not as the frame came.
  let frame = 0;
  const since = new Map();
  const shown = () => {
    frame = 0;
    const e = document.activeElement;
    if (e && log.filter((x) => x.Kind === 'focus').at(-1)?.Element !== e)
      log.push({ Kind: 'focus', Text: Name(e), Element: e, T: since.get(e) ?? performance.now() });
    since.clear();
  };
  document.addEventListener('focusin', (event) => {
    since.set(event.target, performance.now());
    frame ||= requestAnimationFrame(shown);
  }, true);
};

const kError = '---, Zadána chybná, nebo žádná hodnota';
// From 104, a key at a time: what the live region says after each (the same error three times
// over: each must reach the screen reader as news of its own).
const kTyping = [
  ['Backspace', '10pF'],
  ['Backspace', kError],
  ['Backspace', kError],
  ['4', kError],
  ['7', '47pF'],
  ['3', '47nF'],
  ['Backspace', '47pF'],
];
// A no-break space or a space at the end is not said.
const Said = (text) => text.replace(/[\s\u00A0]+$/, '');
// The hand-over from a window that is read through to its first control is awaited by the
// screen reader; under this it overtakes the window's own focus in the reader's queue.
const kLeastHandOffMs = 200;

async function Log(app, from = 0) {
  return app.page.evaluate((n) => window.__tesavorSpeech.slice(n).map(({ Element, ...e }) => e), from);
}

// Waits until the log holds an entry past `from` of the kind `wanted.Kind`, with the text
// `wanted.Text` (any text but none when not given); gives the log past `from`.
async function AwaitLog(app, from, wanted, what) {
  try {
    await app.page.waitForFunction(
      ({ from, wanted }) => window.__tesavorSpeech.slice(from).some((e) =>
        e.Kind === wanted.Kind && (wanted.Text === undefined ? e.Text !== '' : e.Text === wanted.Text)),
      { from, wanted },
      { timeout: kPatience },
    );
  } catch {
    throw new Error(`${what} never came: ${JSON.stringify(await Log(app, from))}`);
  }
  await app.Settle();
  return Log(app, from);
}

// The accessibility tree's nodes as the browser gives them to screen readers.
async function AxNodes(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored).map((n) => ({
    Role: n.role?.value ?? '',
    Name: n.name?.value ?? '',
    Description: n.description?.value ?? '',
    Focused: (n.properties ?? []).some((p) => p.name === 'focused' && p.value.value),
  }));
}

// The focus as a window or box that is read through opens: first on the window itself, then,
// no sooner than a screen reader takes it in, on its first control.
function HandOffFaults(focuses, windowName, firstControl, what) {
  const faults = [];
  const first = focuses[0];
  if (!first || first.Text !== windowName)
    return [`${what}: the first focus went to ${first ? first.Text : 'nothing'}, expected the ${windowName} itself, so that it is read through`];
  const handed = focuses.find((f) => f.Text === firstControl);
  if (!handed) faults.push(`${what}: the focus never reached ${firstControl}: ${focuses.map((f) => f.Text).join(', ')}`);
  else if (handed.T - first.T < kLeastHandOffMs)
    faults.push(`${what}: ${firstControl} took the focus ${(handed.T - first.T).toFixed(0)} ms after the window, under ${kLeastHandOffMs} ms`);
  return faults;
}

function RoleFaults(nodes, what) {
  const alerts = nodes.filter((n) => n.Role === 'alertdialog');
  return alerts.map((n) => `${what}: "${n.Name}" is an alert dialog, which Chromium adds twice and Orca reads through on each add; expected a dialog`);
}

async function Announcements({ browser, server, siteUrl }) {
  const faults = [];
  const context = await browser.newContext({ locale: 'cs-CZ', viewport: { width: 480, height: 400 } });
  await context.addInitScript(kRecorderInit);
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`, { siteUrl });
    const cdp = await context.newCDPSession(app.page);
    await cdp.send('Accessibility.enable');

    // Typing: one news a key, the step's result, never the same text as the region held
    // before (a screen reader drops an inserted text equal to the last as a repeat of it),
    // and the description left alone while the entry has the focus.
    let at = (await Log(app)).length;
    let before = (await app.page.$eval(`${kForm1} [aria-live]`, (e) => e.textContent));
    for (const [key, expected] of kTyping) {
      await app.page.keyboard.press(key);
      const step = await AwaitLog(app, at, { Kind: 'news' }, `the news after ${key}`);
      at += step.length;
      const news = step.filter((e) => e.Kind === 'news' && e.Text !== '');
      const what = `${key} (expected "${expected}")`;
      if (news.length !== 1) faults.push(`${what}: the live region changed ${news.length} times: ${JSON.stringify(news.map((e) => e.Text))}`);
      if (Said(news[0].Text) !== expected) faults.push(`${what}: the live region says ${JSON.stringify(news[0].Text)}`);
      if (news[0].Text === before) faults.push(`${what}: the live region's text ${JSON.stringify(before)} is the same as before, so it is dropped as a repeat`);
      before = news[0].Text;
      for (const d of step.filter((e) => e.Kind === 'description' && e.EntryFocused))
        faults.push(`${what}: the entry's description became ${JSON.stringify(d.Text)} while the entry had the focus, so it is said twice`);
    }

    // Enter: the value's box, a dialog, read through before OK takes the focus; the entry's
    // description, now that the entry has lost the focus, is the last result.
    await app.page.keyboard.press('Enter');
    let step = await AwaitLog(app, at, { Kind: 'focus', Text: 'ok' }, 'the focus on the box\'s OK');
    faults.push(...HandOffFaults(step.filter((e) => e.Kind === 'focus'), 'message-box', 'ok', 'the value\'s box'));
    faults.push(...RoleFaults(await AxNodes(cdp), 'the value\'s box'));
    at += step.length;
    await app.page.keyboard.press('Enter');
    await app.page.waitForSelector(`${kMessageBox}[open]`, { state: 'detached', timeout: kPatience });
    await app.Settle();
    const entry = (await AxNodes(cdp)).find((n) => n.Role === 'textbox');
    if (!entry?.Focused) faults.push('the box closed and the entry has not the focus back');
    else if (Said(entry.Description) !== '47pF')
      faults.push(`back in the entry, its description is ${JSON.stringify(entry.Description)}, expected the last result "47pF"`);

    // A key that comes before the hand-over hands the focus on at once and acts on OK: Enter
    // and Enter again close the box as fast as they are typed.
    await app.page.keyboard.press('Enter');
    await app.page.keyboard.press('Enter');
    const closed = await app.page
      .waitForFunction(
        // the focus back in the entry as the page shows it, so that it is no news of the next step
        (box) => !document.querySelector(box) && window.__tesavorSpeech.filter((e) => e.Kind === 'focus').at(-1)?.Text === 'Text2',
        `${kMessageBox}[open]`, { timeout: kPatience })
      .then(() => true, () => false);
    if (!closed) return [...faults, 'Enter pressed at once in the value\'s box did not close it and give the entry back the focus'];

    // F1: the About window, a dialog, read through before its first control takes the focus.
    at = (await Log(app)).length;
    await app.page.keyboard.press('F1');
    step = await AwaitLog(app, at, { Kind: 'focus', Text: 'Label4' }, 'the focus on the About window\'s link');
    faults.push(...HandOffFaults(step.filter((e) => e.Kind === 'focus'), 'window Form2', 'Label4', 'the About window'));
    faults.push(...RoleFaults(await AxNodes(cdp), 'the About window'));
    if (!(await app.page.$(`${kForm2}[open]`))) faults.push('F1 opened no About window');
    for (const e of app.errors) faults.push(e);
  } finally {
    await context.close();
  }
  return faults;
}

export const kAnnouncementChecks = [
  { Part: 'speech', Name: 'a screen reader is given each result once as it is typed, a repeated error as news, dialogs (not alerts) read through before their controls', Run: Announcements },
];
