// A second release of the built page for the update tests: a copy of the folder whose page and
// module differ from the first (a marker in the page, a custom section in the module, which
// changes its bytes and nothing it does) and whose service worker names them with their new
// SHA-256 and a new version, as the build would.
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const Sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A wasm custom section: id 0, its size, the name's length and the name, then the payload (all
// sizes here below 128, so one LEB128 byte each).
function CustomSection(name, payload) {
  const body = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(payload)]);
  return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// The release marker a page carries: null for the build's own page.
export const kReleaseMarker = (n) => `<meta name="tesavor-release" content="${n}">`;

// Copies `dist` to a fresh folder as release `n`; gives the folder and the SHA-256 of its page
// and module.
export function MakeRelease(dist, n) {
  const dir = mkdtempSync(join(tmpdir(), `tesavor-release-${n}-`));
  cpSync(dist, dir, { recursive: true });
  const changed = {};
  const edit = (name, change) => {
    const before = readFileSync(join(dir, name));
    const after = change(before);
    writeFileSync(join(dir, name), after);
    changed[Sha256(before)] = Sha256(after);
    return Sha256(after);
  };
  const page = edit('index.html', (b) => Buffer.from(b.toString('utf8').replace('<head>', `<head>\n${kReleaseMarker(n)}`)));
  const module = edit('tesavor.wasm', (b) => Buffer.concat([b, CustomSection('tesavor-release', String(n))]));
  edit('sw.js', (b) => {
    let text = b.toString('utf8');
    for (const [from, to] of Object.entries(changed)) text = text.replaceAll(from, to);
    if (!/tesavor-[0-9a-f]{16}/.test(text)) throw new Error('sw.js names no cache tesavor-<version> to change');
    return Buffer.from(text.replace(/tesavor-[0-9a-f]{16}/, `tesavor-${Sha256(page + module).slice(0, 16)}`));
  });
  return { Dir: dir, Page: page, Module: module };
}
