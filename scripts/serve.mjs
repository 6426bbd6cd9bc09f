#!/usr/bin/env node
// Serves the built web app (dist/web) on 127.0.0.1 for trying it in a browser, with the headers
// the README suggests (the strict Content-Security-Policy, a revalidated cache), until Ctrl+C.
//   node scripts/serve.mjs [--dist DIR] [--port N]   (port 0, the default, takes a free one)
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { StartServer } from '../tests/web/lib/server.mjs';
import { kStrictCsp } from '../tests/web/lib/csp.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dist = resolve(option('--dist', join(repo, 'dist/web')));
if (!existsSync(join(dist, 'index.html'))) {
  console.error(`serve: ${dist} holds no built page; 'make web' builds it`);
  process.exit(1);
}
const server = await StartServer([dist], { Csp: kStrictCsp, Port: Number(option('--port', 0)) }).catch((error) => {
  console.error(`serve: ${error.message}`);
  process.exit(1);
});
console.log(`Tesavor is served from ${dist} at ${server.Origin}/ (Ctrl+C ends)`);
process.on('SIGINT', () => server.Close().then(() => process.exit(0)));
process.on('SIGTERM', () => server.Close().then(() => process.exit(0)));
