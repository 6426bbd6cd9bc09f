// Pictures: an image, or an image on a button, with the file that suits the screen's density.
mergeInto(LibraryManager.library.$TW, {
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
});

mergeInto(LibraryManager.library, {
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
});
