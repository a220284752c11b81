// The asset loader's side in the page (platform/assets/AssetRoot): the page
// fetches the boot pack, the face and the manifest before the game starts;
// every other pack is fetched the first time the loader reads one of its
// files, beside the page under assets/, and written into the file system
// where the manifest says it lies. The loader waits for it (the fetch is
// synchronous: the loader's read is). A failed or cut download is tried
// again, three times in all; then the loader reports the file as unreadable
// and the game goes on as for any damaged file.
//
// What was fetched is kept in window.gameLoad.packs for the tests.
Module.gameFetchPack = function (name, file, path, size) {
  const kTries = 3;
  const record = { name: name, bytes: 0, tries: 0, at: performance.now() };
  const load = typeof window !== "undefined" && window.gameLoad;
  if (load) (load.packs = load.packs || []).push(record);
  for (let attempt = 1; attempt <= kTries; attempt++) {
    record.tries = attempt;
    try {
      const request = new XMLHttpRequest();
      request.open("GET", "assets/" + file, false);
      // A synchronous request cannot ask for an ArrayBuffer: each byte comes as one character.
      request.overrideMimeType("text/plain; charset=x-user-defined");
      request.send(null);
      if (request.status !== 200) throw new Error("HTTP " + request.status);
      const text = request.responseText;
      if (text.length !== size) throw new Error("cut off at " + text.length + " of " + size + " bytes");
      const bytes = new Uint8Array(size);
      for (let i = 0; i < size; i++) bytes[i] = text.charCodeAt(i) & 0xff;
      FS.writeFile(path, bytes);
      record.bytes = size;
      record.took = performance.now() - record.at;
      return true;
    } catch (error) {
      console.warn("game: pack " + name + " download failed (try " + attempt + " of " + kTries + "):", String(error));
    }
  }
  record.failed = true;
  return false;
};
