// The browser backend's page half: the canvas's pointers in surface pixels, the back key (Escape,
// Backspace, the browser's own back), the page's visibility and the WebGL context taken away and
// given back, for browser_platform.cpp.
mergeInto(LibraryManager.library, {
  $BrowserInput: {
    canvas: null,
    queue: [], // four numbers an event: kind, pointer, x, y
    backHeld: false,
    backTrapped: false,

    push: function (kind, pointer, x, y) {
      BrowserInput.queue.push(kind, pointer, x, y);
    },

    // Where the event is on the canvas's surface: its box on the page is read now, so a canvas
    // that was refitted since the last event still gets its touches where they are shown.
    pixels: function (event) {
      const canvas = BrowserInput.canvas;
      const box = canvas.getBoundingClientRect();
      return {
        x: (event.clientX - box.left) * canvas.width / Math.max(box.width, 1),
        y: (event.clientY - box.top) * canvas.height / Math.max(box.height, 1),
      };
    },

    dialogOpen: () => !!document.querySelector("dialog[open]"),

    isBack: (event) => event.key === "Escape" || event.key === "Backspace",

    // The browser's own back (a phone's back button) would leave the page and the game with it:
    // once the player has touched it, one step of history stands in front of the page and each
    // back comes to the game as its back key instead.
    trapBack: function () {
      if (BrowserInput.backTrapped || !window.history || !history.pushState) return;
      BrowserInput.backTrapped = true;
      history.pushState({ makeover: "back" }, "");
      window.addEventListener("popstate", () => {
        history.pushState({ makeover: "back" }, "");
        if (!BrowserInput.dialogOpen()) BrowserInput.push(5, 0, 0, 0);
      });
    },
  },

  // A context given back has none of the extensions the toolchain's GL layer turned on when it
  // was made; they are asked for again before the engine draws.
  $BrowserPicture__deps: ["$GL"],
  $BrowserPicture: {
    listen: function (canvas) {
      canvas.addEventListener("webglcontextlost", (event) => {
        // Held back, the browser may give the context back (and the page may ask it to).
        event.preventDefault();
        _makeover_browser_context(1);
      });
      canvas.addEventListener("webglcontextrestored", () => {
        const context = GL.currentContext;
        if (context && GL.initExtensions) {
          context.initExtensionsDone = false;
          GL.initExtensions(context);
        }
        _makeover_browser_context(0);
      });
    },
  },

  makeover_browser_listen__deps: ["$BrowserInput", "$BrowserPicture"],
  makeover_browser_listen: function () {
    const canvas = Module.canvas || document.getElementById("canvas");
    if (!canvas) return 0;
    BrowserInput.canvas = canvas;
    const kinds = { pointerdown: 1, pointermove: 2, pointerup: 3, pointercancel: 4 };
    // (No destructuring in this file: the build's JavaScript minifier does not read it.)
    Object.keys(kinds).forEach((type) => {
      const kind = kinds[type];
      canvas.addEventListener(type, (event) => {
        if (kind === 1) {
          if (event.pointerType === "mouse" && event.button !== 0) return;
          // Moves and the release keep coming to the canvas when the finger leaves it.
          if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
          BrowserInput.trapBack();
        }
        event.preventDefault();
        const at = BrowserInput.pixels(event);
        BrowserInput.push(kind, event.pointerId, at.x, at.y);
      });
    });
    // No menu, selection, scrolling or zoom from a long press or a swipe on the game. A touch the
    // browser has already begun to scroll cannot be held back, and asking it to is an error.
    for (const type of ["contextmenu", "touchstart", "touchmove", "gesturestart", "dblclick"]) {
      canvas.addEventListener(type, (event) => {
        if (event.cancelable) event.preventDefault();
      }, { passive: false });
    }
    // The game's back key is the release, as on a phone; an Escape that closes one of the page's
    // dialogs belongs to the dialog.
    window.addEventListener("keydown", (event) => {
      if (!BrowserInput.isBack(event) || event.repeat) return;
      BrowserInput.backHeld = !BrowserInput.dialogOpen();
      if (BrowserInput.backHeld) event.preventDefault();
    });
    window.addEventListener("keyup", (event) => {
      if (!BrowserInput.isBack(event) || !BrowserInput.backHeld) return;
      BrowserInput.backHeld = false;
      event.preventDefault();
      BrowserInput.push(5, 0, 0, 0);
    });
    document.addEventListener("visibilitychange", () => {
      _makeover_browser_hold(1, document.hidden ? 1 : 0);
    });
    BrowserPicture.listen(canvas);
    return 1;
  },

  makeover_browser_take_events__deps: ["$BrowserInput"],
  makeover_browser_take_events: function (events, capacity) {
    const queue = BrowserInput.queue;
    const count = Math.min(capacity, queue.length / 4);
    for (let i = 0; i < count * 4; i++) HEAPF64[(events >> 3) + i] = queue[i];
    queue.splice(0, count * 4);
    return count;
  },

  makeover_browser_presented__deps: ["$BrowserInput"],
  makeover_browser_presented: function (frame) {
    if (frame !== 1) return;
    performance.mark("makeover-first-frame");
    const canvas = BrowserInput.canvas || Module.canvas;
    if (canvas) canvas.dispatchEvent(new Event("makeover-first-frame"));
  },
});
