// The Content-Security-Policy the page runs under with nothing refused: its own files only,
// and WebAssembly compiled from them.
export const kStrictCsp = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
