// Stores the page's copy of the game's writable folder in IndexedDB after each replaced file; one
// store at a time, and one more after it when files changed meanwhile.
mergeInto(LibraryManager.library, {
  $BrowserStorage__deps: ["$IDBFS"],
  $BrowserStorage: {
    storing: false,
    again: null, // the mount point to store once this store is over
    // A store the browser leaves unanswered this long has failed.
    GIVE_UP_MS: 20000,

    store: function (mountpoint) {
      if (BrowserStorage.storing) {
        BrowserStorage.again = mountpoint;
        return;
      }
      BrowserStorage.storing = true;
      // The file system hears a transaction's error and completion, not its abort (a full quota
      // aborts it), and would never call back. An abort reaches the database the transaction
      // belongs to, so it is heard there; a store with no answer at all gives up after a while.
      const db = IDBFS.dbs[mountpoint] || null;
      let over = false;
      let timer = 0;
      const onAbort = (event) => {
        const error = event.target && event.target.error;
        finish(error || "the browser aborted the store");
      };
      const finish = function (error) {
        if (over) return;
        over = true;
        clearTimeout(timer);
        if (db) db.removeEventListener("abort", onAbort);
        BrowserStorage.storing = false;
        if (error) {
          const why = (error && (error.message || error.name)) || String(error);
          ccall("makeover_storage_failed", null, ["string"], [why]);
        }
        if (BrowserStorage.again !== null) {
          const next = BrowserStorage.again;
          BrowserStorage.again = null;
          BrowserStorage.store(next);
        }
      };
      if (db) db.addEventListener("abort", onAbort);
      timer = setTimeout(() => finish(`no answer in ${BrowserStorage.GIVE_UP_MS / 1000} s`),
        BrowserStorage.GIVE_UP_MS);
      FS.syncfs(false, finish);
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
    if (mount && mount.type === IDBFS) BrowserStorage.store(mount.mountpoint);
  },
});
