// Starts the page: loads the app's script and registers the service worker that keeps the page
// for offline use.
(function () {
  var script = document.createElement('script');
  script.src = 'tesavor.js';
  document.body.appendChild(script);
  if ('serviceWorker' in navigator) {
    addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    });
  }
})();
