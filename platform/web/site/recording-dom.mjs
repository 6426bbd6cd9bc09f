// A small stand-in for the browser's document, enough for the DOM library (dom/) to make a
// window in it under Node.js: elements keep their attributes, inline style, text and children,
// and are written out as HTML, their inline style as style rules (a strict content policy
// refuses style attributes), so that the page can hold them before any script runs.

const kVoid = new Set(['img', 'input', 'br', 'hr', 'meta', 'link']);
const kEscapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
const Escape = (text) => String(text).replace(/[&<>"]/g, (c) => kEscapes[c]);
const EscapeText = (text) => String(text).replace(/[&<>]/g, (c) => kEscapes[c]);
const Kebab = (name) => name.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());

class Style {
  constructor() {
    Object.defineProperty(this, 'properties', { value: new Map() });
    return new Proxy(this, {
      set: (target, name, value) => (target.properties.set(Kebab(String(name)), String(value)), true),
    });
  }
  setProperty(name, value) {
    this.properties.set(name, String(value));
  }
}

class Element {
  constructor(document, tag) {
    this.ownerDocument = document;
    this.localName = tag;
    this.tagName = tag.toUpperCase();
    this.attributes = new Map();
    this.style = new Style();
    this.children = [];
    this.parentNode = null;
    this.text = '';
    const attributes = this.attributes;
    this.dataset = new Proxy({}, {
      get: (_, name) => attributes.get('data-' + Kebab(String(name))),
      set: (_, name, value) => (attributes.set('data-' + Kebab(String(name)), String(value)), true),
    });
  }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  hasAttribute(name) { return this.attributes.has(name); }
  removeAttribute(name) { this.attributes.delete(name); }
  get id() { return this.getAttribute('id') ?? ''; }
  get className() { return this.getAttribute('class') ?? ''; }
  set className(value) { this.setAttribute('class', value); }
  get hidden() { return this.hasAttribute('hidden'); }
  set hidden(value) { value ? this.setAttribute('hidden', '') : this.removeAttribute('hidden'); }
  get value() { return this.getAttribute('value') ?? ''; }
  set value(text) { this.setAttribute('value', text); }
  set width(px) { this.setAttribute('width', px); }
  set height(px) { this.setAttribute('height', px); }
  get textContent() { return this.text + this.children.map((c) => c.textContent).join(''); }
  set textContent(text) {
    this.children = [];
    this.text = String(text);
  }
  appendChild(child) {
    child.remove();
    child.parentNode = this;
    this.children.push(child);
    return child;
  }
  remove() {
    if (this.parentNode) this.parentNode.children = this.parentNode.children.filter((c) => c !== this);
    this.parentNode = null;
  }
  contains(other) {
    for (let e = other; e; e = e.parentNode) if (e === this) return true;
    return false;
  }
  closest(selector) {
    const wanted = /^\.([\w-]+)$/.exec(selector);
    if (!wanted) throw new Error(`recording-dom: closest('${selector}') is not understood`);
    for (let e = this; e; e = e.parentNode) if (e.className.split(' ').includes(wanted[1])) return e;
    return null;
  }
  addEventListener() {}
  focus() { this.ownerDocument.activeElement = this; }
  setSelectionRange() {}
  querySelector() { return null; }
  querySelectorAll() { return []; }

  // The selector that names this element in the written page: by its id, or by its name in
  // its window, or by its place in its parent.
  Selector() {
    if (this.id) return `#${this.id}`;
    if (this.dataset.window) return `${this.localName}[data-window="${this.dataset.window}"]`;
    const parent = this.parentNode && this.parentNode.Selector ? this.parentNode.Selector() : this.localName;
    if (this.dataset.name) return `${parent} > [data-name="${this.dataset.name}"]`;
    return `${parent} > :nth-child(${this.parentNode.children.indexOf(this) + 1})`;
  }

  Html() {
    let html = `<${this.localName}`;
    for (const [name, value] of this.attributes) html += value === '' ? ` ${name}` : ` ${name}="${Escape(value)}"`;
    html += '>';
    if (kVoid.has(this.localName)) return html;
    return `${html}${EscapeText(this.text)}${this.children.map((c) => c.Html()).join('')}</${this.localName}>`;
  }

  // Each element's inline style, this one's and its descendants', as style rules.
  StyleRules() {
    let rules = '';
    if (this.style.properties.size)
      rules += `${this.Selector()} { ${[...this.style.properties].map(([k, v]) => `${k}: ${v};`).join(' ')} }\n`;
    return rules + this.children.map((c) => c.StyleRules()).join('');
  }
}

// A document with a body, and a window of the given size around it whose animation frames
// run when RunFrames is called.
export function RecordingWindow({ width, height, language }) {
  const document = { activeElement: null };
  document.createElement = (tag) => new Element(document, tag.toLowerCase());
  document.documentElement = new Element(document, 'html');
  document.body = document.documentElement.appendChild(new Element(document, 'body'));
  document.querySelector = () => null;
  document.querySelectorAll = () => [];
  document.getElementById = () => null;
  document.addEventListener = () => {};
  const frames = [];
  const window = {
    document,
    innerWidth: width,
    innerHeight: height,
    devicePixelRatio: 1,
    navigator: { language },
    addEventListener() {},
    requestAnimationFrame: (f) => frames.push(f),
    RunFrames: () => {
      for (const f of frames.splice(0)) f(0);
    },
  };
  return window;
}
