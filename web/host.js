// The host in a browser: what a phone's app does for the game, done with the page. The game
// reaches it through its static-method bridge by class, method and signature (docs/host.md);
// every call is reported back to the game's event log as a "host" event, as the desktop host does.
import { askParentalGate } from "./gate.js";
import { keepPhoto, offerDownload, showGallery, uniquePhotoName } from "./gallery.js";

// "makeover-YYYYMMDD-HHMMSS.png" in the player's own time.
export function photoName(now = new Date()) {
  const two = (n) => String(n).padStart(2, "0");
  return `makeover-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
    `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.png`;
}

// A page's address for a link out, or null: only web pages, relative ones read against the page.
function webAddress(text) {
  if (!text || !text.trim()) return null;
  try {
    const url = new URL(text.trim(), document.baseURI);
    return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
  } catch {
    return null;
  }
}

// options: photoFile, the name of the photo in the game's folder; readPhoto() -> its bytes or
// null; report(method, signature, args); say(text);
// interactive: false for scripted runs, which report every call and say what a player would
// see, but offer no download, keep no photo, open no gate and no window.
export function createWebHost({ photoFile, readPhoto, report, say, interactive }) {
  const photoBlob = () => {
    const bytes = readPhoto();
    if (!bytes) {
      say(`no picture at ${photoFile} in the game's folder; nothing saved`);
      return null;
    }
    return new Blob([bytes], { type: "image/png" });
  };

  const linkOut = (what, attribute) => {
    if (!interactive) {
      say(`would ask a grown-up, then open the page ${what}`);
      return;
    }
    askParentalGate(`to open the page ${what}`, () => {
      const configured = document.body.dataset[attribute] || "";
      const address = webAddress(configured);
      if (!address) {
        say(configured ? `"${configured}" is not a web page; nothing opened`
          : `no page ${what} is set up; nothing opened`);
        return configured ? `"${configured}" is not a web page, so nothing was opened.`
          : `There is no page ${what} set up here, so nothing was opened.`;
      }
      window.open(address, "_blank", "noopener,noreferrer");
      say(`opened ${address}`);
      return null;
    });
  };

  const methods = {
    "showInterstitial()V": () => say("there are no advertisements here; nothing shown"),
    "SaveImageAndroidJNI(Z)V": () => {
      const blob = photoBlob();
      if (!blob) return;
      const name = photoName();
      if (!interactive) {
        say(`would offer the picture as ${name} and keep it among the photos`);
        return;
      }
      const unique = uniquePhotoName(name);
      offerDownload(unique, blob);
      keepPhoto(unique, blob)
        .then((kept) => say(kept ? `saved the picture as ${unique}, kept among the photos`
          : `offered the picture as ${unique}; this browser did not keep it`))
        .then(() => showGallery(say));
    },
    // Behind the gate: the share sheet reaches contacts and other apps. It is opened from the
    // grown-up's own answer, a fresh tap, as browsers that want one for it require.
    "shareGame(Z)V": () => {
      const blob = photoBlob();
      if (!blob) return;
      const name = photoName();
      const file = new File([blob], name, { type: "image/png" });
      const sheet = navigator.canShare && navigator.canShare({ files: [file] });
      if (!interactive) {
        say(sheet ? `would ask a grown-up, then share ${name}`
          : `no share sheet; would ask a grown-up, then offer ${name} as a download`);
        return;
      }
      askParentalGate("to share the photo", () => {
        if (!sheet) {
          say(`no share sheet in this browser; offered the picture as ${name}`);
          offerDownload(name, blob);
          return "This browser cannot share the photo, so it is offered as a download instead.";
        }
        navigator.share({ files: [file], title: "makeover" }).then(
          () => say(`shared ${name}`),
          (error) => {
            // The person closing the sheet is an answer, not a failure.
            if (error && error.name === "AbortError") return say("the share sheet was closed");
            say(`the share sheet failed (${error}); offered the picture as ${name}`);
            offerDownload(name, blob);
          });
        return null;
      });
    },
    "OpenMoreGame()V": () => linkOut("with more games", "moreGamesUrl"),
    "openRateGame()V": () => linkOut("where the game is rated", "rateUrl"),
    "BackButtonClicked()V": () =>
      say("the back key on the title: a browser tab has nothing to close; the game goes on"),
    "bannerEnabled()V": () => say("no banner here"),
    "isInterstitialAvailable()Z": () => false,
  };

  return {
    offers: (method, signature) =>
      Object.prototype.hasOwnProperty.call(methods, method + signature),
    // `args` as the game passed them (booleans for Z); the answer of a Z method as a boolean.
    call(method, signature, args) {
      report(method, signature, `[${args.join(", ")}]`);
      return methods[method + signature](...args);
    },
  };
}
