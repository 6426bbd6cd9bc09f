// Where the focus goes: a press on text keeps it, Tab goes round inside a window, a window or
// box that opens hands it to its first control, and a control gets back its caret.
mergeInto(LibraryManager.library.$TW, {
  // A press on shown text or a picture leaves the focus where it is, as on the desktop. One
  // listener on each window and box: one on each label would make screen readers call every
  // label "clickable", and one on the page a window that has the focus itself.
  keepFocus: function (event) {
    var target = event.target;
    if (target.closest && target.closest('.window, .message-box') && !target.closest('a, button, input'))
      event.preventDefault();
  },
  // Tab and Shift+Tab go round the tab stops of the window or box that has the focus, as on
  // the desktop, never out of it to the page behind.
  cycleTab: function (container) {
    container.addEventListener('keydown', function (event) {
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      var stops = [].filter.call(container.querySelectorAll('a[href], button, input'), function (e) {
        return e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0;
      });
      if (!stops.length) return;
      var at = stops.indexOf(document.activeElement);
      var next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
      event.preventDefault();
      TW.refocus(stops[next]);
    });
  },
  // Gives the focus back to a control. An entry also gets back the caret it had: focused from
  // a mouse click elsewhere, it would otherwise take keys without editing its text.
  refocus: function (e) {
    e.focus();
    if (e.twSelection) e.setSelectionRange(e.twSelection[0], e.twSelection[1]);
  },
  // The focus as a window or box opens. One read through as it opens takes it itself first,
  // and hands it to its first control a moment later, once screen readers have taken in the
  // first focus (Orca skips a focus that a later one has overtaken in its queue), or at once
  // as a key comes, so that the key acts on the control. Orca says a control that takes the
  // focus at once without the window around it: a link alone, and anything while the control
  // that had the focus is gone behind a modal box.
  handOffMs: 300,
  focusFirst: function (win, first) {
    if (!win.twReadThrough || first === win) {
      first.focus();
      return;
    }
    var handOff = function () {
      win.removeEventListener('keydown', handOff, true);
      if (document.activeElement === win) first.focus();
    };
    win.addEventListener('keydown', handOff, true);
    win.focus();
    setTimeout(handOff, TW.handOffMs);
  },
});
