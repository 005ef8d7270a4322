// The bridge's way to the page's host object, Module.webHost (web/host.js).
mergeInto(LibraryManager.library, {
  makeover_web_host_offers: function (method, signature) {
    const host = Module.webHost;
    return host && host.offers(UTF8ToString(method), UTF8ToString(signature)) ? 1 : 0;
  },

  makeover_web_host_call: function (method, signature, types, values, error, errorSize) {
    const letters = UTF8ToString(types);
    const args = [];
    for (let i = 0; i < letters.length; i++) {
      const value = HEAPF64[(values >> 3) + i];
      args.push(letters[i] === "Z" ? value !== 0 : value);
    }
    try {
      return Module.webHost.call(UTF8ToString(method), UTF8ToString(signature), args) ? 1 : 0;
    } catch (thrown) {
      const name = (thrown && thrown.name) || "Error";
      const message = (thrown && thrown.message) || String(thrown);
      stringToUTF8(`${name}\n${message}`, error, errorSize);
      return -1;
    }
  },
});
