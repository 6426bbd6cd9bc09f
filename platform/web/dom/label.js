// Labels: a text or a link at its place in a window, its caption, and the news it announces
// through the window's live region.
mergeInto(LibraryManager.library, {
  tw_label_create__deps: ['$TW'],
  tw_label_create: function (cookie, windowId, namePtr, nameLength, x, y, w, h, fontPx, bold,
                             rgb, center, sizing, upArrow, link, accessiblePtr, accessibleLength) {
    var win = TW.nodes[windowId];
    var name = TW.ascii(namePtr, nameLength);
    var accessible = TW.text(accessiblePtr, accessibleLength);
    var e = TW.adopted(win, name);
    if (!e) {
      if (link) {
        e = TW.el('a', { 'class': 'label link', rel: 'noopener', target: '_blank' });
      } else {
        e = TW.el('div', { 'class': 'label' });
      }
      e.dataset.name = name;
      // A named text is read as its name and its text, as on the desktop; the name is a text of
      // the style sheet's, before it and not shown, not a role (Orca says "comment" before a
      // note) nor aria-label (a plain element may not have one, and Orca reads a window's texts,
      // not names).
      if (accessible && !link) e.dataset.said = accessible + ': ';
      TW.place(e, x, y, sizing === 1 ? -1 : w, sizing === 1 ? -1 : h);
      e.className += sizing === 2 ? ' wrap' : ' line';
      TW.font(e, fontPx, bold);
      e.style.color = TW.color(rgb);
      if (center) e.style.textAlign = 'center';
      if (upArrow) e.style.cursor = 'pointer';
      win.twClient.appendChild(e);
    }
    e.twName = accessible;
    e.twCookie = cookie;
    if (link) {
      // The address is opened by the click handler, once.
      e.addEventListener('click', function (event) { event.preventDefault(); });
      // Space acts on the link as Enter does, once a press.
      e.addEventListener('keydown', function (event) {
        if (event.key === ' ' || (event.key === 'Enter' && event.repeat)) event.preventDefault();
        if (event.key === ' ' && !event.repeat) e.click();
      });
    }
    return TW.add(e);
  },

  tw_label_set_caption__deps: ['$TW'],
  tw_label_set_caption: function (id, ptr, length) {
    var e = TW.nodes[id];
    var caption = TW.text(ptr, length);
    if (e.textContent !== caption) TW.setText(e, caption);  // a taken-over caption stays as drawn
    if (e.tagName === 'A') e.setAttribute('href', caption);
    if (e.twName && e.tagName === 'A') e.setAttribute('aria-label', e.twName + ': ' + caption);
  },

  tw_label_announce__deps: ['$TW'],
  tw_label_announce: function (id, ptr, length) {
    var e = TW.nodes[id];
    var news = e.twNews || (e.twNews = e.closest('.window').twNews);  // looked up once
    var message = TW.text(ptr, length);
    // The same message again is news again, but a screen reader takes a text equal to the one
    // before as a repeat of it and drops it: every other message carries a no-break space after
    // it, which is not said.
    news.twFlip = !news.twFlip;
    TW.setText(news, news.twFlip ? message + '\u00A0' : message);
  },
});
