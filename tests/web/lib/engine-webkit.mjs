// WebKitGTK's MiniBrowser driven through WebKitWebDriver (classic WebDriver, selenium-webdriver)
// on a private Xvfb, behind the part of Playwright's browser, context and page that the tests
// use. Each context is a fresh browser (a WebDriver session of its own: storage and service
// workers start empty); the browser's language is the driver's locale, so there is one driver
// per language. Classic WebDriver has no script before a page's own, so what a context adds
// with addInitScript runs as soon as each load has finished.
import { spawn } from 'node:child_process';
import { readdirSync, writeFileSync } from 'node:fs';
import { Builder, Key, Origin } from 'selenium-webdriver';
import { FreePort, KeyChord, PollUntil } from './engine-common.mjs';

export function MiniBrowserPath() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const lib = '/usr/lib/x86_64-linux-gnu';
  const dir = readdirSync(lib).filter((d) => /^webkit2gtk-4\.\d+$/.test(d)).sort().at(-1);
  if (!dir) throw new Error(`no ${lib}/webkit2gtk-4.*/MiniBrowser (scripts/install-deps installs webkit2gtk-driver)`);
  return `${lib}/${dir}/MiniBrowser`;
}

const kKeys = {
  Control: Key.CONTROL, Shift: Key.SHIFT, Alt: Key.ALT, Insert: Key.INSERT, Home: Key.HOME, End: Key.END,
  ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, Backspace: Key.BACK_SPACE, Delete: Key.DELETE,
  Enter: Key.ENTER, Escape: Key.ESCAPE, F1: Key.F1, Tab: Key.TAB, Space: ' ',
};
const WebDriverKey = (name) => kKeys[name] ?? (/^Key[A-Z]$/.test(name) ? name.slice(3).toLowerCase() : /^Digit\d$/.test(name) ? name.slice(5) : name);

// Run in the page after each load: what a Playwright page reports as events is kept here and
// handed back with the result of the next script.
const kRecorder = `if (!window.__engineEvents) {
  const events = [];
  Object.defineProperty(window, '__engineEvents', { value: events });
  addEventListener('error', (e) => events.push(['pageerror', e.message]));
  addEventListener('unhandledrejection', (e) => events.push(['pageerror', String(e.reason && e.reason.message || e.reason)]));
  const error = console.error.bind(console);
  console.error = (...a) => { events.push(['console', a.map(String).join(' ')]); error(...a); };
}`;

// A script that calls `source` with `args` (a selector's element first when `selector` is
// given) and hands back its value and the page's events since the last script.
function Script(source, selector) {
  return `const done = arguments[arguments.length - 1];
${kRecorder}
const args = Array.prototype.slice.call(arguments, 0, -1);
${selector === undefined ? '' : `const el = document.querySelector(args.shift()); if (!el) { done({ missing: true, events: window.__engineEvents.splice(0) }); return; } args.unshift(el);`}
Promise.resolve().then(() => (${source})(...args)).then(
  (value) => done({ value: value === undefined ? null : value, events: window.__engineEvents.splice(0) }),
  (e) => done({ error: String(e && e.stack || e), events: window.__engineEvents.splice(0) }));`;
}

class WebKitTab {
  constructor(context, handle) {
    Object.assign(this, { context, handle, last: 'about:blank' });
  }
  async Look() {
    const d = this.context.driver;
    await d.switchTo().window(this.handle);
    this.last = await d.getCurrentUrl();
    await d.switchTo().window(this.context.main);
  }
  async waitForURL(url, { timeout } = {}) {
    await PollUntil(async () => (await this.Look(), this.last === url), timeout, `a tab at ${url}`);
  }
  url() {
    return this.last;
  }
  async close() {
    const d = this.context.driver;
    await d.switchTo().window(this.handle);
    await d.close();
    await d.switchTo().window(this.context.main);
    this.context.known.delete(this.handle);
  }
}

class WebKitPage {
  constructor(context) {
    this.context = context;
    this.driver = context.driver;
    this.listeners = { console: [], pageerror: [], dialog: [] };
    this.at = { x: 0, y: 0 };
    const actions = () => this.driver.actions({ async: true });
    this.mouse = {
      move: async (x, y) => {
        this.at = { x: Math.round(x), y: Math.round(y) };
        await actions().move({ ...this.at, origin: Origin.VIEWPORT }).perform();
      },
      down: () => actions().press().perform(),
      up: () => actions().release().perform(),
      click: async (x, y) => {
        await this.mouse.move(x, y);
        await actions().press().release().perform();
      },
    };
    this.keyboard = { press: (chord) => this.Press(chord) };
    this.touchscreen = {
      tap: () => {
        throw new Error('webkit: touch is not offered here');
      },
    };
  }

  on(name, listener) {
    if (!this.listeners[name]) throw new Error(`webkit: the page event ${name} is not offered here`);
    this.listeners[name].push(listener);
  }

  Deliver(events) {
    for (const [kind, text] of events ?? []) {
      if (kind === 'pageerror') for (const l of this.listeners.pageerror) l({ message: text });
      else for (const l of this.listeners.console) l({ type: () => 'error', text: () => text });
    }
  }

  async Run(source, args, selector) {
    const result = await this.driver.executeAsyncScript(Script(source, selector), ...(selector === undefined ? [] : [selector]), ...args);
    this.Deliver(result?.events);
    if (result?.missing) return { Missing: true };
    if (result?.error) throw new Error(`webkit page script: ${result.error}`);
    return { Value: result?.value ?? null };
  }

  async evaluate(fn, arg) {
    return (await this.Run(String(fn), arg === undefined ? [] : [arg])).Value;
  }

  async Loaded() {
    for (const fn of this.context.initScripts) await this.Run(String(fn), []);
    await this.Run('() => null', []);
  }

  async goto(url) {
    await this.driver.get(url);
    await this.Loaded();
  }

  async reload() {
    await this.driver.navigate().refresh();
    await this.Loaded();
  }

  async waitForFunction(fn, arg, { timeout } = {}) {
    await PollUntil(async () => this.evaluate(fn, arg).catch(() => false), timeout, `${String(fn).slice(0, 80)}`);
  }

  async waitForSelector(selector, { timeout } = {}) {
    await PollUntil(async () => this.evaluate((s) => !!document.querySelector(s), selector), timeout, selector);
  }

  async waitForTimeout(ms) {
    await new Promise((r) => setTimeout(r, ms));
    await this.context.ScanWindows();
  }

  async $(selector) {
    const there = await this.evaluate((s) => !!document.querySelector(s), selector);
    if (!there) return null;
    return {
      evaluate: async (fn, arg) => (await this.Run(String(fn), arg === undefined ? [] : [arg], selector)).Value,
      dispose: async () => {},
    };
  }

  async $eval(selector, fn) {
    const result = await this.Run(String(fn), [], selector);
    if (result.Missing) throw new Error(`webkit: no element matches ${selector}`);
    return result.Value;
  }

  async $$(selector) {
    return new Array(await this.evaluate((s) => document.querySelectorAll(s).length, selector)).fill(null);
  }

  async Press(chord) {
    const { Modifiers, Key: key } = KeyChord(chord);
    let a = this.driver.actions({ async: true });
    for (const m of Modifiers) a = a.keyDown(WebDriverKey(m));
    a = a.keyDown(WebDriverKey(key)).keyUp(WebDriverKey(key));
    for (const m of [...Modifiers].reverse()) a = a.keyUp(WebDriverKey(m));
    await a.perform();
  }

  // WebKit lets a script write the clipboard only in a user's gesture: the text is put in a
  // field of its own, selected and copied with a real Ctrl+C, and the focus given back.
  async WriteClipboard(text) {
    await this.evaluate((t) => {
      const field = document.createElement('textarea');
      field.value = t;
      field.dataset.engineClipboard = '';
      field.style.cssText = 'position:fixed;left:0;top:0;width:4px;height:4px;opacity:0';
      window.__engineFocus = document.activeElement;
      document.body.append(field);
      field.focus();
      field.select();
    }, text);
    await this.Press('Control+KeyC');
    await this.evaluate(() => {
      document.querySelector('textarea[data-engine-clipboard]').remove();
      window.__engineFocus?.focus?.();
    });
  }

  viewportSize() {
    return this.context.size;
  }

  url() {
    return this.context.lastUrl;
  }

  async bringToFront() {
    await this.driver.switchTo().window(this.context.main);
  }

  async screenshot({ path }) {
    writeFileSync(path, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }
}

class WebKitContext {
  constructor(driver, options) {
    Object.assign(this, { driver, options, initScripts: [], pageListeners: [], known: new Set(), page: null, size: null });
  }

  async addInitScript(fn) {
    this.initScripts.push(fn);
  }

  // The maker's site is answered by the stand-in behind the session's proxy.
  async route() {}

  async grantPermissions() {}

  on(name, listener) {
    if (name !== 'page') throw new Error(`webkit: the context event ${name} is not offered here`);
    this.pageListeners.push(listener);
  }

  // Windows opened since the last look become tabs.
  async ScanWindows() {
    for (const handle of await this.driver.getAllWindowHandles()) {
      if (this.known.has(handle)) continue;
      this.known.add(handle);
      const tab = new WebKitTab(this, handle);
      for (const l of this.pageListeners) l(tab);
    }
  }

  async newPage() {
    if (this.page) throw new Error('webkit: one page per context');
    this.main = await this.driver.getWindowHandle();
    this.known.add(this.main);
    const { width, height } = this.options.viewport ?? { width: 1280, height: 720 };
    // The window's frame around the page is measured once and added.
    await this.driver.manage().window().setRect({ width, height });
    const inner = await this.driver.executeScript('return [innerWidth, innerHeight]');
    if (inner[0] !== width || inner[1] !== height)
      await this.driver.manage().window().setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
    this.size = { width, height };
    this.page = new WebKitPage(this);
    return this.page;
  }

  async close() {
    await this.driver.quit().catch(() => {});
  }
}

// A WebKitWebDriver of its own for each session, in the session's language, on a private Xvfb;
// each context is a new session, so a fresh MiniBrowser. A session that does not come up within
// its time (a launch of MiniBrowser now and then hangs, most often on a busy machine) is given
// up, its driver and browser ended, and asked for again with more patience: a session comes up
// in about a second, so a hang is known long before a slow start would be taken for one.
const kSessionPatienceMs = [8000, 20000, 40000];

export async function LaunchWebKit({ proxyPort }) {
  const processes = new Set();
  // The X server and the drivers end with this process, however it ends.
  const end = (p) => {
    try {
      process.kill(-p.pid);
    } catch {
      // gone already
    }
    processes.delete(p);
  };
  process.once('exit', () => [...processes].forEach(end));
  for (const signal of ['SIGINT', 'SIGTERM'])
    process.once(signal, () => {
      [...processes].forEach(end);
      process.exit(128 + (signal === 'SIGINT' ? 2 : 15));
    });
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'], detached: true });
  processes.add(xvfb);
  const display = await new Promise((resolve, reject) => {
    xvfb.once('error', reject);
    xvfb.stdout.once('data', (d) => resolve(`:${String(d).trim()}`));
  });
  const capabilities = {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MiniBrowserPath(), args: ['--automation'] },
    proxy: { proxyType: 'manual', httpProxy: `127.0.0.1:${proxyPort}`, sslProxy: `127.0.0.1:${proxyPort}`, noProxy: ['127.0.0.1'] },
  };
  // A driver in `locale` and a session of it, or null when it did not come up within `patience` ms.
  const Session = async (locale, patience) => {
    const port = await FreePort();
    const lang = `${locale.replace('-', '_')}.UTF-8`;
    const env = { ...process.env, DISPLAY: display, LANG: lang, LC_ALL: lang, LANGUAGE: locale.replace('-', '_') };
    delete env.WAYLAND_DISPLAY;
    // A session bus of its own: on a shared one MiniBrowser, a single-instance application,
    // hands a new launch to the one still closing, and the new session never comes up.
    const server = spawn('dbus-run-session', ['--', 'WebKitWebDriver', `--port=${port}`, '--host=127.0.0.1'], { env, stdio: 'ignore', detached: true });
    processes.add(server);
    const url = `http://127.0.0.1:${port}`;
    let timer;
    const late = new Promise((resolve) => (timer = setTimeout(() => resolve(null), patience)));
    const session = (async () => {
      await PollUntil(() => fetch(`${url}/status`).then((r) => r.ok, () => false), patience, 'WebKitWebDriver');
      return new Builder().usingServer(url).withCapabilities(capabilities).build();
    })();
    const driver = await Promise.race([session, late]).finally(() => clearTimeout(timer));
    if (!driver) {
      session.catch(() => {});
      end(server);
      return null;
    }
    return { driver, end: () => end(server) };
  };
  const sessions = new Set();
  return {
    Engine: 'webkit',
    // What its WebDriver cannot do as a user does: Shift+Insert, the paste key the table's paste
    // rows use, reaches the page as no paste.
    Unplayable: { paste: 'Shift+Insert through WebKitWebDriver pastes nothing' },
    async newContext(options = {}) {
      if (options.hasTouch || options.isMobile || (options.deviceScaleFactor ?? 1) !== 1)
        throw new Error('webkit: touch, phone emulation and other pixel ratios are not offered here');
      const locale = options.locale ?? 'en-US';
      let session = null;
      for (const patience of kSessionPatienceMs) {
        session = await Session(locale, patience);
        if (session) break;
      }
      if (!session)
        throw new Error(`webkit: no MiniBrowser session came up, given ${kSessionPatienceMs.map((ms) => ms / 1000).join(', ')} s`);
      await session.driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 });
      const context = new WebKitContext(session.driver, options);
      sessions.add(context);
      const close = context.close.bind(context);
      context.close = async () => {
        sessions.delete(context);
        await close();
        session.end();
      };
      return context;
    },
    async version() {
      const context = await this.newContext();
      try {
        return `MiniBrowser ${(await context.driver.getCapabilities()).get('browserVersion')}`;
      } finally {
        await context.close();
      }
    },
    async close() {
      for (const s of [...sessions]) await s.close();
      [...processes].forEach(end);
    },
  };
}
