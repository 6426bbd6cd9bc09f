// The first frame the built page holds: its main window and controls are taken over as drawn,
// by their names, instead of being made again.
mergeInto(LibraryManager.library.$TW, {
  // The main window as the built page already holds it, drawn there from the same forms,
  // to be taken over as it is; null when the page holds none (or it is taken already).
  prerendered: function (name) {
    var win = document.querySelector('main[data-window="' + name + '"]');
    if (!win || win.twCookie) return null;
    win.twAdopted = true;
    return win;
  },
  // A control of a window taken over from the page, by its name.
  adopted: function (win, name) {
    return win.twAdopted ? win.twClient.querySelector('[data-name="' + name + '"]') : null;
  },
});
