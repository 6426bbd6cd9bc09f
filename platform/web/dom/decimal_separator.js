// The decimal separator of the browser's language (of the process's locale under Node.js).
mergeInto(LibraryManager.library.$TW, {
  separator: 0,
});

mergeInto(LibraryManager.library, {
  tw_decimal_separator__deps: ['$TW'],
  tw_decimal_separator: function () {
    if (!TW.separator) {
      TW.separator = 46;
      try {
        // Without a browser (the core's tests under Node.js) the process's locale decides.
        var language = typeof navigator !== 'undefined' ? navigator.language : undefined;
        var parts = new Intl.NumberFormat(language).formatToParts(1.5);
        for (var i = 0; i < parts.length; ++i)
          if (parts[i].type === 'decimal' && parts[i].value.length === 1)
            TW.separator = parts[i].value.charCodeAt(0);
      } catch (e) {}
    }
    return TW.separator;
  },
});
