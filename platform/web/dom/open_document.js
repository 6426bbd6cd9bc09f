// The address opener: a web address opens in a new browsing context, with no way back to this one.
mergeInto(LibraryManager.library, {
  tw_open_document__deps: ['$TW'],
  tw_open_document: function (ptr, length) {
    window.open(TW.text(ptr, length), '_blank', 'noopener');
  },
});
