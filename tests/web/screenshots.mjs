#!/usr/bin/env node
// Pictures of the web app in Czech at desktop and phone size: the main page, the value report,
// the error report, the About window and its text on ceramic capacitors; and in Firefox and
// WebKit the main page and the value report at desktop size.
//   node screenshots.mjs OUT_DIR [--dist DIR]
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { LaunchChromium, LaunchEngine } from './lib/browser.mjs';
import { StartServer } from './lib/server.mjs';
import { AppPage } from './lib/app-page.mjs';
import { kPhone } from './lib/checks.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const out = resolve(args[0] ?? join(here, '../../build/screenshots/web'));
const distAt = args.indexOf('--dist');
const dist = distAt >= 0 ? resolve(args[distAt + 1]) : resolve(here, '../../dist/web');

const kSizes = [
  { Name: 'desktop', Options: { viewport: { width: 640, height: 480 }, deviceScaleFactor: 1 } },
  { Name: 'desktop-2x', Options: { viewport: { width: 640, height: 480 }, deviceScaleFactor: 2 } },
  { Name: 'phone', Options: kPhone, Touch: true },
];

mkdirSync(out, { recursive: true });
const server = await StartServer([dist]);
const browser = await LaunchChromium();
const saved = [];
try {
  for (const size of kSizes) {
    const context = await browser.newContext({ locale: 'cs-CZ', ...size.Options });
    const app = await AppPage.Open(context, `${server.Origin}/`);
    const shoot = async (name) => {
      await app.Settle();
      const file = join(out, `${size.Name}-${name}.png`);
      await app.page.screenshot({ path: file });
      saved.push(file);
    };
    const press = (control) => (size.Touch ? app.Tap(control) : app.Click(control));
    const ok = async () => {
      if (!(await app.PressOk())) throw new Error(`${size.Name}: the message box did not close`);
    };
    // Into the entry as a user would: a click (a tap) on it, then the keys.
    const typeInto = async (keys, wanted) => {
      const entry = await app.HitPoint('[data-window="Form1"] [data-name="Text2"]');
      if (size.Touch) await app.page.touchscreen.tap(entry.x, entry.y);
      else await app.page.mouse.click(entry.x, entry.y);
      for (const key of keys) await app.page.keyboard.press(key);
      await app.Settle();
      const typed = (await app.State()).Entry;
      if (typed !== wanted) throw new Error(`${size.Name}: typing left ${JSON.stringify(typed)} in the entry, not ${JSON.stringify(wanted)}`);
    };
    await shoot('main-window');
    await press('Label1');
    await shoot('value-report');
    await ok();
    await typeInto(['End', 'Backspace', 'Backspace', 'Backspace', '4', '7', '5'], '475');
    await shoot('main-window-475');
    await press('Label1');
    await shoot('value-report-475');
    await ok();
    await typeInto(['End', 'Backspace', 'Backspace'], '4');
    await shoot('main-window-error');
    await press('Label1');
    await shoot('error-report');
    await ok();
    await press('Image1');
    await shoot('about-window');
    await press('Form2.Image1');
    await shoot('ceramic-text');
    await ok();
    for (const e of app.errors) console.error(`${size.Name}: ${e}`);
    await context.close();
  }
  for (const engine of ['firefox', 'webkit']) {
    const other = await LaunchEngine(engine);
    try {
      const context = await other.newContext({ locale: 'cs-CZ', viewport: { width: 640, height: 480 } });
      const app = await AppPage.Open(context, `${server.Origin}/`);
      const shoot = async (name) => {
        await app.Settle();
        const file = join(out, `${engine}-${name}.png`);
        await app.page.screenshot({ path: file });
        saved.push(file);
      };
      await shoot('main-window');
      await app.Click('Label1');
      await shoot('value-report');
      if (!(await app.PressOk())) throw new Error(`${engine}: the message box did not close`);
      for (const e of app.errors) console.error(`${engine}: ${e}`);
      await context.close();
    } finally {
      await other.close();
    }
  }
} finally {
  await browser.close();
  await server.Close();
}
console.log(`web screenshots: ${saved.length} pictures in ${out}`);
