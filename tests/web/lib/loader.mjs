// The page's own loader starts the module: boot.js's request is the only one for it, and the
// page script takes the module through the loader boot.js hands it (Module.instantiateWasm),
// never through a download of its own that would pass by boot.js's checks, retry and notes.
import { AppPage } from './app-page.mjs';

const kModule = 'tesavor.wasm';

// Recorded before the page's own scripts: each fetch of the module with the script that made
// it, each start of a module from a download, and each use of the loader the page hands over.
const kLoaderProbe = (module) => {
  const seen = { Fetches: [], Streamed: 0, Loader: 0, Received: 0 };
  Object.defineProperty(window, '__loader', { value: seen });
  const CallerScript = () => {
    const files = (new Error().stack ?? '').match(/https?:\/\/[^\s)]+?\.js/g) ?? [];
    return files.length ? new URL(files[0]).pathname.split('/').pop() : 'unknown';
  };
  const fetch = window.fetch;
  window.fetch = function (input, init) {
    const url = new URL(input instanceof Request ? input.url : String(input), location.href);
    if (url.pathname.endsWith('/' + module)) seen.Fetches.push(CallerScript());
    return fetch.call(this, input, init);
  };
  for (const name of ['instantiateStreaming', 'compileStreaming']) {
    const real = WebAssembly[name];
    if (real) WebAssembly[name] = function (...args) {
      ++seen.Streamed;
      return real.apply(this, args);
    };
  }
  // The Module object the page sets: its loader is counted as it is called and as it delivers.
  let current;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => current,
    set: (value) => {
      current = value;
      const loader = value && value.instantiateWasm;
      if (typeof loader !== 'function' || loader.counted) return;
      value.instantiateWasm = function (imports, receive) {
        ++seen.Loader;
        return loader.call(this, imports, (...args) => {
          ++seen.Received;
          return receive(...args);
        });
      };
      value.instantiateWasm.counted = true;
    },
  });
};

async function PageLoader({ browser, server }) {
  const faults = [];
  const context = await browser.newContext({ locale: 'cs-CZ', serviceWorkers: 'block' });
  try {
    await context.addInitScript(kLoaderProbe, kModule);
    const page = await context.newPage();
    const downloads = [];
    page.on('request', (r) => new URL(r.url()).pathname === `/${kModule}` && downloads.push(r.url()));
    const app = new AppPage(context, page);
    await page.goto(`${server.Origin}/`);
    await app.WaitReady();
    await page.keyboard.press('End');
    for (const key of ['Backspace', 'Backspace', 'Backspace', '4', '7', '3']) await page.keyboard.press(key);
    await app.Settle();
    const caption = (await app.State()).Caption;
    if (caption !== '47nF') faults.push(`typing 473 shows ${JSON.stringify(caption)}, so the module did not run`);
    const seen = await page.evaluate(() => ({ ...window.__loader, Fetches: [...window.__loader.Fetches] }));
    if (JSON.stringify(seen.Fetches) !== JSON.stringify(['boot.js']))
      faults.push(`the module was fetched by ${JSON.stringify(seen.Fetches)}, not once by boot.js`);
    if (seen.Streamed) faults.push(`the page script started a module from a download of its own (${seen.Streamed} times)`);
    if (seen.Loader !== 1 || seen.Received !== 1)
      faults.push(`the page script called the page's loader ${seen.Loader} times and took ${seen.Received} modules from it, not once each`);
    // the page's preload and boot.js's fetch share one download
    if (downloads.length !== 1) faults.push(`the browser asked the server for ${kModule} ${downloads.length} times, not once`);
    for (const e of app.errors) faults.push(e);
  } finally {
    await context.close();
  }
  return faults;
}

export const kLoaderChecks = [
  { Part: 'loader', Name: "loader: the module comes once, through boot.js's request, and starts through the page's loader", Run: PageLoader },
];
