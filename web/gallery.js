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

// The photo is kept as its bytes and type, not as a Blob: some browsers' private sessions store
// no Blob at all (and say "Error preparing Blob/File data"), but take plain bytes.
const addPhoto = (name, bytes, type) =>
  transact("readwrite", (photos) => photos.add({ name, bytes, type, saved: Date.now() }));
export const listPhotos = () => transact("readonly", (photos) => photos.getAll());
export const deletePhoto = (id) => transact("readwrite", (photos) => photos.delete(id));

// A photo's picture, kept as bytes, or as a Blob by the page's earlier versions.
const photoBlob = (photo) =>
  photo.blob || new Blob([photo.bytes], { type: photo.type || "image/png" });

// The names given on this page and kept in the gallery: no two photos share one.
const namesTaken = new Set();

// `name` ("makeover-DATE-TIME.png"), or the first of NAME-2.png, NAME-3.png... not yet given, as
// the desktop host names two pictures of the same second.
export function uniquePhotoName(name) {
  const dot = name.lastIndexOf(".");
  const [stem, ending] = dot > 0 ? [name.slice(0, dot), name.slice(dot)] : [name, ""];
  let unique = name;
  for (let n = 2; namesTaken.has(unique); n++) unique = `${stem}-${n}${ending}`;
  namesTaken.add(unique);
  return unique;
}

// Said once a page, where a grown-up sees it: this browser keeps no photos, so the downloads are
// where they are. A tap, or a while, puts it away.
let toldNotKept = false;
function tellNotKept() {
  if (toldNotKept) return;
  toldNotKept = true;
  const notice = document.createElement("p");
  notice.id = "photo-notice";
  notice.setAttribute("role", "status");
  notice.textContent = "This browser will not keep photos; download them.";
  const close = () => {
    clearTimeout(timer);
    notice.removeEventListener("click", close);
    notice.remove();
  };
  const timer = setTimeout(close, 15_000);
  notice.addEventListener("click", close);
  document.body.append(notice);
}

// Keeps the picture in the gallery; resolves to whether it was kept. A browser that will not keep
// it is a warning, and the grown-up is told once.
export async function keepPhoto(name, blob) {
  try {
    await addPhoto(name, new Uint8Array(await blob.arrayBuffer()), blob.type || "image/png");
  } catch (error) {
    console.warn(`photos: ${name} could not be kept in this browser: ${error}`);
    tellNotKept();
    return false;
  }
  keepPhotosForGood();
  return true;
}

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
    namesTaken.add(photo.name);
    const blob = photoBlob(photo);
    const url = URL.createObjectURL(blob);
    shownUrls.push(url);
    const figure = document.createElement("figure");
    const img = document.createElement("img");
    img.src = url;
    img.alt = photo.name;
    const caption = document.createElement("figcaption");
    const download = document.createElement("button");
    download.textContent = "Download";
    download.addEventListener("click", () => offerDownload(photo.name, blob));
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
