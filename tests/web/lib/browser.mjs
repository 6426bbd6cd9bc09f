// Starts the browser engines the tests run in, each the system's own: Chromium through
// playwright-core, Firefox ESR through puppeteer-core (engine-firefox.mjs) and WebKitGTK through
// WebKitWebDriver (engine-webkit.mjs), each a quiet headless profile that reaches no network but
// the local server (the other two through a stand-in for the maker's site).
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import { StartMakerStandIn } from './engine-common.mjs';
import { LaunchFirefox } from './engine-firefox.mjs';
import { LaunchWebKit } from './engine-webkit.mjs';

// The browser to drive: $CHROMIUM if set, else `chromium` found on PATH.
export function ChromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir || '.', name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it); or set CHROMIUM=/path/to/chromium');
}

// Playwright adds --headless and --no-sandbox, and gives the browser a fresh temporary profile
// (--user-data-dir) that it removes on close.
export const kChromiumFlags = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
  '--disable-extensions',
];

export async function LaunchChromium() {
  return chromium.launch({ executablePath: ChromiumPath(), headless: true, args: kChromiumFlags });
}

// The engines, in the order their results are told.
export const kEngines = ['chromium', 'firefox', 'webkit'];

// A browser of `engine` with Playwright's browser calls (newContext, close) and version(); its
// close also ends the stand-in of the maker's site, which `MakerSite` gives (null in Chromium,
// where the tests answer the site by routing).
export async function LaunchEngine(engine) {
  if (engine === 'chromium') {
    const browser = await LaunchChromium();
    browser.Engine = 'chromium';
    browser.MakerSite = null;
    return browser;
  }
  const launch = { firefox: LaunchFirefox, webkit: LaunchWebKit }[engine];
  if (!launch) throw new Error(`unknown engine ${engine}; the engines are ${kEngines.join(', ')}`);
  const site = await StartMakerStandIn();
  const browser = await launch({ proxyPort: site.Port }).catch(async (e) => {
    await site.Close();
    throw e;
  });
  const close = browser.close.bind(browser);
  return Object.assign(browser, {
    MakerSite: site,
    close: async () => {
      await close();
      await site.Close();
    },
  });
}

// The two browser languages the tests run in, with the decimal separator each gives.
export const kLocales = [
  { Locale: 'en-US', Separator: '.' },
  { Locale: 'cs-CZ', Separator: ',' },
];
