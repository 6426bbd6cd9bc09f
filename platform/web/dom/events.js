// How the elements' events reach the C++ side: after the event's own work, the window's command
// keys by name, and clicks on the elements that listen for them.
mergeInto(LibraryManager.library.$TW, {
  // Runs the C++ handler for the event from the event loop, after the event's own work.
  later: function (f) {
    setTimeout(f, 0);
  },
  commandKey: function (event) {
    if (event.isComposing) return -1;
    switch (event.key) {
      case 'Enter': return 0;
      case 'F1': return 1;
      case 'Escape': case 'Esc': return 2;
    }
    return -1;
  },
  // The control character Ctrl with a letter types on the desktop (Ctrl+V is 22), or 0. The
  // letter is the one the layout gives the key, wherever the key lies (on Dvorak the key that
  // types v is where a US keyboard has its period); a layout without Latin letters takes them
  // from the keys' places, as the desktop's shortcuts do.
  controlCharacter: function (event) {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return 0;
    var key = event.key || '';
    var letter = /^[A-Za-z]$/.test(key) ? key : null;
    if (!letter && key.length === 1 && !/^[\x20-\x7E]$/.test(key)) {
      var place = /^Key([A-Z])$/.exec(event.code || '');
      if (place) letter = place[1];
    }
    return letter ? letter.toUpperCase().charCodeAt(0) - 64 : 0;
  },
});

mergeInto(LibraryManager.library, {
  // Only an element with a click handler listens for clicks: screen readers call an element
  // with a listener "clickable".
  tw_clickable__deps: ['$TW', 'tw_click'],
  tw_clickable: function (id) {
    var e = TW.nodes[id];
    if (e.twClickable) return;
    e.twClickable = true;
    e.addEventListener('click', function () { _tw_click(e.twCookie); });
  },
});
