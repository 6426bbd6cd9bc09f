// Starts the system's Chromium through playwright-core: no browser of Playwright's own, a quiet
// headless profile that reaches no network but the local server.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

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

// The two browser languages the tests run in, with the decimal separator each gives.
export const kLocales = [
  { Locale: 'en-US', Separator: '.' },
  { Locale: 'cs-CZ', Separator: ',' },
];
