// The offline and policy checks that run in every engine: after one visit the page starts with
// the server gone, its pictures drawn, also as /index.html and also after the About window's
// link opened the maker's unreachable site; under a server that lets the first visit keep
// nothing in the HTTP cache; and under the strict Content-Security-Policy. Each starts a fresh
// browser profile (a new context), so that what an earlier check left cannot help it.
import { AppPage, ControlSelector, kPatience } from './app-page.mjs';
import { StartServer } from './server.mjs';
import { OpenEveryWindow, kStrictCsp } from './csp.mjs';
import { Kept } from './delivery.mjs';

const kAll = ['chromium', 'firefox', 'webkit'];
const kViewport = { viewport: { width: 480, height: 400 } };

// How many of a picture's pixels are not transparent, as the page draws it: 0 for a broken
// image, null when there is no picture.
async function DrawnPixels(page, name) {
  return page.evaluate(async (selector) => {
    const at = document.querySelector(selector);
    const img = at && (at instanceof HTMLImageElement ? at : at.querySelector('img'));
    if (!img) return null;
    await img.decode().catch(() => {});
    if (!img.complete || !img.naturalWidth) return 0;
    const canvas = document.createElement('canvas');
    [canvas.width, canvas.height] = [img.naturalWidth, img.naturalHeight];
    const g = canvas.getContext('2d');
    g.drawImage(img, 0, 0);
    const data = g.getImageData(0, 0, canvas.width, canvas.height).data;
    let n = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i]) ++n;
    return n;
  }, ControlSelector(name));
}

// With the server gone: the page at `path` comes up, decodes 473, and draws the drawing and,
// once the drawing is clicked, the About window's icon. Gives the faults, each led by `where`.
async function WorksOffline(app, server, path, where) {
  const faults = [];
  await app.page.goto(`${server.Origin}${path}`).catch((e) => faults.push(`${where}: the page did not load (${e.message.split('\n')[0]})`));
  if (faults.length) return faults;
  try {
    await app.WaitReady();
  } catch (e) {
    const text = await app.VisibleText().catch(() => '');
    return [`${where}: the page did not come up (${e.message.split('\n')[0]}); it shows ${JSON.stringify(text.slice(0, 120))}`];
  }
  for (const key of ['End', 'Backspace', 'Backspace', 'Backspace', '4', '7', '3']) await app.page.keyboard.press(key);
  await app.Settle();
  const caption = (await app.State()).Caption;
  if (caption !== '47nF') faults.push(`${where}: typing 473 shows ${JSON.stringify(caption)}, expected "47nF"`);
  if (!(await DrawnPixels(app.page, 'Image1'))) faults.push(`${where}: the drawing is a broken image`);
  await app.Click('Image1');
  if ((await app.State()).About !== 1) faults.push(`${where}: a click on the drawing opened no About window`);
  else if (!(await DrawnPixels(app.page, 'Form2.Image1'))) faults.push(`${where}: the About window's icon is a broken image`);
  for (const e of app.errors.splice(0)) faults.push(`${where}: ${e}`);
  return faults;
}

// One visit to a server with the caching headers of `caching` in a fresh profile, then the
// server gone: `/` and `/index.html` both start and draw their pictures.
async function KeptFromFirstVisit({ browser, dist }, caching) {
  const server = await StartServer([dist], { Caching: caching });
  const context = await browser.newContext({ locale: 'cs-CZ', ...kViewport });
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`);
    const problem = await Kept(app.page);
    if (problem) return [`${caching}: ${problem}`];
    server.SetDown(true);
    return [
      ...(await WorksOffline(app, server, '/', `${caching}, offline at /`)),
      ...(await WorksOffline(app, server, '/index.html', `${caching}, offline at /index.html`)),
    ];
  } finally {
    await context.close();
    await server.Close();
  }
}

async function KeptUnderEachServer(args) {
  const faults = [];
  for (const caching of ['no-cache', 'no-store']) faults.push(...(await KeptFromFirstVisit(args, caching)));
  return faults;
}

// In a fresh profile the page is loaded and kept, the About window's link clicked while the
// maker's site cannot be reached (the window it opens closed, or left open), then the server
// goes: the page must still start.
async function OfflineAfterLink({ browser, dist, siteUrl }) {
  const faults = [];
  for (const popup of ['closed', 'left open']) {
    const server = await StartServer([dist]);
    const context = await browser.newContext({ locale: 'cs-CZ', ...kViewport });
    const where = `link clicked, its window ${popup}`;
    try {
      if (browser.MakerSite) browser.MakerSite.SetUnreachable(true);
      else await context.route(`${new URL(siteUrl).origin}/**`, (route) => route.abort('addressunreachable'));
      const app = await AppPage.Open(context, `${server.Origin}/`);
      const problem = await Kept(app.page);
      if (problem) {
        faults.push(`${where}: ${problem}`);
        continue;
      }
      await app.Click('Image1');
      await app.Click('Form2.Label4');
      const deadline = Date.now() + kPatience;
      while (!app.tabs.length && Date.now() < deadline) await app.page.waitForTimeout(25);
      if (!app.tabs.length) faults.push(`${where}: the link opened no window`);
      const opened = await app.Opened();
      if (opened.length !== 1 || opened[0][0] !== siteUrl) faults.push(`${where}: the link handed over ${JSON.stringify(opened)}`);
      if (popup === 'closed') await app.CloseTabs();
      else await app.page.bringToFront();
      server.SetDown(true);
      faults.push(...(await WorksOffline(app, server, '/', where)));
    } finally {
      browser.MakerSite?.SetUnreachable(false);
      await context.close();
      await server.Close();
    }
  }
  return faults;
}

// Before the page's own scripts where the engine allows it (WebKit: as soon as the page has
// loaded, and it raises no event for a refused WebAssembly compile, which would show as a page
// that does not come up): every policy violation.
const kViolationProbe = () => {
  if (window.__violations) return;
  const seen = [];
  Object.defineProperty(window, '__violations', { value: seen });
  document.addEventListener('securitypolicyviolation', (e) => seen.push(`${e.violatedDirective} refused ${e.blockedURI || 'inline'}`));
};

// Under the strict policy, first from the network, then from the worker with the server gone:
// the page starts, decodes, and the About window and its message box open; nothing is refused.
async function StrictPolicy({ browser, dist }) {
  const faults = [];
  const server = await StartServer([dist], { Csp: kStrictCsp });
  const context = await browser.newContext({ locale: 'cs-CZ', ...kViewport });
  await context.addInitScript(kViolationProbe);
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`);
    const problem = await Kept(app.page);
    if (problem) return [problem];
    for (const load of ['from the network', 'from the worker']) {
      if (load === 'from the worker') {
        server.SetDown(true);
        await app.page.reload();
        try {
          await app.WaitReady();
        } catch (e) {
          faults.push(`${load}: the page did not come up (${e.message.split('\n')[0]})`);
          break;
        }
      }
      faults.push(...(await OpenEveryWindow(app, load)));
      for (const v of await app.page.evaluate(() => [...(window.__violations ?? ['the violation probe is missing'])])) faults.push(`${load}: ${v}`);
      for (const e of app.errors.splice(0)) faults.push(`${load}: ${e}`);
    }
  } finally {
    await context.close();
    await server.Close();
  }
  return faults;
}

// The page is shown by the engine the run names, not another one standing in for it.
const kEngineMarks = {
  chromium: (ua) => /Chrome\/\d/.test(ua),
  firefox: (ua) => /Firefox\/\d/.test(ua) && !/Chrome\//.test(ua),
  webkit: (ua) => /AppleWebKit\/\d/.test(ua) && !/Chrome\/|Firefox\//.test(ua),
};

async function RightEngine({ browser, engine, server }) {
  const context = await browser.newContext({ locale: 'cs-CZ', ...kViewport });
  try {
    const app = await AppPage.Open(context, `${server.Origin}/`);
    const ua = await app.page.evaluate(() => navigator.userAgent);
    return kEngineMarks[engine]?.(ua) ? [] : [`asked for ${engine}, the page runs in ${JSON.stringify(ua)}`];
  } finally {
    await context.close();
  }
}

export const kEngineChecks = [
  { Part: 'table', Engines: kAll, Name: 'engine: the page runs in the engine asked for', Run: RightEngine },
  { Part: 'kept', Engines: kAll, Name: 'kept: after one visit to a no-cache or no-store server, / and /index.html start offline with their pictures', Run: KeptUnderEachServer },
  { Part: 'offline', Engines: kAll, Name: "offline: after the About link opened the maker's unreachable site, the page still starts offline", Run: OfflineAfterLink },
  { Part: 'csp', Engines: kAll, Name: `strict policy: under "${kStrictCsp}" the page starts from the network and from the worker, and nothing is refused`, Run: StrictPolicy },
];
