// The application: tells the page once its first frame is drawn.
mergeInto(LibraryManager.library, {
  tw_app_ready__deps: ['$TW'],
  tw_app_ready: function () {
    requestAnimationFrame(function () { document.documentElement.dataset.ready = '1'; });
  },
});
