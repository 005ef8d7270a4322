// The game kept for a visit with no network (service-worker.js keeps every file of the build that
// is playing), and the photos kept for good once there is one to lose.

// Starts the service worker once the game has drawn its first frame and `loaded` (the page's
// own loading of the later packs) has resolved, so it never takes the network from the game's
// loading and finds the files in the browser's cache. A page served without https (a phone on
// the LAN) has none, and plays as before.
export function keepForOffline(canvas, say, loaded = Promise.resolve()) {
  if (!("serviceWorker" in navigator)) {
    say("this page cannot keep the game for playing offline (it needs https or this machine)");
    return;
  }
  canvas.addEventListener("makeover-first-frame", () => {
    loaded.then(() => navigator.serviceWorker.register("service-worker.js")).catch((error) => {
      say(`the game could not be kept for playing offline: ${error.message || error}`);
    });
  }, { once: true });
}

let askedToKeep = false;

// Asks the browser, once a page, not to clear this site's storage (the photos) when it runs short
// of space; it may say no, and the photos stay as they are.
export async function keepPhotosForGood(say = (text) => console.info(`web host: ${text}`)) {
  if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
  askedToKeep = true;
  try {
    if (await navigator.storage.persisted()) return;
    const granted = await navigator.storage.persist();
    say(granted ? "this browser keeps the photos for good"
      : "this browser may clear the photos when it runs short of space");
  } catch (error) {
    say(`could not ask to keep the photos: ${error.message || error}`);
  }
}
