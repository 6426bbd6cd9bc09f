// Lines: a thin rule drawn between two points of a window.
mergeInto(LibraryManager.library, {
  tw_line_create__deps: ['$TW'],
  tw_line_create: function (windowId, x1, y1, x2, y2, rgb) {
    var e = TW.el('div', { 'class': 'line-shape', 'aria-hidden': 'true' });
    TW.place(e, Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) || 1, Math.abs(y2 - y1) || 1);
    e.style.background = TW.color(rgb);
    TW.nodes[windowId].twClient.appendChild(e);
    return TW.add(e);
  },
});
