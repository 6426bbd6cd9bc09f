// Firefox ESR driven through puppeteer-core over WebDriver BiDi, behind the part of Playwright's
// browser, context and page that the tests use, so that the same checks run in it unchanged.
import puppeteer from 'puppeteer-core';
import { KeyChord, PollUntil } from './engine-common.mjs';

export const kFirefoxPath = process.env.FIREFOX ?? '/usr/bin/firefox-esr';

// A quiet profile: the language asked for, the clipboard writable by the test's script, no
// network but the loopback server and the stand-in of the maker's site at `proxy`.
function Prefs(locale, proxy) {
  return {
    'intl.accept_languages': locale,
    'intl.locale.requested': locale,
    'dom.events.testing.asyncClipboard': true,
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': proxy,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': proxy,
    'network.proxy.no_proxies_on': '',
    'network.proxy.allow_hijacking_localhost': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'app.update.enabled': false,
  };
}

class FirefoxPage {
  constructor(context, page) {
    this.context = context;
    this.raw = page;
    this.size = null;
    this.mouse = page.mouse;
    this.keyboard = { press: (chord) => this.Press(chord), insertText: (text) => page.keyboard.sendCharacter(text) };
    this.touchscreen = page.touchscreen;
  }

  on(name, listener) {
    if (name === 'console') this.raw.on('console', (m) => listener({ type: () => m.type(), text: () => m.text() }));
    else if (name === 'pageerror') this.raw.on('pageerror', (e) => listener({ message: String(e?.message ?? e) }));
    else if (name === 'dialog') this.raw.on('dialog', listener);
    else throw new Error(`firefox: the page event ${name} is not offered here`);
  }

  async goto(url) {
    await this.raw.goto(url);
  }

  async reload() {
    await this.raw.reload();
  }

  evaluate(fn, arg) {
    return this.raw.evaluate(fn, arg);
  }

  async waitForFunction(fn, arg, { timeout } = {}) {
    await this.raw.waitForFunction(fn, { timeout, polling: 50 }, arg);
  }

  async waitForSelector(selector, { timeout } = {}) {
    await this.raw.waitForSelector(selector, { timeout });
  }

  waitForTimeout(ms) {
    return new Promise((r) => setTimeout(r, ms));
  }

  async waitForURL(url, { timeout } = {}) {
    await PollUntil(() => this.raw.url() === url, timeout);
  }

  $(selector) {
    return this.raw.$(selector);
  }

  $eval(selector, fn) {
    return this.raw.$eval(selector, fn);
  }

  $$(selector) {
    return this.raw.$$(selector);
  }

  async Press(chord) {
    const { Modifiers, Key } = KeyChord(chord);
    for (const m of Modifiers) await this.raw.keyboard.down(m);
    await this.raw.keyboard.press(Key);
    for (const m of [...Modifiers].reverse()) await this.raw.keyboard.up(m);
  }

  viewportSize() {
    return this.size;
  }

  url() {
    return this.raw.url();
  }

  async bringToFront() {
    await this.raw.bringToFront();
  }

  async screenshot({ path }) {
    await this.raw.screenshot({ path });
  }

  async close() {
    await this.raw.close();
  }
}

class FirefoxContext {
  constructor(browser, context, options) {
    this.browser = browser;
    this.raw = context;
    this.options = options;
    this.initScripts = [];
    this.pages = [];
    this.pageListeners = [];
    context.on('targetcreated', async (target) => {
      const page = await target.page().catch(() => null);
      if (!page || this.pages.some((p) => p.raw === page)) return;
      const wrapped = new FirefoxPage(this, page);
      this.pages.push(wrapped);
      for (const listener of this.pageListeners) listener(wrapped);
    });
  }

  async addInitScript(fn) {
    this.initScripts.push(fn);
    for (const page of this.pages) await page.raw.evaluateOnNewDocument(fn);
  }

  // The maker's site is answered by the stand-in behind the profile's proxy.
  async route() {}

  async grantPermissions() {}

  on(name, listener) {
    if (name !== 'page') throw new Error(`firefox: the context event ${name} is not offered here`);
    this.pageListeners.push(listener);
  }

  async newPage() {
    const raw = await this.raw.newPage();
    let page = this.pages.find((p) => p.raw === raw);
    if (!page) {
      page = new FirefoxPage(this, raw);
      this.pages.push(page);
    }
    const { width, height } = this.options.viewport ?? { width: 1280, height: 720 };
    await raw.setViewport({ width, height, deviceScaleFactor: this.options.deviceScaleFactor ?? 1 });
    page.size = { width, height };
    for (const fn of this.initScripts) await raw.evaluateOnNewDocument(fn);
    return page;
  }

  async close() {
    await this.raw.close().catch(() => {});
  }
}

// One Firefox per browser language (the language is the profile's); each context is a fresh
// user context of it, with its own storage and service workers.
export async function LaunchFirefox({ proxyPort }) {
  const browsers = new Map();
  const Browser = (locale) => {
    if (!browsers.has(locale))
      browsers.set(
        locale,
        puppeteer.launch({ browser: 'firefox', executablePath: kFirefoxPath, headless: true, extraPrefsFirefox: Prefs(locale, proxyPort) }),
      );
    return browsers.get(locale);
  };
  return {
    Engine: 'firefox',
    async newContext(options = {}) {
      if (options.hasTouch || options.isMobile) throw new Error('firefox: touch and phone emulation are not offered here');
      const browser = await Browser(options.locale ?? 'en-US');
      return new FirefoxContext(browser, await browser.createBrowserContext(), options);
    },
    async version() {
      return (await Browser('en-US')).version();
    },
    async close() {
      for (const b of browsers.values()) await (await b).close().catch(() => {});
    },
  };
}
