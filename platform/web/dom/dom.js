// The DOM side of the web backend, shared by its parts: the table of elements the C++ side names
// by id, text read from the module's memory, and making and placing elements. The C++ side calls
// the tw_* functions of the parts beside this file; the elements' events go back to it through
// the functions it exports (tw_click, tw_key_press, tw_change, ...), each with the cookie the C++
// object gave when it made the element. Every other part adds its own members to TW.
mergeInto(LibraryManager.library, {
  $TW__postset: 'TW.init();',
  $TW: {
    nodes: [null],  // element id -> element; 0 is no element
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
    el: function (tag, props) {
      var e = document.createElement(tag);
      for (var k in props) e.setAttribute(k, props[k]);
      return e;
    },
    font: function (e, px, bold) {
      e.style.fontSize = px + 'px';
      e.style.fontWeight = bold ? 'bold' : 'normal';
    },
    // Gives an element the text; one that holds a single text already keeps its text node with
    // the new characters, which the browser lays out again without making a node.
    setText: function (e, text) {
      var node = e.firstChild;
      if (node && node.nodeType === 3 && !node.nextSibling) node.data = text;
      else e.textContent = text;
    },
    place: function (e, x, y, w, h) {
      e.style.left = x + 'px';
      e.style.top = y + 'px';
      if (w >= 0) e.style.width = w + 'px';
      if (h >= 0) e.style.height = h + 'px';
    },
  },

  tw_node_remove__deps: ['$TW'],
  tw_node_remove: function (id) {
    var node = TW.nodes[id];
    if (!node) return;
    TW.nodes[id] = null;
    if (node.tagName === 'DIALOG' && node.open) node.close();
    node.remove();
  },
});
