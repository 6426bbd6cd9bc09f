// Drives the built page as a user would: real mouse, touch and key events from Playwright, and
// reads back only what the page's windows show (the elements named by data-window/data-name).

// Recorded before the page's own scripts run: every window.open call, and whether the
// "desktop" opens what it is given (a real new tab) or fails (nothing opens, null comes back).
const kOpenerInit = () => {
  const realOpen = window.open.bind(window);
  const calls = [];
  let fails = false;
  Object.defineProperty(window, '__tesavorOpener', {
    value: { calls, setFails: (f) => (fails = f) },
  });
  window.open = function (...args) {
    calls.push(args.map((a) => (a === undefined ? null : String(a))));
    return fails ? null : realOpen(...args);
  };
};

export const kForm1 = '[data-window="Form1"]';
export const kForm2 = 'dialog[data-window="Form2"]';
export const kMessageBox = 'dialog.message-box';
// How long a check waits for what should come. Each wait ends as soon as it comes, so only a
// fault, or a machine far busier than usual, waits this long.
export const kPatience = 30000;

// The selector of a table's control name: Label1 and Image1 of Form1, Form2.X of the About window.
export function ControlSelector(name) {
  return name.startsWith('Form2.') ? `${kForm2}[open] [data-name="${name.slice(6)}"]` : `${kForm1} [data-name="${name}"]`;
}

export class AppPage {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    this.tabs = [];
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
    page.on('console', (m) => m.type() === 'error' && this.errors.push(`console error: ${m.text()}`));
    page.on('dialog', (d) => {
      this.errors.push(`a browser ${d.type()} opened: ${JSON.stringify(d.message())}`);
      d.dismiss().catch(() => {});
    });
    context.on('page', (tab) => tab !== page && this.tabs.push(tab));
  }

  // A fresh page of `context` at `url`, once Form1 is shown. The maker's site is answered by a
  // stand-in so that an opened tab loads without a network.
  static async Open(context, url, { siteUrl } = {}) {
    await context.addInitScript(kOpenerInit);
    if (siteUrl) {
      await context.route(`${new URL(siteUrl).origin}/**`, (route) =>
        route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>maker</title>' }),
      );
    }
    const page = await context.newPage();
    const app = new AppPage(context, page);
    await page.goto(url);
    await app.WaitReady();
    return app;
  }

  async WaitReady(timeout = kPatience) {
    await this.page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout });
    await this.Settle();
  }

  // Lets the page finish what a step started: two frames and a task.
  async Settle() {
    await this.page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 0)))),
    );
  }

  async Opened() {
    return this.page.evaluate(() => window.__tesavorOpener.calls.map((c) => [...c]));
  }

  async SetOpenerFails(fails) {
    await this.page.evaluate((f) => window.__tesavorOpener.setFails(f), fails);
  }

  // All the text the page shows, to see that a step added nothing.
  async VisibleText() {
    return this.page.evaluate(() => document.body.innerText);
  }

  // What the windows show now.
  async State() {
    return this.page.evaluate(
      ({ kForm1, kForm2, kMessageBox }) => {
        const entry = document.querySelector(`${kForm1} [data-name="Text2"]`);
        const caption = document.querySelector(`${kForm1} [data-name="Label1"]`);
        const boxes = [...document.querySelectorAll(`${kMessageBox}[open]`)].map((d) => ({
          Title: d.querySelector('[data-part=title]')?.textContent ?? null,
          Icon: d.querySelector('[data-part=icon]')?.dataset.icon ?? null,
          Text: d.querySelector('[data-part=text]')?.textContent ?? null,
          Buttons: [...d.querySelectorAll('button')].map((b) => b.dataset.part ?? b.textContent),
          Modal: d.matches(':modal'),
          Style: d.dataset.style,
        }));
        return {
          Entry: entry ? entry.value : null,
          EntryIsInput: entry instanceof HTMLInputElement,
          Caption: caption ? caption.textContent : null,
          Boxes: boxes,
          About: document.querySelectorAll(`${kForm2}[open]`).length,
        };
      },
      { kForm1, kForm2, kMessageBox },
    );
  }

  // A point of the element that a pointer there really hits (the element or one of its own
  // children is on top), searched from the centre outwards; null when it is hidden everywhere.
  async HitPoint(selector) {
    const handle = await this.page.$(selector);
    if (!handle) return null;
    const point = await handle.evaluate((el) => {
      // WebKit gives the rectangle of an element inside a CSS zoom (the windows' scale) without
      // the zoom, while it draws, and hit-tests, the element zoomed: the rectangle is scaled.
      const probe = document.createElement('div');
      probe.style.cssText = 'zoom:2;position:fixed;left:0;top:0;width:8px;height:8px;visibility:hidden';
      document.body.append(probe);
      const unzoomed = probe.getBoundingClientRect().width < 12;
      probe.remove();
      let zoom = 1;
      for (let a = el; unzoomed && a; a = a.parentElement) zoom *= parseFloat(getComputedStyle(a).zoom) || 1;
      const b = el.getBoundingClientRect();
      const r = { left: b.left * zoom, top: b.top * zoom, width: b.width * zoom, height: b.height * zoom };
      if (r.width < 1 || r.height < 1) return null;
      const steps = 9;
      const offsets = [];
      for (let i = 0; i <= steps; ++i) offsets.push(0.5 + (i % 2 ? -1 : 1) * Math.ceil(i / 2) / (steps + 1));
      for (const fy of offsets)
        for (const fx of offsets) {
          const x = r.left + r.width * fx;
          const y = r.top + r.height * fy;
          const top = document.elementFromPoint(x, y);
          if (top && (top === el || el.contains(top))) return { x, y, box: { x: r.left, y: r.top, w: r.width, h: r.height } };
        }
      return null;
    });
    await handle.dispose();
    return point;
  }

  async Target(name) {
    const point = await this.HitPoint(ControlSelector(name));
    if (!point) {
      const exists = await this.page.$(ControlSelector(name));
      throw new Error(exists ? `${name} is covered or has no size: nothing there to click` : `there is no ${name} to click`);
    }
    return point;
  }

  async Click(name) {
    const { x, y } = await this.Target(name);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
    await this.Settle();
  }

  // Pressed on the control, moved away and released outside it: a click taken back.
  async Slip(name) {
    const { x, y, box } = await this.Target(name);
    const viewport = this.page.viewportSize();
    const awayX = Math.min(box.x + box.w + 6, viewport.width - 1);
    const awayY = Math.min(box.y + box.h + 6, viewport.height - 1);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.move((x + awayX) / 2, (y + awayY) / 2);
    await this.page.mouse.move(awayX, awayY);
    await this.page.mouse.up();
    await this.Settle();
  }

  async Tap(name) {
    const { x, y } = await this.Target(name);
    await this.page.touchscreen.tap(x, y);
    await this.Settle();
  }

  async Type(keys) {
    for (const key of keys) {
      await this.page.keyboard.press(key.Key);
      await this.Settle();
    }
  }

  // The clipboard holds `text`; the entry's whole text is selected with the keyboard and the
  // clipboard pasted over it with Shift+Insert, the paste key that carries no character.
  async PasteOver(text) {
    await this.SetClipboard(text);
    const entry = `${kForm1} [data-name="Text2"]`;
    const focused = await this.page.$eval(entry, (el) => el === document.activeElement);
    if (!focused) {
      const point = await this.HitPoint(entry);
      if (!point) throw new Error('the entry cannot be reached to paste into');
      await this.page.mouse.click(point.x, point.y);
    }
    await this.page.keyboard.press('End');
    await this.page.keyboard.press('Shift+Home');
    await this.page.keyboard.press('Shift+Insert');
    await this.Settle();
  }

  async SetClipboard(text) {
    if (this.page.WriteClipboard) return this.page.WriteClipboard(text);
    await this.page.evaluate((t) => navigator.clipboard.writeText(t), text);
  }

  // The close box of the About window's title bar: [data-part=close], or the button named
  // "Zavřít" (close).
  async CloseForm2() {
    const close =
      (await this.HitPoint(`${kForm2}[open] [data-part="close"]`)) ??
      (await this.HitPoint(`${kForm2}[open] button[aria-label="Zavřít"]`));
    if (!close) throw new Error('the About window has no close box to click ([data-part="close"] or a button "Zavřít")');
    await this.page.mouse.click(close.x, close.y);
    await this.Settle();
  }

  // Presses OK of the one open message box with the mouse; gives whether it then closed.
  async PressOk() {
    const ok = await this.HitPoint(`${kMessageBox}[open] button[data-part="ok"]`);
    if (!ok) return false;
    await this.page.mouse.click(ok.x, ok.y);
    await this.Settle();
    return (await this.page.$$(`${kMessageBox}[open]`)).length === 0;
  }

  async CloseTabs() {
    for (const tab of this.tabs.splice(0)) await tab.close().catch(() => {});
    await this.page.bringToFront();
  }
}
