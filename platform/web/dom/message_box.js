// Message boxes: a modal <dialog> with an icon, the text and OK, read through as it opens and
// giving the focus back as it closes.
mergeInto(LibraryManager.library.$TW, {
  // Before a modal box the windows behind are dropped from the accessibility tree, and put back
  // as it closes: their news, put back too, would be said again. It is said once, then gone.
  forgetNews: function () {
    document.querySelectorAll('[data-part=announce]').forEach(function (news) { news.textContent = ''; });
  },
  icons: {
    information: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true"><circle cx="16" cy="16" r="14" fill="#1c5fb8" stroke="#0d3a78"/><circle cx="16" cy="9" r="2.2" fill="#fff"/><rect x="13.8" y="13" width="4.4" height="12" rx="1" fill="#fff"/></svg>',
    warning: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true"><path d="M16 2 L31 29 H1 Z" fill="#f5c211" stroke="#8a6d00" stroke-linejoin="round"/><rect x="14.3" y="10" width="3.4" height="11" rx="1" fill="#000"/><circle cx="16" cy="25" r="1.9" fill="#000"/></svg>',
  },
});

mergeInto(LibraryManager.library, {
  tw_message_show__deps: ['$TW'],
  tw_message_show: function (ownerId, titlePtr, titleLength, textPtr, textLength, style) {
    var icon = { 0x40: 'information', 0x30: 'warning' }[style & 0xF0] || 'none';
    var id = 'tw-message-' + (TW.messages = (TW.messages || 0) + 1);
    // The box is named by its title and text: a screen reader says a short text with the name
    // as the box opens, where it would leave it out as too like the title (Orca 48).
    var box = TW.el('dialog', {
      'class': 'message-box', 'data-style': String(style), 'aria-labelledby': id + '-title ' + id + '-text',
    });
    var title = TW.el('h2', { 'data-part': 'title', id: id + '-title', 'class': 'titlebar' });
    title.textContent = TW.text(titlePtr, titleLength);
    var body = TW.el('div', { 'class': 'body' });
    var picture = TW.el('div', { 'data-part': 'icon', 'data-icon': icon });
    if (icon !== 'none') {
      picture.innerHTML = TW.icons[icon];
      picture.setAttribute('role', 'img');
      picture.setAttribute('aria-label', icon === 'information' ? 'Informace' : 'Upozornění');
    }
    var text = TW.el('p', { 'data-part': 'text', id: id + '-text' });
    text.textContent = TW.text(textPtr, textLength).replace(/\r\n/g, '\n');
    var ok = TW.el('button', { type: 'button', 'data-part': 'ok' });
    ok.textContent = 'OK';
    var buttons = TW.el('div', { 'class': 'buttons' });
    buttons.appendChild(ok);
    body.appendChild(picture);
    body.appendChild(text);
    box.appendChild(title);
    box.appendChild(body);
    box.appendChild(buttons);
    // OK, Esc or any other way of closing ends the box at once and gives the focus back, so
    // that the next keystroke reaches the control that had it.
    var before = document.activeElement;
    var done = false;
    var finish = function () {
      if (done) return;
      done = true;
      if (box.open) box.close();
      if (before && before.isConnected) TW.refocus(before);
      TW.later(function () { box.remove(); });
    };
    ok.addEventListener('click', finish);
    box.addEventListener('cancel', function (event) {
      event.preventDefault();
      finish();
    });
    box.addEventListener('close', finish);
    box.addEventListener('mousedown', TW.keepFocus);
    TW.cycleTab(box);
    document.body.appendChild(box);
    TW.forgetNews();
    // Read through as it opens, as a window whose content is its message is (see tw_window_create).
    box.tabIndex = -1;
    box.twReadThrough = true;
    box.showModal();
    TW.focusFirst(box, ok);
  },
});
