// The DOM side of the web backend: windows, controls, message boxes and the address opener
// as page elements. The C++ side calls the tw_* functions below; the elements' events go back
// to it through the functions it exports (tw_click, tw_key_press, tw_change, ...), each with
// the cookie the C++ object gave when it made the element.
mergeInto(LibraryManager.library, {
  $TW__postset: 'TW.init();',
  $TW: {
    nodes: [null],  // element id -> element; 0 is no element
    scale: 1,
    mainWidth: 0,
    z: 10,
    init: function () {
      if (typeof window === 'undefined') return;  // the core's tests under Node.js
      var fit = function () { TW.fit(); };
      window.addEventListener('resize', fit);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
      window.addEventListener('languagechange', function () { TW.separator = 0; });
    },
    add: function (node) {
      TW.nodes.push(node);
      return TW.nodes.length - 1;
    },
    text: function (ptr, length) {
      var s = '';
      for (var i = 0; i < length; i += 1024)
        s += String.fromCharCode.apply(null, HEAPU16.subarray((ptr >> 1) + i, (ptr >> 1) + Math.min(length, i + 1024)));
      return s;
    },
    ascii: function (ptr, length) {
      return String.fromCharCode.apply(null, HEAPU8.subarray(ptr, ptr + length));
    },
    color: function (rgb) {
      return '#' + (0x1000000 + rgb).toString(16).slice(1);
    },
    // The background moved just far enough from the text colour for a contrast of 4.5:1, the
    // least that normal-sized text needs to be legible (WCAG AA); a pair that has it is kept.
    legible: function (foreground, background) {
      var luminance = function (rgb) {
        var l = 0;
        [[16, 0.2126], [8, 0.7152], [0, 0.0722]].forEach(function (c) {
          var v = (rgb >> c[0] & 255) / 255;
          l += c[1] * (v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4));
        });
        return l;
      };
      var ratio = function (a, b) {
        var la = luminance(a), lb = luminance(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
      };
      var darken = luminance(foreground) > luminance(background);
      for (var step = 0; step < 64 && ratio(foreground, background) < 4.5; ++step) {
        var next = 0;
        for (var shift = 0; shift <= 16; shift += 8) {
          var v = background >> shift & 255;
          v = darken ? Math.max(0, v - 1) : Math.min(255, v + 1);
          next |= v << shift;
        }
        background = next;
      }
      return background;
    },
    el: function (tag, props) {
      var e = document.createElement(tag);
      for (var k in props) e.setAttribute(k, props[k]);
      return e;
    },
    font: function (e, px, bold) {
      e.style.fontSize = px + 'px';
      e.style.fontWeight = bold ? 'bold' : 'normal';
    },
    place: function (e, x, y, w, h) {
      e.style.left = x + 'px';
      e.style.top = y + 'px';
      if (w >= 0) e.style.width = w + 'px';
      if (h >= 0) e.style.height = h + 'px';
    },
    images: [
      { src: 'capacitor.gif', src2x: 'capacitor@2x.png', width: 224, height: 229 },
      { src: 'icon-32.png', src2x: 'icon-64.png', width: 32, height: 32 },
    ],
    // A picture of the main window names both of its files with the size it is drawn at, so
    // that the browser, even before any script runs, fetches the one the screen needs; one of
    // an owned window is given the file for its scale (see TW.sharpen).
    setImage: function (img, index, win) {
      var image = TW.images[index];
      img.width = image.width;
      img.height = image.height;
      img.dataset.image = index;
      if (win.tagName === 'MAIN') {
        img.setAttribute('sizes', TW.mainSizes(image.width));
        img.setAttribute('srcset', image.src + ' ' + image.width + 'w, ' + image.src2x + ' ' + 2 * image.width + 'w');
        img.setAttribute('src', image.src);
      } else {
        TW.sharpen(img);
      }
    },
    // Scaled up, the 1x picture would blur: the 2x one is drawn at the same size instead.
    sharpen: function (img) {
      var image = TW.images[img.dataset.image];
      if (!image || img.hasAttribute('srcset')) return;
      var sharp = TW.scale * (window.devicePixelRatio || 1) > 1;
      var src = sharp ? image.src2x : image.src;
      if (img.getAttribute('src') !== src) img.setAttribute('src', src);
    },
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
    // Before a modal box the windows behind are dropped from the accessibility tree, and put back
    // as it closes: their news, put back too, would be said again. It is said once, then gone.
    forgetNews: function () {
      document.querySelectorAll('[data-part=announce]').forEach(function (news) { news.textContent = ''; });
    },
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
    separator: 0,
    icons: {
      information: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true"><circle cx="16" cy="16" r="14" fill="#1c5fb8" stroke="#0d3a78"/><circle cx="16" cy="9" r="2.2" fill="#fff"/><rect x="13.8" y="13" width="4.4" height="12" rx="1" fill="#fff"/></svg>',
      warning: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true"><path d="M16 2 L31 29 H1 Z" fill="#f5c211" stroke="#8a6d00" stroke-linejoin="round"/><rect x="14.3" y="10" width="3.4" height="11" rx="1" fill="#000"/><circle cx="16" cy="25" r="1.9" fill="#000"/></svg>',
    },
  },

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

  tw_node_remove__deps: ['$TW'],
  tw_node_remove: function (id) {
    var node = TW.nodes[id];
    if (!node) return;
    TW.nodes[id] = null;
    if (node.tagName === 'DIALOG' && node.open) node.close();
    node.remove();
  },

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
    if (e.textContent !== caption) e.textContent = caption;  // a taken-over caption stays as drawn
    if (e.tagName === 'A') e.setAttribute('href', caption);
    if (e.twName && e.tagName === 'A') e.setAttribute('aria-label', e.twName + ': ' + caption);
  },

  tw_label_announce__deps: ['$TW'],
  tw_label_announce: function (id, ptr, length) {
    var e = TW.nodes[id];
    var news = e.closest('.window').twNews;
    var message = TW.text(ptr, length);
    // The same message again is news again, but a screen reader takes an inserted text equal
    // to the one before as a repeat of it and drops it: every other message carries a no-break
    // space after it, which is not said.
    news.twFlip = !news.twFlip;
    news.textContent = news.twFlip ? message + '\u00A0' : message;
  },

  // Only an element with a click handler listens for clicks: screen readers call an element
  // with a listener "clickable".
  tw_clickable__deps: ['$TW', 'tw_click'],
  tw_clickable: function (id) {
    var e = TW.nodes[id];
    if (e.twClickable) return;
    e.twClickable = true;
    e.addEventListener('click', function () { _tw_click(e.twCookie); });
  },

  tw_picture_create__deps: ['$TW'],
  tw_picture_create: function (cookie, windowId, namePtr, nameLength, x, y, w, h, image, button,
                               accessiblePtr, accessibleLength) {
    var win = TW.nodes[windowId];
    var name = TW.ascii(namePtr, nameLength);
    var e = TW.adopted(win, name);
    if (e) {
      e.twImg = e.tagName === 'IMG' ? e : e.querySelector('img');
    } else {
      var accessible = TW.text(accessiblePtr, accessibleLength);
      var img = TW.el('img', { alt: button ? '' : accessible, draggable: 'false' });
      e = img;
      if (button) {
        e = TW.el('button', { type: 'button', 'class': 'picture-button', 'aria-label': accessible });
        e.appendChild(img);
      }
      e.className += ' picture';
      e.dataset.name = name;
      TW.place(e, x, y, button ? w : -1, button ? h : -1);
      if (image >= 0) TW.setImage(img, image, win);
      e.twImg = img;
      win.twClient.appendChild(e);
    }
    e.twCookie = cookie;
    return TW.add(e);
  },

  tw_picture_set_image__deps: ['$TW'],
  tw_picture_set_image: function (id, image) {
    var e = TW.nodes[id];
    TW.setImage(e.twImg, image, e.closest('.window'));
  },

  tw_line_create__deps: ['$TW'],
  tw_line_create: function (windowId, x1, y1, x2, y2, rgb) {
    var e = TW.el('div', { 'class': 'line-shape', 'aria-hidden': 'true' });
    TW.place(e, Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) || 1, Math.abs(y2 - y1) || 1);
    e.style.background = TW.color(rgb);
    TW.nodes[windowId].twClient.appendChild(e);
    return TW.add(e);
  },

  tw_entry_create__deps: ['$TW', 'tw_key_press', 'tw_change'],
  tw_entry_create: function (cookie, windowId, namePtr, nameLength, x, y, w, h, textPtr,
                             textLength, maxLength, center, background, foreground, fontPx, bold,
                             accessiblePtr, accessibleLength) {
    var win = TW.nodes[windowId];
    var name = TW.ascii(namePtr, nameLength);
    var last = TW.text(textPtr, textLength);
    var input = TW.adopted(win, name);
    if (input) {
      input.twDescription = document.getElementById(input.getAttribute('aria-describedby'));
    } else {
      input = TW.el('input', {
        type: 'text', inputmode: 'numeric', maxlength: String(maxLength), autocomplete: 'off',
        autocorrect: 'off', autocapitalize: 'off', spellcheck: 'false', enterkeyhint: 'done',
        'class': 'entry', 'aria-label': TW.text(accessiblePtr, accessibleLength),
      });
      input.dataset.name = name;
      TW.place(input, x, y, w, h);
      TW.font(input, fontPx, bold);
      input.style.background = TW.color(TW.legible(foreground, background));
      input.style.color = TW.color(foreground);
      if (center) input.style.textAlign = 'center';
      input.value = last;
      var description = TW.el('span', { 'class': 'visually-hidden', id: 'tw-description-' + TW.nodes.length });
      input.setAttribute('aria-describedby', description.id);
      input.twDescription = description;
      win.twClient.appendChild(input);
      win.appendChild(description);
    }
    input.twDescribes = '';

    // The text as it now stands goes to Change, cut to the limit, once per change.
    var changed = function () {
      if (input.value.length > maxLength) {
        var caret = Math.min(input.selectionStart, maxLength);
        input.value = input.value.slice(0, maxLength);
        input.setSelectionRange(caret, caret);
      }
      if (input.value === last) return;
      last = input.value;
      var n = Math.min(last.length, TW.textBuffer.length);
      for (var i = 0; i < n; ++i) HEAPU16[(TW.textBuffer.ptr >> 1) + i] = last.charCodeAt(i);
      _tw_change(cookie, n);
    };
    // Each typed character passes KeyPress before it is applied; what it gives is applied in
    // its place (0: nothing). Gives whether it applied the text itself: when every character
    // passes unchanged, the browser may apply it as it is. A text of several characters (an
    // input method's or a phone keyboard's) goes through one character at a time, as the
    // desktop's input methods hand it over.
    var typeIn = function (typed, always) {
      var out = '';
      var same = true;
      for (var i = 0; i < typed.length; ++i) {
        var code = typed.charCodeAt(i);
        var key = code > 0x7FFF ? 0x7FFF : code;  // no 16-bit code stands for it
        var applied = _tw_key_press(cookie, key);
        if (applied !== key) same = false;
        if (applied === 8) out += '\b';
        else if (applied >= 0x20) out += String.fromCharCode(applied);
      }
      if (same && !always) return false;
      for (var j = 0; j < out.length; ++j) {
        var start = input.selectionStart, end = input.selectionEnd;
        if (out[j] === '\b') {
          if (start === end && start > 0) start -= 1;
          input.setRangeText('', start, end, 'end');
        } else if (input.value.length - (end - start) < maxLength) {
          input.setRangeText(out[j], start, end, 'end');
        }
      }
      changed();
      return true;
    };
    // Pasted and dropped text goes straight to Change.
    input.addEventListener('beforeinput', function (event) {
      var type = event.inputType;
      var typed;
      if (type === 'insertText' && event.data != null) typed = event.data;
      else if (type === 'deleteContentBackward') typed = '\b';
      else return;
      if (typeIn(typed, false)) event.preventDefault();
    });
    // A composition cannot be refused while it runs: the text goes back to what it was when the
    // composition started, and the committed text is then typed in.
    input.addEventListener('compositionstart', function () {
      input.twComposing = { value: input.value, start: input.selectionStart, end: input.selectionEnd };
    });
    input.addEventListener('compositionend', function (event) {
      var before = input.twComposing;
      input.twComposing = null;
      if (!before) return;
      input.value = before.value;
      input.setSelectionRange(before.start, before.end);
      typeIn(event.data || '', true);
    });
    // Ctrl with a letter is a control character on the desktop (Ctrl+V is 22): it passes
    // KeyPress like any other, and a refused one does nothing, so neither paste nor copy.
    input.addEventListener('keydown', function (event) {
      if (!event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
      var letter = /^Key([A-Z])$/.exec(event.code || '');
      if (!letter) return;
      var code = letter[1].charCodeAt(0) - 64;
      if (_tw_key_press(cookie, code) !== code) event.preventDefault();
    });
    input.addEventListener('input', function (event) {
      if (!event.isComposing && !input.twComposing) changed();
    });
    // The caret as the focus left, for when it comes back (see TW.refocus).
    input.addEventListener('blur', function () {
      input.twSelection = [input.selectionStart, input.selectionEnd];
      input.twDescription.textContent = input.twDescribes;
    });
    // What was typed into a taken-over entry before the script ran reaches Change once the
    // window is made, before the window is next drawn, so that no frame shows the start's result
    // under it.
    if (input.value !== last) Promise.resolve().then(changed);
    return TW.add(input);
  },

  tw_entry_set_caret__deps: ['$TW'],
  tw_entry_set_caret: function (id, position) {
    TW.nodes[id].setSelectionRange(position, position);
  },

  tw_entry_focus__deps: ['$TW'],
  tw_entry_focus: function (id) {
    var input = TW.nodes[id];
    var win = input.closest('.window');
    if (win.hidden || (win.tagName === 'DIALOG' && !win.open)) win.twFocus = input;
    else input.focus();
  },

  tw_entry_set_description__deps: ['$TW'],
  tw_entry_set_description: function (id, ptr, length) {
    var input = TW.nodes[id];
    input.twDescribes = TW.text(ptr, length);
    // While the entry has the focus its news is said through the window's news; a description
    // changed then would be said a second time. It takes the text once the focus leaves.
    if (document.activeElement !== input) input.twDescription.textContent = input.twDescribes;
  },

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

  tw_open_document__deps: ['$TW'],
  tw_open_document: function (ptr, length) {
    window.open(TW.text(ptr, length), '_blank', 'noopener');
  },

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

  // Where an entry's text is written for tw_change, and how many characters fit there.
  tw_text_buffer_init__deps: ['$TW'],
  tw_text_buffer_init: function (ptr, length) {
    TW.textBuffer = { ptr: ptr, length: length };
  },

  tw_app_ready__deps: ['$TW'],
  tw_app_ready: function () {
    requestAnimationFrame(function () { document.documentElement.dataset.ready = '1'; });
  },
});
