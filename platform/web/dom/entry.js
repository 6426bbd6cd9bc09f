// The entry: every typed, pasted, dropped or composed character passes KeyPress, the text as it
// stands reaches Change, and its description waits for the focus to leave.
mergeInto(LibraryManager.library.$TW, {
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
});

mergeInto(LibraryManager.library, {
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
      var code = TW.controlCharacter(event);
      if (code && _tw_key_press(cookie, code) !== code) event.preventDefault();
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

  // Where an entry's text is written for tw_change, and how many characters fit there.
  tw_text_buffer_init__deps: ['$TW'],
  tw_text_buffer_init: function (ptr, length) {
    TW.textBuffer = { ptr: ptr, length: length };
  },
});
