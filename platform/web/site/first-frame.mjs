#!/usr/bin/env node
// Writes the app's first frame into the built page: runs the page script and its module, as
// built, under Node.js against a recording document (recording-dom.mjs) until the app says it
// is ready, and puts the main window it made, its style rules and the preload of its picture
// in place of the page's placeholders, so that the page shows the frame before any script runs.
//   node first-frame.mjs SCRIPT.js MODULE.wasm PAGE.html [STYLE-FILE]
// The placeholders: <!-- first frame --> in the body, <!-- first picture --> in the head, and
// /* first frame */ in the page's style (in STYLE-FILE where the style is a file of its own).
import { readFileSync, writeFileSync } from 'node:fs';
import { createContext, runInContext } from 'node:vm';
import { RecordingWindow } from './recording-dom.mjs';

const [scriptFile, wasmFile, pageFile, styleFile = pageFile] = process.argv.slice(2);
if (!pageFile) throw new Error('usage: first-frame.mjs SCRIPT.js MODULE.wasm PAGE.html [STYLE-FILE]');

// A desktop-sized window: the frame drawn at scale 1; the style rules give the viewport's scale.
const window = RecordingWindow({ width: 1024, height: 768, language: 'cs-CZ' });
const wasm = readFileSync(wasmFile);
const context = createContext({
  ...window,
  console,
  setTimeout,
  clearTimeout,
  TextDecoder,
  // The module comes as the browser fetches it; the page script then compiles it from its bytes.
  fetch: async () => ({ ok: true, arrayBuffer: async () => wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength) }),
});
context.window = context;
context.self = context;
runInContext('delete WebAssembly.instantiateStreaming;', context);
runInContext(readFileSync(scriptFile, 'utf8'), context, { filename: scriptFile });

// The frames run until the app says it is ready, or has stopped on an error, or 30 s have gone.
const { document } = window;
const started = Date.now();
const stopped = () => runInContext('typeof ABORT !== "undefined" && ABORT', context);
while (document.documentElement.dataset.ready !== '1' && !stopped() && Date.now() - started < 30000) {
  await new Promise((r) => setTimeout(r, 5));
  window.RunFrames();
}
if (document.documentElement.dataset.ready !== '1')
  throw new Error(`first-frame: the app ${stopped() ? 'stopped on an error' : 'did not say it is ready within 30 s'}`);
const windows = document.body.children.filter((e) => e.localName === 'main');
if (windows.length !== 1) throw new Error(`first-frame: the app made ${windows.length} main windows, expected one`);
const main = windows[0];

// The picture the frame shows first, preloaded as the image itself will choose it, ahead of
// the module: it is the largest thing the first frame draws.
const picture = (function Find(e) {
  return e.localName === 'img' ? e : e.children.map(Find).find(Boolean);
})(main);
const preload = picture
  ? `<link rel="preload" as="image" fetchpriority="high" href="${picture.getAttribute('src')}" imagesrcset="${picture.getAttribute('srcset')}" imagesizes="${picture.getAttribute('sizes')}">`
  : '';
const rules = runInContext('TW.scaleRule()', context) + main.StyleRules();

// As sent, the window's entries take nothing: without boot.js, which takes the mark away as it
// starts, nothing would ever read what is typed.
(function ReadOnly(e) {
  if (e.localName === 'input') e.setAttribute('readonly', '');
  e.children.forEach(ReadOnly);
})(main);

const Fill = (file, marker, text) => {
  const page = readFileSync(file, 'utf8');
  if (!page.includes(marker)) throw new Error(`first-frame: ${file} has no ${marker} to fill`);
  writeFileSync(file, page.replace(marker, () => text));
};
Fill(pageFile, '<!-- first frame -->', main.Html());
Fill(pageFile, '<!-- first picture -->', preload);
Fill(styleFile, '/* first frame */', rules);
