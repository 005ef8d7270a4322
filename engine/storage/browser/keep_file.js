// Stores the page's copy of the game's writable folder in IndexedDB after each replaced file; one
// store at a time, and one more after it when files changed meanwhile.
mergeInto(LibraryManager.library, {
  $BrowserStorage: {
    storing: false,
    again: false,
    store: function () {
      if (BrowserStorage.storing) {
        BrowserStorage.again = true;
        return;
      }
      BrowserStorage.storing = true;
      FS.syncfs(false, function (error) {
        BrowserStorage.storing = false;
        if (error) {
          const why = (error && (error.message || error.name)) || String(error);
          ccall("makeover_storage_failed", null, ["string"], [why]);
        }
        if (BrowserStorage.again) {
          BrowserStorage.again = false;
          BrowserStorage.store();
        }
      });
    },
  },

  makeover_keep_replaced_file__deps: ["$BrowserStorage"],
  makeover_keep_replaced_file: function (path) {
    let mount = null;
    try {
      mount = FS.lookupPath(UTF8ToString(path)).node.mount;
    } catch (error) {
      return;
    }
    // Only the folder in the page's storage needs it: a scripted run's files are the page's own.
    if (mount && mount.type === IDBFS) BrowserStorage.store();
  },
});
