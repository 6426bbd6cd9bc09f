// Windows: the main window as a <main> region, an owned one as a <dialog> with a title bar,
// shown, brought to the front and closed as the C++ side asks.
mergeInto(LibraryManager.library.$TW, {
  z: 10,
});

mergeInto(LibraryManager.library, {
  tw_window_create__deps: ['$TW', 'tw_window_close', 'tw_command_key'],
  tw_window_create: function (cookie, namePtr, nameLength, titlePtr, titleLength, width, height,
                              tool, dialog, ownerId) {
    var name = TW.ascii(namePtr, nameLength);
    var id = TW.nodes.length;
    var win = ownerId ? null : TW.prerendered(name);
    if (win) {
      win.twClient = win.querySelector('.client');
      win.twNews = win.querySelector('[data-part=announce]');
    } else {
      var heading = TW.el(ownerId ? 'h2' : 'h1', { id: 'tw-title-' + id, 'class': 'title' });
      heading.textContent = TW.text(titlePtr, titleLength);
      var client = TW.el('div', { 'class': 'client', id: 'tw-client-' + id });
      client.style.width = width + 'px';
      client.style.height = height + 'px';
      if (ownerId) {
        win = TW.el('dialog', { 'class': 'window' + (tool ? ' tool' : ''), 'aria-labelledby': heading.id });
        // A window whose whole content is its message takes the focus itself as it opens, so that
        // screen readers read it through (see TW.focusFirst), and is not described by its text
        // as well: Orca would read the text a second time. It is a plain dialog, not an alert
        // dialog: Chromium adds an alert to the accessibility tree twice as it appears (once more
        // to stand for an alert event), and Orca reads an alert through on each add. Its content
        // is an application, where Orca says each control that takes the focus, also the one a
        // closing box gives it back to (elsewhere it keeps quiet when the control that had the
        // focus has gone with the box).
        if (dialog) {
          win.tabIndex = -1;
          client.setAttribute('role', 'application');
        }
        win.twReadThrough = dialog;
        var bar = TW.el('div', { 'class': 'titlebar' });
        // The close box is the mouse's, as a title bar's is; Esc closes from the keyboard.
        var close = TW.el('button', { type: 'button', 'class': 'close', 'aria-label': 'Zavřít', tabindex: '-1' });
        close.textContent = '\u00D7';
        close.addEventListener('click', function () { _tw_window_close(id); });
        bar.appendChild(heading);
        bar.appendChild(close);
        win.appendChild(bar);
        win.addEventListener('cancel', function (event) { event.preventDefault(); });
        TW.cycleTab(win);
      } else {
        win = TW.el('main', { 'class': 'window main', 'aria-labelledby': heading.id, hidden: '' });
        heading.className = 'title visually-hidden';
        win.appendChild(heading);
      }
      win.dataset.window = name;
      win.appendChild(client);
      var news = TW.el('div', { 'class': 'visually-hidden', 'data-part': 'announce', 'aria-live': 'polite', 'aria-atomic': 'true' });
      win.appendChild(news);
      win.twNews = news;
      win.twClient = client;
      document.body.appendChild(win);
    }
    if (!ownerId) TW.mainWidth = width;  // the pictures made next get the scale's picture at once
    win.addEventListener('mousedown', TW.keepFocus);
    win.twOwner = ownerId;
    win.addEventListener('keydown', function (event) {
      var key = TW.commandKey(event);
      if (key < 0 || !TW.nodes[id]) return;
      if (key === 1) event.preventDefault();  // not the browser's help
      // Enter carries no character into the entry; pressed there it is the window's alone.
      if (key === 0 && event.target.tagName === 'INPUT') event.preventDefault();
      _tw_command_key(cookie, key);
    });
    win.twCookie = cookie;
    return TW.add(win);
  },

  tw_window_show__deps: ['$TW'],
  tw_window_show: function (id) {
    var win = TW.nodes[id];
    if (win.tagName === 'DIALOG') {
      // The focus starts on the first tab stop; brought to the front, the window keeps its own.
      var keep = win.open && win.contains(document.activeElement);
      if (!win.open) {
        win.show();
        TW.fitDialog(win);
      }
      win.style.zIndex = String(++TW.z);
      if (!keep) TW.focusFirst(win, win.twClient.querySelector('a, button, input') || win);
    } else {
      win.hidden = false;
      TW.fit();
      // The focus goes in as the first frame is drawn, not before: one layout for both.
      requestAnimationFrame(function () {
        if (win.twFocus) {
          TW.refocus(win.twFocus);
          win.twFocus = null;
        }
      });
    }
  },

  tw_window_close__deps: ['$TW', 'tw_closed'],
  tw_window_close: function (id) {
    var win = TW.nodes[id];
    if (!win || win.twClosing) return;
    var hadFocus = win.contains(document.activeElement);
    if (win.tagName === 'DIALOG') win.close(); else win.hidden = true;
    win.twClosing = true;
    var owner = TW.nodes[win.twOwner];
    TW.later(function () {
      if (TW.nodes[id] !== win) return;  // already gone with its C++ side
      win.twClosing = false;
      _tw_closed(win.twCookie);
    });
    // As the owner becomes the active window again, its entry gets the keys again.
    if (owner && (hadFocus || document.activeElement === document.body)) {
      var entry = owner.querySelector('input');
      if (entry) TW.refocus(entry);
    }
  },
});
