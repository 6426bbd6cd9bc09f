// The Content-Security-Policy the page runs under with nothing refused: its own files only,
// and WebAssembly compiled from them; and the walk through every window that a check under it
// takes.
export const kStrictCsp = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// The result's report and its OK, then the About window, its message box and their closing:
// every window whose code must run under the policy. What went wrong, each note led by load.
export async function OpenEveryWindow(app, load) {
  const faults = [];
  await app.Click('Label1');
  await app.PressOk();
  await app.Click('Image1');
  await app.Click('Form2.Image1');
  const state = await app.State();
  if (state.About !== 1 || state.Boxes.length !== 1) faults.push(`${load}: the About window and its message box did not both open`);
  await app.PressOk();
  await app.CloseForm2();
  return faults;
}
