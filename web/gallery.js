// The photos a player saved, kept in this browser (IndexedDB) for a parent to view, download or
// delete; #gallery shows them, one <img> each, newest first.
import { askParentalGate } from "./gate.js";
import { keepPhotosForGood } from "./offline.js";

const DATABASE = "makeover-photos";
const STORE = "photos";

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => {
      request.result.createObjectStore(STORE, { keyPath: "id", autoIncrement: true });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function transact(mode, work) {
  const db = await open();
  try {
    return await new Promise((resolve, reject) => {
      const tx = db.transaction(STORE, mode);
      const result = work(tx.objectStore(STORE));
      tx.oncomplete = () => resolve(result.result);
      tx.onerror = tx.onabort = () => reject(tx.error || result.error);
    });
  } finally {
    db.close();
  }
}

export const keepPhoto = (name, blob) =>
  transact("readwrite", (photos) => photos.add({ name, blob, saved: Date.now() }))
    .then((id) => (keepPhotosForGood(), id));
export const listPhotos = () => transact("readonly", (photos) => photos.getAll());
export const deletePhoto = (id) => transact("readwrite", (photos) => photos.delete(id));

// Offers a picture as a file the browser saves (its downloads, or where the person chooses).
export function offerDownload(name, blob) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

let shownUrls = [];

// Fills #gallery again and shows the photos button only while there is something to see.
export async function showGallery(log) {
  const gallery = document.getElementById("gallery");
  const button = document.getElementById("photos-button");
  let photos = [];
  try {
    photos = (await listPhotos()).reverse();
  } catch (error) {
    log(`the photos kept in this browser cannot be read: ${error}`);
  }
  shownUrls.forEach((url) => URL.revokeObjectURL(url));
  shownUrls = [];
  gallery.replaceChildren();
  for (const photo of photos) {
    const url = URL.createObjectURL(photo.blob);
    shownUrls.push(url);
    const figure = document.createElement("figure");
    const img = document.createElement("img");
    img.src = url;
    img.alt = photo.name;
    const caption = document.createElement("figcaption");
    const download = document.createElement("button");
    download.textContent = "Download";
    download.addEventListener("click", () => offerDownload(photo.name, photo.blob));
    const remove = document.createElement("button");
    remove.textContent = "Delete";
    remove.addEventListener("click", async () => {
      if (!(await askParentalGate("to delete this photo", () => null))) return;
      try {
        await deletePhoto(photo.id);
      } catch (error) {
        log(`the photo ${photo.name} could not be deleted: ${error}`);
      }
      await showGallery(log);
    });
    caption.append(download, remove);
    figure.append(img, caption);
    gallery.append(figure);
  }
  const empty = document.querySelector("#photos .empty");
  if (empty) empty.hidden = photos.length > 0;
  button.hidden = photos.length === 0;
}
