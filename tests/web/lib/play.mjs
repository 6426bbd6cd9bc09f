// Plays one scenario of the user-step table on a fresh page and gives the faults of each row.
import { AppPage, kPatience } from './app-page.mjs';
import { ParseKeys, WithSeparator } from './user-steps.mjs';

const quoted = (text) => JSON.stringify(text);

// The part of a text that changed, as "was" -> "now", without the common start and end.
function TextChange(before, after) {
  let start = 0;
  while (start < before.length && start < after.length && before[start] === after[start]) ++start;
  let end = 0;
  while (end < before.length - start && end < after.length - start && before.at(-1 - end) === after.at(-1 - end)) ++end;
  return `${quoted(before.slice(start, before.length - end))} -> ${quoted(after.slice(start, after.length - end))}`;
}

// What the clipboard holds before each scenario: digits, so that a Ctrl+V the entry should
// refuse would show in the entry.
export const kClipboardAtStart = '7';

export class ScenarioPlayer {
  constructor(browser, { origin, locale, separator, siteUrl }) {
    Object.assign(this, { browser, origin, locale, separator, siteUrl });
  }

  // The faults of the whole scenario, each "line N: step: fault".
  async Play(scenario) {
    const faults = [];
    const context = await this.browser.newContext({
      locale: this.locale,
      viewport: { width: 480, height: 400 },
    });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: this.origin });
    let app = null;
    try {
      for (const row of scenario.Steps) {
        const rowFaults = [];
        try {
          app = await this.Step(context, app, row, rowFaults);
        } catch (error) {
          rowFaults.push(String(error.message ?? error).split('\n')[0]);
        }
        for (const f of rowFaults) faults.push(`user-steps.tsv:${row.Line} ${row.Kind} ${quoted(row.Argument)}: ${f}`);
        if (!app) break;
      }
    } finally {
      await context.close();
    }
    return faults;
  }

  async Step(context, app, row, faults) {
    if (row.Kind === 'start') {
      if (app) throw new Error('a second start row inside one scenario');
      app = await AppPage.Open(context, `${this.origin}/`, { siteUrl: this.siteUrl });
      await app.SetClipboard(kClipboardAtStart);
    } else if (!app) {
      throw new Error('no page to play on');
    } else if (row.Kind === 'type') {
      const { Keys, Error: error } = ParseKeys(row.Argument);
      if (error) throw new Error(error);
      await app.Type(Keys);
    } else if (row.Kind === 'paste') {
      await app.PasteOver(row.Argument);
    } else if (row.Kind === 'click' && row.Argument === 'Form2.Label4') {
      // The address opens elsewhere or not at all: the page itself shows nothing new.
      const before = await app.VisibleText();
      await app.Click(row.Argument);
      await app.page.waitForTimeout(50);
      const after = await app.VisibleText();
      if (after !== before) faults.push(`the page's text changed: ${TextChange(before, after)}`);
    } else if (row.Kind === 'click') {
      await app.Click(row.Argument);
    } else if (row.Kind === 'slip') {
      await app.Slip(row.Argument);
    } else if (row.Kind === 'close') {
      await app.CloseForm2();
    } else if (row.Kind === 'desktop') {
      app.failing = row.Argument === 'fails';
      await app.SetOpenerFails(app.failing);
    }
    await this.Check(app, row, faults);
    return app;
  }

  async Check(app, row, faults) {
    if (row.Message) await app.page.waitForSelector('dialog.message-box[open]', { timeout: kPatience }).catch(() => {});
    if (row.Opened !== undefined) await this.CheckOpened(app, row, faults);
    const state = await app.State();
    this.CheckMessage(row, state.Boxes, faults);
    if (state.Boxes.length === 1) {
      if (!(await app.PressOk())) faults.push('OK did not close the message box');
    } else if (state.Boxes.length > 1) {
      faults.push(`${state.Boxes.length} message boxes are open at once`);
    }
    const after = row.Message ? await app.State() : state;
    if (row.Entry !== undefined) {
      if (after.Entry === null) faults.push('there is no entry');
      else if (!after.EntryIsInput) faults.push('the entry is not an <input>');
      else if (after.Entry !== row.Entry) faults.push(`entry is ${quoted(after.Entry)}, expected ${quoted(row.Entry)}`);
    }
    if (row.Caption !== undefined) {
      const expected = WithSeparator(row.Caption, this.separator);
      if (after.Caption === null) faults.push('there is no result label');
      else if (after.Caption !== expected) faults.push(`caption is ${quoted(after.Caption)}, expected ${quoted(expected)}`);
    }
    if (row.About !== undefined && after.About !== row.About)
      faults.push(`${after.About} About windows are open, expected ${row.About}`);
    for (const e of app.errors.splice(0)) faults.push(e);
  }

  CheckMessage(row, boxes, faults) {
    if (!row.Message) {
      for (const m of boxes) faults.push(`a message box opened (${m.Title}|${m.Icon}|${quoted(m.Text)}), expected none`);
      return;
    }
    if (boxes.length !== 1) {
      if (boxes.length === 0) faults.push('no message box opened, expected one');
      return;
    }
    const m = boxes[0];
    const title = WithSeparator(row.Message.Title, this.separator);
    const text = WithSeparator(row.Message.Text, this.separator);
    if (m.Title !== title) faults.push(`message title is ${quoted(m.Title)}, expected ${quoted(title)}`);
    if (m.Icon !== row.Message.Icon) faults.push(`message icon is ${m.Icon}, expected ${row.Message.Icon}`);
    if (m.Text === null || (row.Message.Prefix ? !m.Text.startsWith(text) : m.Text !== text))
      faults.push(`message text is ${quoted(m.Text)}, expected ${quoted(text)}${row.Message.Prefix ? ' at its start' : ''}`);
    if (m.Buttons.length !== 1 || m.Buttons[0] !== 'ok')
      faults.push(`message buttons are [${m.Buttons.join(',')}], expected OK alone`);
    if (!m.Modal) faults.push('the message box is not modal');
  }

  // Each click on the link hands the address over once, as window.open(address, "_blank",
  // "noopener"); while the desktop works each hand-over opens one tab at the address, while it
  // fails none does.
  async CheckOpened(app, row, faults) {
    await app.page.waitForTimeout(50); // a second hand-over of the same click would come right after the first
    const calls = await app.Opened();
    if (calls.length !== row.Opened)
      faults.push(`the address was handed over ${calls.length} times, expected ${row.Opened}`);
    const wanted = [this.siteUrl, '_blank', 'noopener'];
    for (const call of calls)
      if (JSON.stringify(call) !== JSON.stringify(wanted))
        faults.push(`window.open got ${JSON.stringify(call)}, expected ${JSON.stringify(wanted)}`);
    const newCalls = calls.length - (app.seenCalls ?? 0);
    app.seenCalls = calls.length;
    const tabs = app.tabs.length;
    if (app.failing) {
      if (tabs) faults.push(`${tabs} tabs opened while the desktop fails`);
    } else if (newCalls > 0) {
      const deadline = Date.now() + kPatience;
      while (app.tabs.length < newCalls && Date.now() < deadline) await app.page.waitForTimeout(20);
      if (app.tabs.length !== newCalls) faults.push(`${app.tabs.length} tabs opened for ${newCalls} hand-overs`);
      for (const tab of app.tabs) {
        await tab.waitForURL(this.siteUrl, { timeout: kPatience }).catch(() => {});
        if (tab.url() !== this.siteUrl) faults.push(`a tab opened at ${tab.url()}, expected ${this.siteUrl}`);
      }
    }
    await app.CloseTabs();
  }
}
