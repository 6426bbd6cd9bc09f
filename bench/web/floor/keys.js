// The keystroke floor's whole script: the label shows the entry's text as it changes.
const entry = document.querySelector('[data-name="Text2"]');
const label = document.querySelector('[data-name="Label1"]');
entry.addEventListener('input', () => { label.textContent = entry.value; });
entry.focus();
document.documentElement.dataset.ready = '1';
