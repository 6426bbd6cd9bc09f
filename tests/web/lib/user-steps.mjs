// Reads the shared user-step table (tests/scenarios/user-steps.tsv) into scenarios of rows, with
// the same format rules as the desktop tests' reader: a row it cannot read is an error, and its
// scenario is left out of play (the error itself fails the run).
import { readFileSync } from 'node:fs';

const kKinds = ['start', 'type', 'paste', 'click', 'slip', 'close', 'desktop'];
const kClickable = ['Label1', 'Image1', 'Form2.Image1', 'Form2.Label4'];
const kIcons = ['information', 'warning', 'none'];
const kExpected = ['entry', 'caption', 'message', 'about', 'opened'];
const kColumns = 2 + kExpected.length;

// { Scenarios: [{ Name, Line, Steps: [row] }], Errors: [{ Line, Text }] }, where a row is
// { Line, Kind, Argument, Entry?, Caption?, Message?: { Title, Icon, Text, Prefix }, About?, Opened? }
// and an unchecked column is undefined.
export function ParseUserSteps(text) {
  const scenarios = [];
  const errors = [];
  let currentOk = true;
  const finish = () => {
    if (scenarios.length && !currentOk) scenarios.pop();
    currentOk = true;
  };
  text.split('\n').forEach((raw, index) => {
    const line = index + 1;
    const row = raw.replace(/\r$/, '');
    if (row === '' || row.startsWith('#')) return;
    const fail = (what) => {
      errors.push({ Line: line, Text: what });
      currentOk = false;
    };
    const fields = row.split('\t');
    const kind = fields[0];
    if (!kKinds.includes(kind)) return fail(`unknown step "${kind}"`);
    if (kind === 'start') {
      finish();
      scenarios.push({ Name: '', Line: line, Steps: [] });
    } else if (!scenarios.length) {
      return fail('a step before the first start row');
    }
    const cell = (value, column) => {
      if (value === '') {
        fail(`${column} is empty: an empty text is written ""`);
        return '';
      }
      return value === '""' ? '' : value;
    };
    const step = { Line: line, Kind: kind, Argument: '' };
    const bareStart = kind === 'start' && fields.length === 2;
    if (fields.length !== kColumns && !bareStart) {
      fail(`${kind} row has ${fields.length} columns, not ${kColumns}${kind === 'start' ? ' (or 2)' : ''}`);
    } else {
      step.Argument = cell(fields[1], 'the argument');
      const must = (holds, what) => holds || fail(`${kind} takes ${what}, not "${step.Argument}"`);
      if (kind === 'start') must(step.Argument !== '', "the scenario's name");
      if (kind === 'paste') step.Argument = step.Argument.replaceAll('\\t', '\t');
      if (kind === 'click' || kind === 'slip') must(kClickable.includes(step.Argument), kClickable.join(', '));
      if (kind === 'close') must(step.Argument === 'Form2', 'Form2');
      if (kind === 'desktop') must(['fails', 'works'].includes(step.Argument), 'fails or works');
      if (!bareStart) {
        const cells = fields.slice(2).map((v, i) => (v === '-' ? undefined : cell(v, kExpected[i])));
        [step.Entry, step.Caption] = cells;
        if (cells[2] !== undefined) {
          const parts = cells[2].split('|');
          if (parts.length < 3) {
            fail(`message "${cells[2]}" is not title|icon|text`);
          } else {
            const [title, icon, ...rest] = parts;
            let body = rest.join('|');
            const prefix = body.endsWith('...');
            if (prefix) body = body.slice(0, -3);
            if (!kIcons.includes(icon)) fail(`message icon "${icon}" is not ${kIcons.join(', ')}`);
            step.Message = { Title: title, Icon: icon, Text: body, Prefix: prefix };
          }
        }
        const count = (value, column) => {
          if (value === undefined) return undefined;
          if (!/^[0-9]{1,4}$/.test(value)) fail(`${column} "${value}" is not a count`);
          return Number(value);
        };
        step.About = count(cells[3], 'about');
        step.Opened = count(cells[4], 'opened');
      }
    }
    if (kind === 'start') scenarios.at(-1).Name = step.Argument;
    scenarios.at(-1).Steps.push(step);
  });
  finish();
  if (!scenarios.length && !errors.length) errors.push({ Line: 0, Text: 'the table holds no scenario' });
  return { Scenarios: scenarios, Errors: errors };
}

export function ReadUserSteps(path) {
  return ParseUserSteps(readFileSync(path, 'utf8'));
}

// The table's {sep} stands for the locale's decimal separator.
export function WithSeparator(text, separator) {
  return text.replaceAll('{sep}', separator);
}

// A `type` argument as Playwright key names: a character stands for itself, {Name} names a key.
const kNamedKeys = {
  Backspace: 'Backspace',
  Enter: 'Enter',
  Escape: 'Escape',
  F1: 'F1',
  Space: 'Space',
  'Ctrl+C': 'Control+KeyC',
  'Ctrl+V': 'Control+KeyV',
  'Ctrl+X': 'Control+KeyX',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  Home: 'Home',
  End: 'End',
  Delete: 'Delete',
  'Shift+Insert': 'Shift+Insert',
};

export function ParseKeys(script) {
  const keys = [];
  for (let i = 0; i < script.length; ++i) {
    if (script[i] !== '{') {
      const c = String.fromCodePoint(script.codePointAt(i));
      if (c.length > 1) ++i;
      keys.push({ Name: c, Key: c });
      continue;
    }
    const end = script.indexOf('}', i);
    const name = end < 0 ? script.slice(i + 1) : script.slice(i + 1, end);
    if (end < 0 || !(name in kNamedKeys)) return { Keys: keys, Error: `unknown key {${name}}` };
    keys.push({ Name: `{${name}}`, Key: kNamedKeys[name] });
    i = end;
  }
  return { Keys: keys };
}
