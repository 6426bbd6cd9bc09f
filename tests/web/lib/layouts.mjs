// The entry's shortcuts on other keyboard layouts: Ctrl with a letter is the letter the layout
// gives the key, wherever the key lies, and the keys that paste, copy and cut without a letter
// work on every layout. Keys go in as the browser gets them from the system: the key's meaning,
// its place on the keyboard and its virtual key code (which decides the browser's own shortcut).
import { AppPage, kForm1 } from './app-page.mjs';

const kCtrl = 2;
const kShift = 8;

// A key as a layout gives it: [key, code, virtual key code].
const kKeys = {
  'Dvorak Ctrl+V': ['v', 'Period', 0x56],
  'Dvorak Ctrl+Z': ['z', 'Slash', 0x5A],
  'Dvorak Ctrl+C': ['c', 'KeyI', 0x43],
  'Dvorak Ctrl+X': ['x', 'KeyB', 0x58],
  'Dvorak Ctrl+Shift+V': ['V', 'Period', 0x56],
  'Russian Ctrl+V': ['м', 'KeyV', 0x56],
  'Shift+Insert': ['Insert', 'Insert', 0x2D],
  'Ctrl+Insert': ['Insert', 'Insert', 0x2D],
  'Shift+Delete': ['Delete', 'Delete', 0x2E],
};

// Each case starts from "10" typed into the entry, the caret at its end, the clipboard holding
// `Clipboard` ("7" unless given, so that a paste that should be refused shows); Select selects
// the whole text first. Expected: the entry, the result and the clipboard after the key.
const kCases = [
  { Key: 'Dvorak Ctrl+V', Entry: '10', Caption: '10pF', Clipboard: '7' },
  { Key: 'Russian Ctrl+V', Entry: '10', Caption: '10pF', Clipboard: '7' },
  { Key: 'Dvorak Ctrl+Z', Entry: '10', Caption: '10pF' },
  { Key: 'Dvorak Ctrl+Shift+V', Entry: '10', Caption: '10pF', Clipboard: '7' },
  { Key: 'Dvorak Ctrl+X', Select: true, Entry: '10', Caption: '10pF', Clipboard: '7' },
  { Key: 'Dvorak Ctrl+C', Select: true, Entry: '10', Caption: '10pF', Clipboard: '7' },
  { Key: 'Shift+Insert', Select: true, Given: '473', Entry: '473', Caption: '47nF', Clipboard: '473' },
  { Key: 'Ctrl+Insert', Select: true, Entry: '10', Caption: '10pF', Clipboard: '10' },
  { Key: 'Shift+Delete', Select: true, Entry: '', Caption: '---', Clipboard: '10' },
];

const Modifiers = (name) => (name.includes('Ctrl+') ? kCtrl : 0) | (name.includes('Shift+') ? kShift : 0);

async function Press(cdp, name) {
  const [key, code, keyCode] = kKeys[name];
  const event = { modifiers: Modifiers(name), key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

async function Shortcuts({ browser, server, siteUrl }) {
  const faults = [];
  const context = await browser.newContext({ locale: 'en-US', viewport: { width: 480, height: 400 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.Origin });
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`, { siteUrl });
    const cdp = await context.newCDPSession(app.page);
    const keyboard = app.page.keyboard;
    for (const c of kCases) {
      await app.page.focus(`${kForm1} [data-name="Text2"]`);
      await keyboard.press('End');
      await keyboard.press('Shift+Home');
      await keyboard.type('10');
      if (c.Select) await keyboard.press('Shift+Home');
      await app.SetClipboard(c.Given ?? '7');
      await app.Settle();
      await Press(cdp, c.Key);
      await app.Settle();
      const state = await app.State();
      const clipboard = await app.page.evaluate(() => navigator.clipboard.readText());
      const got = { Entry: state.Entry, Caption: state.Caption, Clipboard: clipboard };
      for (const what of ['Entry', 'Caption', 'Clipboard'])
        if (c[what] !== undefined && got[what] !== c[what])
          faults.push(`${c.Key}${c.Select ? ' on the selected text' : ''}: ${what.toLowerCase()} ${JSON.stringify(got[what])}, expected ${JSON.stringify(c[what])}`);
      if (state.Boxes.length) faults.push(`${c.Key}: a message box opened`);
    }
    for (const e of app.errors) faults.push(e);
  } finally {
    await context.close();
  }
  return faults;
}

export const kLayoutChecks = [
  { Part: 'layout', Name: 'Ctrl with a letter is the layout\'s letter (Dvorak, Russian), and Shift+Insert, Ctrl+Insert, Shift+Delete work', Run: Shortcuts },
];
