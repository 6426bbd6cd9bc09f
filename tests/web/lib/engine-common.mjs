// What the Firefox and WebKit adapters share: reading a Playwright key chord, waiting for a
// condition, a free loopback port, and the stand-in for the maker's site behind their proxy.
import { createServer } from 'node:http';
import { createServer as createNetServer } from 'node:net';

// "Control+KeyC" as { Modifiers: ['Control'], Key: 'KeyC' }; "+" alone is the plus key.
export function KeyChord(chord) {
  const parts = chord.length > 1 ? chord.split('+') : [chord];
  if (parts.at(-1) === '') parts.splice(-2, 2, '+');
  return { Modifiers: parts.slice(0, -1), Key: parts.at(-1) };
}

// Polls `probe` until it holds; throws when `timeout` ms pass first.
export async function PollUntil(probe, timeout = 30000, what = 'the condition') {
  const end = Date.now() + timeout;
  for (;;) {
    if (await probe()) return;
    if (Date.now() > end) throw new Error(`${what} did not come within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

export function FreePort() {
  return new Promise((resolve, reject) => {
    const s = createNetServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The proxy the browsers send every request for another host to: it answers each plain-HTTP
// request with a small page titled "maker" (what the About link opens stands in for the maker's
// site, and nothing leaves the machine) and refuses tunnels; `SetUnreachable(true)` makes it
// drop every connection, as an address that cannot be reached.
export async function StartMakerStandIn() {
  let unreachable = false;
  const asked = [];
  const server = createServer((request, response) => {
    asked.push(request.url);
    if (unreachable) return request.socket.destroy();
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
    response.end('<!doctype html><title>maker</title>');
  });
  server.on('connect', (request, socket) => socket.destroy());
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    Port: server.address().port,
    Asked: asked,
    SetUnreachable: (u) => (unreachable = u),
    Close: () =>
      new Promise((resolve) => {
        server.closeAllConnections?.();
        server.close(resolve);
      }),
  };
}
