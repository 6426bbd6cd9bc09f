// Starts the page: checks that the browser runs WebAssembly, fetches the app's module and checks
// it (once more past every cache when it comes cut or damaged), loads the app's script and
// registers the service worker; when the app cannot start, the page says why in Czech and
// offers to try again.
(function () {
  'use strict';
  var kModule = 'tesavor.wasm';
  var kScript = 'tesavor.js';
  // What the page says for each reason the app cannot start.
  var kReasons = {
    wasm: 'Tento prohlížeč neumí WebAssembly, bez kterého Tesavor nepoběží. Otevřete stránku v novějším prohlížeči.',
    network: 'Tesavor se nepodařilo stáhnout: zařízení je bez připojení k síti, nebo server neodpovídá.',
    cut: 'Stahování Tesavoru se přerušilo, soubor nedorazil celý.',
    damaged: 'Soubor Tesavoru dorazil poškozený, prohlížeč ho nedokáže spustit.',
    server: 'Server soubor Tesavoru nevydal (HTTP %s).',
  };
  var failed = false;

  function Failure(reason, detail) {
    return { Reason: reason, Detail: detail };
  }

  // The note in place of the app, once: what went wrong and a button that loads the page again.
  function Fail(failure) {
    if (failed || document.documentElement.dataset.ready === '1') return;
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
    document.documentElement.dataset.failed = reason;
    retry.focus();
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

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    Fail(Failure('wasm'));
    return;
  }
  var module = Download({ credentials: 'same-origin' }).catch(function () {
    return Download({ credentials: 'same-origin', cache: 'reload' });
  });
  window.Module = {
    instantiateWasm: function (imports, receive) {
      module
        .then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports).catch(function () { throw Failure('damaged'); });
        })
        .then(function (result) { receive(result.instance, result.module); }, Fail);
      return {};
    },
  };
  // A script that breaks off while it starts (a damaged copy) is told like a damaged module.
  addEventListener('error', function (event) {
    if (event.filename && new URL(event.filename, location.href).pathname.endsWith('/' + kScript)) Fail(Failure('damaged'));
  });
  var script = document.createElement('script');
  script.src = kScript;
  script.onerror = function () { Fail(Failure('network')); };
  document.body.appendChild(script);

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
