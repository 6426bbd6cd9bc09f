// The keyboard and zoom checks: at 400 % zoom every window and box can be scrolled to and
// used, the focus shows as a ring that stands out from what lies behind it, and Tab goes
// round inside the About window and the message box.
import { AppPage, kForm2, kMessageBox } from './app-page.mjs';

// A 1280 x 720 screen at 400 % zoom: 320 x 180 CSS pixels, four device pixels to each.
export const kZoom400 = { viewport: { width: 320, height: 180 }, deviceScaleFactor: 4 };

async function Opened(browser, server, siteUrl, contextOptions) {
  const context = await browser.newContext({ locale: 'cs-CZ', ...contextOptions });
  const app = await AppPage.Open(context, `${server.Origin}/`, { siteUrl });
  return { context, app };
}

// The element scrolled into view as a user would scroll to it, then clicked where a pointer
// really hits it; a fault when it cannot be reached.
async function ScrollAndClick(app, selector, what) {
  const handle = await app.page.$(selector);
  if (!handle) return `${what}: there is none`;
  await handle.evaluate((el) => el.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
  await handle.dispose();
  await app.Settle();
  const point = await app.HitPoint(selector);
  if (!point) return `${what}: cannot be scrolled into view and clicked`;
  await app.page.mouse.click(point.x, point.y);
  await app.Settle();
  return null;
}

// The open dialog (window or box) lies inside the viewport, so what it holds can be scrolled to.
async function InsideViewport(app, selector, what) {
  const r = await app.page.$eval(selector, (d) => {
    const b = d.getBoundingClientRect();
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: innerWidth, height: innerHeight };
  });
  const inside = r.left >= 0 && r.top >= 0 && r.right <= r.width + 0.5 && r.bottom <= r.height + 0.5;
  return inside ? [] : [`${what} spans ${r.left.toFixed(0)},${r.top.toFixed(0)}..${r.right.toFixed(0)},${r.bottom.toFixed(0)}, outside the ${r.width}x${r.height} viewport`];
}

async function Zoom400({ browser, server, siteUrl }) {
  const faults = [];
  const { context, app } = await Opened(browser, server, siteUrl, kZoom400);
  const box = `${kMessageBox}[open]`;
  const about = `${kForm2}[open]`;
  const step = async (fault) => fault && faults.push(`400 %: ${fault}`);
  try {
    await app.page.keyboard.press('Enter');
    await app.Settle();
    if ((await app.State()).Boxes.length !== 1) return ['400 %: Enter opened no value report'];
    faults.push(...(await InsideViewport(app, box, '400 %: the value report')));
    await step(await ScrollAndClick(app, `${box} [data-part="ok"]`, 'the value report\'s OK'));
    if ((await app.State()).Boxes.length) faults.push('400 %: the value report did not close');

    await app.page.keyboard.press('F1');
    await app.Settle();
    if ((await app.State()).About !== 1) return [...faults, '400 %: F1 opened no About window'];
    faults.push(...(await InsideViewport(app, about, '400 %: the About window')));
    await step(await ScrollAndClick(app, `${about} [data-name="Label5"]`, 'the About window\'s last line'));
    await step(await ScrollAndClick(app, `${about} [data-name="Label4"]`, 'the link'));
    const opened = await app.Opened();
    if (opened.length !== 1 || opened[0][0] !== siteUrl) faults.push(`400 %: the link opened ${JSON.stringify(opened)}, not ${siteUrl} once`);
    await app.CloseTabs();
    await step(await ScrollAndClick(app, `${about} [data-name="Image1"]`, 'the icon'));
    if ((await app.State()).Boxes.length !== 1) faults.push('400 %: the icon opened no message box');
    else {
      faults.push(...(await InsideViewport(app, box, '400 %: the text on ceramic capacitors')));
      await step(await ScrollAndClick(app, `${box} [data-part="ok"]`, 'its OK'));
      if ((await app.State()).Boxes.length) faults.push('400 %: the text on ceramic capacitors did not close');
    }
    for (const e of app.errors) faults.push(`400 %: ${e}`);
  } finally {
    await context.close();
  }
  return faults;
}

// The focused control's ring: its outline and shadow, the outline's drawn width and colour.
function Ring() {
  const el = document.activeElement;
  const s = getComputedStyle(el);
  const rgb = (s.outlineColor.match(/\d+(\.\d+)?/g) || []).slice(0, 3).map(Number);
  return {
    Name: el.dataset.name ?? el.dataset.part ?? el.tagName,
    Look: `${s.outlineStyle} ${s.outlineWidth} ${s.outlineColor} / ${s.boxShadow}`,
    // As drawn: a zoomed window's styles are given before its zoom.
    Width: s.outlineStyle === 'none' ? 0 : parseFloat(s.outlineWidth) * (el.currentCSSZoom ?? 1),
    Color: rgb,
  };
}

function Contrast(a, b) {
  const l = (rgb) =>
    [0.2126, 0.7152, 0.0722].reduce((sum, k, i) => {
      const v = rgb[i] / 255;
      return sum + k * (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    }, 0);
  const [x, y] = [l(a), l(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

// Each control the keyboard reaches, with what its ring is seen against: the entry lies on the
// drawing's olive disc, the others on the window's grey.
const kOlive = [128, 128, 0];
const kWindowGrey = [240, 240, 240];
const kFocusStops = [
  { Name: 'the entry', Keys: [], Behind: kOlive },
  { Name: 'the link', Keys: ['F1'], Behind: kWindowGrey },
  { Name: 'the icon', Keys: ['Tab'], Behind: kWindowGrey },
  { Name: 'OK of the message box', Keys: ['Enter'], Behind: kWindowGrey },
];

async function FocusRing({ browser, server, siteUrl }) {
  const faults = [];
  const { context, app } = await Opened(browser, server, siteUrl, { viewport: { width: 480, height: 400 } });
  try {
    for (const stop of kFocusStops) {
      for (const key of stop.Keys) await app.page.keyboard.press(key);
      await app.Settle();
      const focused = await app.page.evaluate(Ring);
      // The same control without the focus: the focus goes to the page for a moment.
      const unfocused = await app.page.evaluate(() => {
        const el = document.activeElement;
        el.blur();
        const s = getComputedStyle(el);
        const look = `${s.outlineStyle} ${s.outlineWidth} ${s.outlineColor} / ${s.boxShadow}`;
        el.focus();
        return look;
      });
      await app.Settle();
      if (focused.Look === unfocused) faults.push(`${stop.Name} (${focused.Name}) looks the same with and without the focus: ${focused.Look}`);
      if (focused.Width < 1.95) faults.push(`${stop.Name} (${focused.Name}) has no focus ring of 2 px or more: ${focused.Look}`);
      else {
        const ratio = Contrast(focused.Color, stop.Behind);
        if (ratio < 3) faults.push(`${stop.Name}'s focus ring ${JSON.stringify(focused.Color)} has a contrast of ${ratio.toFixed(2)}:1 against ${JSON.stringify(stop.Behind)}, below 3:1`);
      }
    }
    for (const e of app.errors) faults.push(e);
  } finally {
    await context.close();
  }
  return faults;
}

// Where the focus is: the control's name and the window or box it lies in.
function FocusIsIn() {
  const el = document.activeElement;
  const win = el.closest('dialog');
  const where = win ? (win.dataset.window ?? 'message box') : 'page';
  return `${where}.${el.dataset.name ?? el.dataset.part ?? el.tagName}`;
}

// (what opens, the keys that open it, the keys then pressed, where the focus is after each)
const kTabRounds = [
  { Name: 'About window', Open: ['F1'], Keys: ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab'],
    Focus: ['Form2.Image1', 'Form2.Label4', 'Form2.Image1', 'Form2.Label4', 'Form2.Image1', 'Form2.Label4'] },
  { Name: 'message box over the About window', Open: ['Tab', 'Enter'], Keys: ['Tab', 'Tab', 'Shift+Tab'],
    Focus: ['message box.ok', 'message box.ok', 'message box.ok'] },
];

async function TabRounds({ browser, server, siteUrl }) {
  const faults = [];
  const { context, app } = await Opened(browser, server, siteUrl, { viewport: { width: 480, height: 400 } });
  try {
    for (const round of kTabRounds) {
      for (const key of round.Open) await app.page.keyboard.press(key);
      await app.Settle();
      const seen = [];
      for (const key of round.Keys) {
        await app.page.keyboard.press(key);
        await app.Settle();
        seen.push(await app.page.evaluate(FocusIsIn));
      }
      if (JSON.stringify(seen) !== JSON.stringify(round.Focus))
        faults.push(`${round.Name}: ${round.Keys.join(', ')} took the focus to ${seen.join(', ')}, expected ${round.Focus.join(', ')}`);
    }
    for (const e of app.errors) faults.push(e);
  } finally {
    await context.close();
  }
  return faults;
}

export const kKeyboardChecks = [
  { Part: 'zoom', Name: 'at 400 % zoom (320x180) every window and box scrolls to its controls, which work', Run: Zoom400 },
  { Part: 'focus', Name: 'the focused control shows a ring of 3:1 or more against what lies behind it', Run: FocusRing },
  { Part: 'tab', Name: 'Tab and Shift+Tab go round inside the About window and the message box', Run: TabRounds },
];
