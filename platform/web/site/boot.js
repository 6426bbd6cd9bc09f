// Starts the page: checks that the browser runs WebAssembly, fetches the app's module and checks
// it (once more past every cache when it comes cut or damaged), loads the app's script and
// registers the service worker; until the app runs, keeps the drawn window from taking or
// showing what the app would not and says after a second that it is starting; when the app
// cannot start, the page says why in Czech and offers to try again.
(function () {
  'use strict';
  var kModule = 'tesavor.wasm';
  var kScript = 'tesavor.js';
  // What the page says for each reason the app cannot start; %s is the detail (a status, a type).
  var kReasons = {
    wasm: 'Tento prohlížeč neumí WebAssembly, bez kterého Tesavor nepoběží. Otevřete stránku v novějším prohlížeči.',
    network: 'Tesavor se nepodařilo stáhnout: zařízení je bez připojení k síti, nebo server neodpovídá.',
    cut: 'Stahování Tesavoru se přerušilo, soubor nedorazil celý.',
    damaged: 'Soubor Tesavoru dorazil poškozený, prohlížeč ho nedokáže spustit.',
    server: 'Server soubor Tesavoru nevydal (HTTP %s).',
    type: 'Server poslal skript Tesavoru jako „%s“, ne jako JavaScript, a prohlížeč ho proto odmítl spustit.',
    policy: 'Server stránky svými bezpečnostními pravidly (Content-Security-Policy bez \'wasm-unsafe-eval\') zakazuje WebAssembly, bez kterého Tesavor nepoběží.',
  };
  var kStarting = 'Tesavor se spouští…';
  // The result while the app has not read the code the entry holds.
  var kUnread = '…';
  var root = document.documentElement;
  var failed = false;
  var running = false;

  function Failure(reason, detail) {
    return { Reason: reason, Detail: detail };
  }

  // The note in place of the app, once: what went wrong and a button that loads the page again.
  function Fail(failure) {
    if (failed || root.dataset.ready === '1') return;
    failed = true;
    var reason = kReasons[failure && failure.Reason] ? failure.Reason : 'damaged';
    var note = document.createElement('div');
    note.className = 'boot-failure';
    note.setAttribute('role', 'alert');
    note.dataset.reason = reason;
    var title = document.createElement('p');
    title.className = 'boot-failure-title';
    title.textContent = 'Tesavor se nespustil.';
    var text = document.createElement('p');
    text.textContent = kReasons[reason].replace('%s', String(failure && failure.Detail));
    var retry = document.createElement('button');
    retry.type = 'button';
    retry.textContent = 'Zkusit znovu';
    retry.addEventListener('click', function () { location.reload(); });
    note.append(title, text, retry);
    document.body.prepend(note);
    root.dataset.failed = reason;
    if (status) status.textContent = '';
    retry.focus();
  }

  // Why a file did not come as it should, asked once more of the server: no answer, an HTTP
  // error, a type the browser refuses to run (for a script), a download that breaks off; a
  // file that now comes whole was kept from the page by the network.
  function Diagnose(url, type) {
    return fetch(url, { credentials: 'same-origin', cache: 'no-store' }).then(function (response) {
      if (!response.ok) return Failure('server', response.status);
      var sent = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
      if (type && !type.test(sent)) return Failure('type', sent || 'bez typu');
      return response.arrayBuffer().then(function () { return Failure('network'); }, function () { return Failure('cut'); });
    }, function () {
      return Failure('network');
    });
  }

  // The module's bytes, fetched as the page's preload of it asks (so that one download serves
  // both), or past every cache.
  function Download(init) {
    return fetch(kModule, init).then(function (response) {
      if (!response.ok) throw Failure('server', response.status);
      return response.arrayBuffer().catch(function () { throw Failure('cut'); });
    }, function () {
      throw Failure('network');
    }).then(function (bytes) {
      if (!WebAssembly.validate(bytes)) throw Failure(bytes.byteLength ? 'damaged' : 'cut');
      return bytes;
    });
  }

  // A module that validates and still is not compiled is refused by the page's policy: the
  // browsers say so in the error (a CompileError, or WebKit's EvalError), not always by a
  // violation event. One that does not fit the script (a LinkError) is told as damaged.
  function Instantiate(bytes, imports) {
    return WebAssembly.instantiate(bytes, imports).catch(function (error) {
      var refused = error instanceof WebAssembly.CompileError || error instanceof EvalError ||
                    /Content[ -]Security[ -]Policy|unsafe-eval|CSP/i.test(String(error && error.message));
      throw Failure(refused ? 'policy' : 'damaged');
    });
  }

  // Until the app runs, the window drawn into the page takes only what the app's entry would:
  // digits (at most three: the entry's own limit), no Ctrl keys (the app refuses them all but
  // Ctrl+H, which is backspace); the result shows no value for a code not yet read; Enter, F1
  // or a click given meanwhile is kept, the latest once, and given to the app once it runs.
  var frame = document.querySelector('main[data-window]');
  var entry = frame && frame.querySelector('input');
  var result = frame && frame.querySelector('[data-name="Label1"]');
  var description = entry && document.getElementById(entry.getAttribute('aria-describedby'));
  var status = document.querySelector('.boot-status');
  var asked = null;
  if (entry) {
    var drawn = { Value: entry.value, Result: result && result.textContent, Description: description && description.textContent };
    // The text and selection before the latest edit, put back when the edit is refused.
    var kept = { Value: entry.value, Start: 0, End: 0 };
    var composing = false;
    var Keep = function () {
      if (running || composing) return;
      if (!/^[0-9]*$/.test(entry.value)) {
        entry.value = kept.Value;
        entry.setSelectionRange(kept.Start, kept.End);
      }
      kept.Value = entry.value;
      var same = entry.value === drawn.Value;
      if (result) result.textContent = same ? drawn.Result : kUnread;
      if (description) description.textContent = same ? drawn.Description : '';
    };
    entry.readOnly = false;
    entry.addEventListener('keydown', function (event) {
      if (running || !event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
      if (/^Key[A-Z]$/.test(event.code || '') && event.code !== 'KeyH') event.preventDefault();
    });
    entry.addEventListener('input', function (event) { if (!event.isComposing) Keep(); });
    entry.addEventListener('compositionstart', function () { composing = true; });
    entry.addEventListener('compositionend', function () { composing = false; Keep(); });
    entry.addEventListener('beforeinput', function () { kept.Start = entry.selectionStart; kept.End = entry.selectionEnd; });
    frame.addEventListener('keydown', function (event) {
      if (running || event.isComposing || event.ctrlKey || event.altKey || event.metaKey) return;
      if (event.key !== 'Enter' && event.key !== 'F1') return;
      event.preventDefault();  // F1: not the browser's help
      asked = { Key: event.key, Code: event.code, Target: event.target };
    });
    frame.addEventListener('click', function (event) {
      var control = !running && event.target.closest && event.target.closest('[data-name]');
      if (control && control !== entry) asked = { Click: control };
    });
  }
  // What was asked before the app ran, given to it once its window is drawn with the focus in.
  function Replay() {
    var a = asked;
    asked = null;
    if (!a || !a.Click && !a.Target.isConnected) return;
    if (a.Click) a.Click.click();
    else a.Target.dispatchEvent(new KeyboardEvent('keydown', { key: a.Key, code: a.Code, bubbles: true, cancelable: true }));
  }
  new MutationObserver(function (changes, observer) {
    if (root.dataset.ready !== '1') return;
    observer.disconnect();
    if (status) status.textContent = '';
    Replay();
  }).observe(root, { attributes: true, attributeFilter: ['data-ready'] });
  // A start that takes more than a second is said to be under way, seen and heard.
  setTimeout(function () {
    if (status && !running && !failed) status.textContent = kStarting;
  }, 1000);

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    root.dataset.boot = 'running';
    Fail(Failure('wasm'));
    return;
  }
  var module = Download({ credentials: 'same-origin' }).catch(function () {
    return Download({ credentials: 'same-origin', cache: 'reload' });
  });
  window.Module = {
    instantiateWasm: function (imports, receive) {
      module
        .then(function (bytes) { return Instantiate(bytes, imports); })
        .then(function (result) {
          // The app runs its main as it receives the module, and takes the window over.
          running = true;
          try {
            receive(result.instance, result.module);
          } catch (error) {
            throw Failure('damaged');
          }
        })
        .catch(Fail);
      return {};
    },
  };
  // A script that breaks off while it starts (a damaged copy) is told like a damaged module.
  addEventListener('error', function (event) {
    if (event.filename && new URL(event.filename, location.href).pathname.endsWith('/' + kScript)) Fail(Failure('damaged'));
  });
  var script = document.createElement('script');
  script.src = kScript;
  script.onerror = function () {
    Diagnose(kScript, /^(text|application)\/(x-)?(javascript|ecmascript)$/).then(Fail);
  };
  document.body.appendChild(script);
  // The page is started: the note that a page whose start-up never ran shows is not drawn.
  root.dataset.boot = 'running';

  if ('serviceWorker' in navigator) {
    addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function () {
        // Once the worker has kept the files, the page opens the cache storage itself: WebKit
        // drops what only a worker holds there when the page opens another window (the About
        // window's link), and the next offline start would find none of the files.
        return navigator.serviceWorker.ready.then(function () { return window.caches && caches.keys(); });
      }).catch(function () {
        // No worker (a private window, a plain-http host): the page runs, only not offline.
      });
    });
  }
})();
