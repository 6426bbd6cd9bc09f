// How the page reaches its users, each against the built page and a server of the kind named:
// a new release reaches a returning user under every style of caching headers, a damaged kept
// copy heals, a page that cannot start says why and starts on "Zkusit znovu", and a strict
// Content-Security-Policy refuses nothing.
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { AppPage, kPatience } from './app-page.mjs';
import { StartServer, kCachingStyles } from './server.mjs';
import { MakeRelease, Sha256 } from './release.mjs';
import { OpenEveryWindow, kStrictCsp } from './csp.mjs';


// Waits until the page's service worker is active, so that the next load is served by it;
// gives null, or what is wrong.
export async function Kept(page) {
  return page.evaluate(async (patience) => {
    if (!('serviceWorker' in navigator)) return 'the browser offers no service worker';
    const timeout = new Promise((r) => setTimeout(() => r(null), patience));
    const registration = await Promise.race([navigator.serviceWorker.ready, timeout]);
    if (!registration) return `no service worker became ready within ${patience / 1000} s`;
    const worker = registration.active;
    if (worker.state !== 'activated') await Promise.race([new Promise((r) => worker.addEventListener('statechange', () => worker.state === 'activated' && r())), timeout]);
    return worker.state === 'activated' ? null : `the service worker is ${worker.state}, not activated`;
  }, kPatience);
}

// The worker's caches, each as its name and the SHA-256 of every file it keeps, by path.
async function Caches(page) {
  return page.evaluate(async () => {
    const hex = async (b) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', b)), (x) => x.toString(16).padStart(2, '0')).join('');
    const result = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      const files = {};
      for (const request of await cache.keys()) files[new URL(request.url).pathname] = await hex(await (await cache.match(request)).arrayBuffer());
      result.push({ Name: name, Files: files });
    }
    return result;
  });
}

// Polls `probe` (in Node) until it gives a truthy value or the patience runs out.
async function Until(probe) {
  const end = Date.now() + kPatience;
  for (;;) {
    const value = await probe();
    if (value || Date.now() > end) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The SHA-256 of the module the page was given on its latest load, from the response the page
// itself received (from the network or from the worker; the preload's, which the page's fetch
// takes).
function ModuleWatch(page) {
  const watch = { Sha256: Promise.resolve(null) };
  page.on('response', async (response) => {
    if (!response.url().endsWith('/tesavor.wasm')) return;
    watch.Sha256 = response.body().then(Sha256, () => 'unreadable');
  });
  return watch;
}

// Release 1 is loaded and kept; release 2 goes on the server; the user loads the page once
// (the old release may still be shown while the new worker installs), the new worker takes over
// and the old cache goes; the second load runs release 2's page and module.
async function ReleaseReachesUser({ browser, dist }, caching) {
  const faults = [];
  const second = MakeRelease(dist, 2);
  const server = await StartServer([dist], { Caching: caching });
  const context = await browser.newContext({ locale: 'cs-CZ' });
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`);
    const watch = ModuleWatch(app.page);
    const controlled = await Kept(app.page);
    if (controlled) return [`${caching}: ${controlled}`];
    const [first] = await Caches(app.page);
    server.SetRoots([second.Dir]);
    await app.page.reload();
    await app.WaitReady();
    const took = await Until(async () => {
      const now = await Caches(app.page);
      return now.length === 1 && now[0].Name !== first.Name && now;
    });
    if (!took) faults.push(`${caching}: after a load with release 2 on the server, the caches are ${JSON.stringify((await Caches(app.page)).map((c) => c.Name))}, not one new cache in place of ${first.Name}`);
    else if (took[0].Files['/tesavor.wasm'] !== second.Module || took[0].Files['/'] !== second.Page)
      faults.push(`${caching}: the new worker keeps ${took[0].Files['/tesavor.wasm'] === second.Module ? '' : 'an old module'} ${took[0].Files['/'] === second.Page ? '' : 'an old page'}, not release 2's`);
    watch.Sha256 = Promise.resolve(null);
    await app.page.reload();
    await app.WaitReady();
    const marker = await app.page.evaluate(() => document.querySelector('meta[name="tesavor-release"]')?.content ?? null);
    if (marker !== '2') faults.push(`${caching}: the second load shows the page of ${marker ? `release ${marker}` : 'release 1'}, not release 2`);
    const ran = await watch.Sha256;
    if (ran !== second.Module) faults.push(`${caching}: the second load ran ${ran === null ? 'a module the test did not see' : `a module with SHA-256 ${ran.slice(0, 12)}…`}, not release 2's (${second.Module.slice(0, 12)}…)`);
    for (const e of app.errors) faults.push(`${caching}: ${e}`);
  } finally {
    await context.close();
    await server.Close();
    rmSync(second.Dir, { recursive: true, force: true });
  }
  return faults;
}

async function Releases(args) {
  const faults = [];
  for (const caching of kCachingStyles) faults.push(...(await ReleaseReachesUser(args, caching)));
  return faults;
}

// Ways a kept copy goes bad, each done to the worker's cache from the page.
const kDamage = [
  { Name: 'module cut in half', Path: '/tesavor.wasm', Damage: 'cut' },
  { Name: 'module that fails to compile', Path: '/tesavor.wasm', Damage: 'overwritten' },
  { Name: 'module missing', Path: '/tesavor.wasm', Damage: 'missing' },
  { Name: 'script cut in half', Path: '/tesavor.js', Damage: 'cut' },
  { Name: 'page cut in half', Path: '/', Damage: 'cut' },
];

async function Healing({ browser, server, dist }) {
  const faults = [];
  for (const c of kDamage) {
    const context = await browser.newContext({ locale: 'cs-CZ' });
    try {
      const app = await AppPage.Open(context, `${server.Origin}/`);
      const controlled = await Kept(app.page);
      if (controlled) {
        faults.push(`${c.Name}: ${controlled}`);
        continue;
      }
      const spoiled = await app.page.evaluate(async ({ Path, Damage }) => {
        const name = (await caches.keys()).find((k) => k.startsWith('tesavor-'));
        const cache = await caches.open(name);
        const url = new URL(Path, location.href).href;
        const kept = await cache.match(url);
        if (!kept) return `the worker keeps no ${Path}`;
        if (Damage === 'missing') return (await cache.delete(url)) ? null : `${Path} could not be deleted`;
        const bytes = new Uint8Array(await kept.arrayBuffer());
        const middle = bytes.length >> 1;
        const damaged = Damage === 'cut' ? bytes.slice(0, middle) : bytes.map((b, i) => (i >= middle && i < middle + 64 ? 0xff : b));
        if (Path.endsWith('.wasm') && WebAssembly.validate(damaged)) return 'the damaged module still validates';
        await cache.put(url, new Response(damaged, { headers: kept.headers }));
        return null;
      }, c);
      if (spoiled) {
        faults.push(`${c.Name}: ${spoiled}`);
        continue;
      }
      await app.page.reload();
      const started = await app.WaitReady().then(() => null, (e) => e.message.split('\n')[0]);
      if (started) faults.push(`${c.Name}: the page did not start on the next load (${started})`);
      const file = c.Path === '/' ? 'index.html' : c.Path.slice(1);
      const kept = (await Caches(app.page)).find((k) => k.Name.startsWith('tesavor-'));
      if (kept?.Files[c.Path] !== Sha256(readFileSync(join(dist, file))))
        faults.push(`${c.Name}: after the load the worker keeps ${kept?.Files[c.Path] ? 'a copy of other bytes' : 'no copy'}, not the release's ${file}`);
      for (const e of app.errors) faults.push(`${c.Name}: ${e}`);
    } finally {
      await context.close();
    }
  }
  return faults;
}

// The ways a first visit cannot start, what the page must then say, and whether the server is
// mended before "Zkusit znovu" is pressed (with no WebAssembly, or the server's policy, there is
// nothing to mend). `Server` starts a server of that kind for the case; `Context` sets up the
// browser (a browser without a service worker tries again on its own, past the HTTP cache that
// a long max-age keeps a damaged copy in).
const kFailures = [
  { Name: 'no WebAssembly', Init: () => delete globalThis.WebAssembly, Reason: 'wasm', Says: 'neumí WebAssembly' },
  { Name: 'download of the module cut halfway', Fault: ['/tesavor.wasm', 'cut'], Reason: 'cut', Says: 'přerušilo' },
  { Name: 'module that fails to compile', Fault: ['/tesavor.wasm', 'damaged'], Reason: 'damaged', Says: 'poškozený' },
  { Name: 'no network and nothing kept', Fault: ['/tesavor.wasm', 'refuse'], Reason: 'network', Says: 'bez připojení' },
  { Name: 'script that does not come', Fault: ['/tesavor.js', 'refuse'], Reason: 'network', Says: 'bez připojení' },
  { Name: 'module answered with HTTP 503', Fault: ['/tesavor.wasm', 'unavailable'], Reason: 'server', Says: 'HTTP 503' },
  { Name: 'script answered with HTTP 503', Fault: ['/tesavor.js', 'unavailable'], Reason: 'server', Says: 'HTTP 503' },
  { Name: 'script cut halfway', Fault: ['/tesavor.js', 'cut'], Reason: 'cut', Says: 'přerušilo' },
  { Name: 'script sent as text/plain with nosniff', Fault: ['/tesavor.js', 'plain'], Reason: 'type', Says: 'text/plain' },
  { Name: "policy without 'wasm-unsafe-eval'", Server: { Csp: "default-src 'self'" }, Reason: 'policy', Says: 'wasm-unsafe-eval' },
  {
    Name: 'module that fails to compile, from a max-age server, with no worker',
    Server: { Caching: 'max-age' },
    Context: { serviceWorkers: 'block' },
    Fault: ['/tesavor.wasm', 'damaged'],
    Reason: 'damaged',
    Says: 'poškozený',
  },
];

async function Failures({ browser, server: shared, dist }) {
  const faults = [];
  for (const c of kFailures) {
    const server = c.Server ? await StartServer([dist], c.Server) : shared;
    const context = await browser.newContext({ locale: 'cs-CZ', ...c.Context });
    if (c.Init) await context.addInitScript(c.Init);
    if (c.Fault) server.SetFault(...c.Fault);
    try {
      const page = await context.newPage();
      const app = new AppPage(context, page);
      await page.goto(`${server.Origin}/`);
      const shown = await page
        .waitForFunction(() => document.documentElement.dataset.failed || (document.documentElement.dataset.ready === '1' && 'started'), null, { timeout: kPatience })
        .then((h) => h.jsonValue(), () => 'nothing within the patience');
      if (shown !== c.Reason) {
        faults.push(`${c.Name}: the page shows ${shown === 'started' ? 'the app' : JSON.stringify(shown)}, not the note for "${c.Reason}"`);
        continue;
      }
      const note = await page.evaluate(() => {
        const alert = document.querySelector('[role="alert"]');
        const button = alert?.querySelector('button');
        return {
          Text: alert?.innerText ?? '',
          Visible: !!alert && alert.getBoundingClientRect().height > 0,
          Button: button?.textContent ?? null,
          Focused: document.activeElement === button ? null : document.activeElement?.outerHTML.slice(0, 60) ?? 'nothing',
          NoScript: !!document.querySelector('noscript'),
        };
      });
      if (note.Focused) faults.push(`${c.Name}: the focus is on ${note.Focused}, not on "Zkusit znovu"`);
      if (!note.Visible || !note.Text.includes(c.Says)) faults.push(`${c.Name}: the page shows ${JSON.stringify(note.Text)}, which does not say "${c.Says}"`);
      if (note.Button !== 'Zkusit znovu') faults.push(`${c.Name}: the note has ${note.Button === null ? 'no button' : `the button ${JSON.stringify(note.Button)}`}, not "Zkusit znovu"`);
      if (!note.NoScript) faults.push(`${c.Name}: the page lost its <noscript>`);
      if (c.Fault && note.Button) {
        server.SetFault(c.Fault[0], null);
        await page.getByRole('button', { name: 'Zkusit znovu' }).click();
        const retried = await app.WaitReady().then(() => null, (e) => e.message.split('\n')[0]);
        if (retried) faults.push(`${c.Name}: with the server mended, "Zkusit znovu" did not start the app (${retried})`);
        else {
          for (const key of ['End', 'Backspace', 'Backspace', 'Backspace', '4', '7', '3']) await page.keyboard.press(key);
          await app.Settle();
          const caption = (await app.State()).Caption;
          if (caption !== '47nF') faults.push(`${c.Name}: after "Zkusit znovu" typing 473 shows ${JSON.stringify(caption)}`);
          if (await page.$('[role="alert"]')) faults.push(`${c.Name}: the note stays after the app started`);
        }
      }
    } finally {
      if (c.Fault) server.SetFault(c.Fault[0], null);
      await context.close();
      if (server !== shared) await server.Close();
    }
  }
  return faults;
}

// Recorded before the page's own scripts: every policy violation the document reports.
const kViolationProbe = () => {
  const seen = [];
  Object.defineProperty(window, '__violations', { value: seen });
  document.addEventListener('securitypolicyviolation', (e) => seen.push(`${e.violatedDirective} refused ${e.blockedURI || 'inline'} (${e.sourceFile}:${e.lineNumber})`));
};

// The page from a server that sends the strict policy, first from the network, then from the
// worker: the app starts, the About window and a message box open, and nothing is refused.
async function StrictCsp({ browser, dist }) {
  const faults = [];
  const server = await StartServer([dist], { Csp: kStrictCsp });
  const context = await browser.newContext({ locale: 'cs-CZ', viewport: { width: 480, height: 400 } });
  await context.addInitScript(kViolationProbe);
  const console = [];
  const policies = [];
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`);
    app.page.on('console', (m) => /Content Security Policy/i.test(m.text()) && console.push(m.text()));
    app.page.on('response', (r) => r.request().isNavigationRequest() && policies.push(r.headers()['content-security-policy'] ?? null));
    const controlled = await Kept(app.page);
    if (controlled) faults.push(controlled);
    for (const load of ['from the network', 'from the worker']) {
      if (load === 'from the worker') {
        await app.page.reload();
        await app.WaitReady();
      }
      faults.push(...(await OpenEveryWindow(app, load)));
      for (const v of await app.page.evaluate(() => [...window.__violations])) faults.push(`${load}: ${v}`);
    }
    if (policies.length !== 1 || policies[0] !== kStrictCsp) faults.push(`the reload's page came with the policy ${JSON.stringify(policies)}, so the worker's copy was not tested under it`);
    for (const m of console) faults.push(`console: ${m}`);
    for (const e of app.errors) faults.push(e);
  } finally {
    await context.close();
    await server.Close();
  }
  return faults;
}

export const kDeliveryChecks = [
  { Part: 'release', Name: `release: a new release runs by the second load under each caching style (${kCachingStyles.join(', ')})`, Run: Releases },
  { Part: 'heal', Name: 'healing: a kept copy cut, damaged or missing is fetched again and the page starts', Run: Healing },
  { Part: 'failure', Name: 'failure: each way the page cannot start is told in Czech, and "Zkusit znovu" starts it once mended', Run: Failures },
  { Part: 'csp', Name: `CSP: under "${kStrictCsp}" nothing is refused, from the network or the worker`, Run: StrictCsp },
];
