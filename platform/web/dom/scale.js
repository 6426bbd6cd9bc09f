// The scale the windows are drawn at: the main window fills a phone's width, an owned window
// sits in the middle of its owner, and the built page carries the same scale as CSS.
mergeInto(LibraryManager.library.$TW, {
  scale: 1,
  mainWidth: 0,
  // The main window fills the phone's width; every window and box is drawn at that scale.
  fit: function () {
    if (!TW.mainWidth) return;
    // The window with its margins; a narrow screen gets it as wide as it is, a wide one at 1x.
    // Only the viewport is read, so that the first frame is laid out once. TW.mainScaled says
    // the same in CSS for the built page.
    var size = TW.mainWidth + 16;
    var width = window.innerWidth;
    var scale = width < 2 * size ? Math.min(width / size, Math.max(1, (window.innerHeight - 16) / size)) : 1;
    scale = Math.max(0.5, Math.min(scale, 3));
    if (scale !== TW.scale) {
      TW.scale = scale;
      document.documentElement.style.setProperty('--scale', String(scale));
    }
    document.querySelectorAll('dialog.window').forEach(TW.fitDialog);
    document.querySelectorAll('img[data-image]').forEach(TW.sharpen);
  },
  // TW.fit's scale in CSS, for the page as built, before any script runs: a width of px
  // pixels at the main window's scale, as a media query and a length (an image's sizes).
  mainWide: function () {
    return '(min-width: ' + 2 * (TW.mainWidth + 16) + 'px)';
  },
  mainScaled: function (px) {
    var size = TW.mainWidth + 16;
    return 'clamp(' + px / 2 + 'px, min(' + 100 * px / size + 'vw, max(' + px + 'px, (100vh - 16px) * ' + px / size + ')), ' + 3 * px + 'px)';
  },
  mainSizes: function (px) {
    return TW.mainWide() + ' ' + px + 'px, ' + TW.mainScaled(px);
  },
  // The style rule that gives the page TW.fit's scale; the built page carries it.
  scaleRule: function () {
    return 'html { --scale: tan(atan2(' + TW.mainScaled(1000) + ', 1000px)); }\n@media ' + TW.mainWide() + ' { html { --scale: 1; } }\n';
  },
  // An owned window at the main window's scale, or smaller where the screen is narrower, in
  // the middle of its owner and inside the page.
  fitDialog: function (win) {
    var width = document.documentElement.clientWidth;
    var natural = parseInt(win.twClient.style.width, 10) + 2;
    win.style.setProperty('--scale', String(Math.min(TW.scale, (width - 8) / natural)));
    if (!win.open) return;
    var owner = TW.nodes[win.twOwner];
    var o = owner.getBoundingClientRect();
    var r = win.getBoundingClientRect();
    win.style.left = Math.max(4, Math.min(o.left + (o.width - r.width) / 2, width - r.width - 4)) + 'px';
    var height = document.documentElement.clientHeight;
    win.style.top = Math.max(4, Math.min(o.top + (o.height - r.height) / 2, height - r.height - 4)) + 'px';
  },
});
