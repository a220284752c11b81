// The asset loader's side in the page (platform/assets/AssetRoot and
// PackFetch): the page fetches the boot pack, the face and the manifest
// before the game starts; every other pack lies beside the page under
// assets/, and is written into the file system where the manifest says it
// lies once it has been fetched whole.
//
// In the background (gamePackPoll, asked by a screen before it opens): the
// download runs while the frames go on, its bytes counted as they come; a
// failed or cut download is tried again after 1, 2, then 4 s, and after
// kTries failures the pack stays failed until gamePackRetry.
//
// On a read (gameFetchPack, the loader's fallback when no screen asked
// first): a synchronous request, since the loader's read is synchronous;
// tried twice, and after a failure not tried again on a read for
// kReadPauseMs, so a missing pack costs one wait and not one at every read.
//
// What was fetched is kept in window.gameLoad.packs for the tests: name,
// bytes, tries, took (ms), and background or not.
(function () {
  const kTries = 4;
  const kFirstPauseMs = 1000;
  const kReadTries = 2;
  const kReadPauseMs = 30000;
  const kReady = 0, kFetching = 1, kRetrying = 2, kFailed = 3;
  const packs = {};  // by name: what gamePackPoll answers
  const readFailedAt = {};  // by name: when a read's fetch last failed

  const record = function (name, background) {
    const entry = { name: name, bytes: 0, tries: 0, at: performance.now(), background: background };
    const load = typeof window !== "undefined" && window.gameLoad;
    if (load) (load.packs = load.packs || []).push(entry);
    return entry;
  };
  const there = function (path) {
    return FS.analyzePath(path).exists;
  };

  async function download(pack) {
    const answer = await fetch("assets/" + pack.file);
    if (!answer.ok) throw new Error("HTTP " + answer.status);
    const bytes = new Uint8Array(pack.size);
    const reader = answer.body.getReader();
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > pack.size) throw new Error("longer than " + pack.size + " bytes");
      bytes.set(value, at);
      at += value.length;
      pack.fetched = at;
    }
    if (at !== pack.size) throw new Error("cut off at " + at + " of " + pack.size + " bytes");
    return bytes;
  }

  function start(pack) {
    if (there(pack.path)) {
      pack.state = kReady;  // a read fetched it while this one waited to try again
      return;
    }
    pack.tries += 1;
    pack.state = kFetching;
    pack.fetched = 0;
    pack.record.tries += 1;
    download(pack).then(function (bytes) {
      // A read may have fetched it meanwhile; the bytes are the same.
      if (!there(pack.path)) FS.writeFile(pack.path, bytes, { canOwn: true });
      pack.state = kReady;
      pack.record.bytes = pack.size;
      pack.record.took = performance.now() - pack.record.at;
    }, function (error) {
      pack.why = String(error);
      console.warn("game: pack " + pack.name + " download failed (try " + pack.tries + " of " + kTries + "):", pack.why);
      if (pack.tries >= kTries) {
        pack.state = kFailed;
        pack.record.failed = true;
        return;
      }
      pack.state = kRetrying;
      setTimeout(function () {
        start(pack);
      }, kFirstPauseMs * Math.pow(2, pack.tries - 1));
    });
  }

  Module.gamePackPoll = function (name, file, path, size) {
    let pack = packs[name];
    if (!pack) {
      pack = packs[name] = { name: name, file: file, path: path, size: size, state: kReady, fetched: 0, tries: 0, why: "" };
      if (there(path)) {
        pack.fetched = size;
        return pack;
      }
      pack.record = record(name, true);
      start(pack);
    }
    if (pack.state !== kReady && there(path)) {
      pack.state = kReady;  // a read fetched it first
      pack.fetched = size;
    }
    return pack;
  };

  Module.gamePackRetry = function (name) {
    const pack = packs[name];
    if (!pack || pack.state !== kFailed) return;
    pack.tries = 0;
    pack.record.failed = false;
    start(pack);
  };

  Module.gameFetchPack = function (name, file, path, size) {
    if (readFailedAt[name] !== undefined && performance.now() - readFailedAt[name] < kReadPauseMs) return false;
    const entry = record(name, false);
    for (let attempt = 1; attempt <= kReadTries; attempt++) {
      entry.tries = attempt;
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
        FS.writeFile(path, bytes, { canOwn: true });
        entry.bytes = size;
        entry.took = performance.now() - entry.at;
        delete readFailedAt[name];
        return true;
      } catch (error) {
        console.warn("game: pack " + name + " download failed (try " + attempt + " of " + kReadTries + "):", String(error));
      }
    }
    entry.failed = true;
    readFailedAt[name] = performance.now();
    return false;
  };
})();
