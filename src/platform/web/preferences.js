// The preference store's side in the page (platform/store/BrowserPreferenceStore):
// every record of the IndexedDB object store is read before the game starts,
// and each save point is one transaction with strict durability. A browser
// without storage, or a transaction that fails (quota), is reported through
// `failure`; the game then plays on with its values in memory.
Module.gamePreferences = (function () {
  const kDatabase = "detective";
  const kStore = "preferences";
  const prefs = { records: {}, error: null, failure: null, db: null, pending: 0 };

  prefs.snapshot = function () {
    return prefs.error ? { error: prefs.error } : { records: prefs.records };
  };

  // Text in the game's memory, which the game frees: the snapshot as JSON,
  // and the first failure (0 while there is none).
  const copy = function (text) {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  };
  prefs.copySnapshot = function () {
    return copy(JSON.stringify(prefs.snapshot()));
  };
  prefs.copyFailure = function () {
    return prefs.failure ? copy(prefs.failure) : 0;
  };

  prefs.open = function (done) {
    let request;
    try {
      request = indexedDB.open(kDatabase, 1);
    } catch (e) {
      prefs.error = String(e);
      return done();
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore(kStore);
    };
    request.onerror = function () {
      prefs.error = String(request.error || "IndexedDB would not open");
      done();
    };
    request.onsuccess = function () {
      const db = request.result;
      const read = db.transaction(kStore, "readonly").objectStore(kStore).openCursor();
      read.onerror = function () {
        prefs.error = String(read.error);
        done();
      };
      read.onsuccess = function () {
        const cursor = read.result;
        if (cursor) {
          prefs.records[cursor.key] = cursor.value;
          cursor.continue();
          return;
        }
        prefs.db = db;
        done();
      };
    };
  };

  prefs.commit = function (changes) {
    if (!prefs.db) {
      prefs.failure = prefs.failure || "the storage is not open";
      return;
    }
    let transaction;
    try {
      transaction = prefs.db.transaction(kStore, "readwrite", { durability: "strict" });
      const store = transaction.objectStore(kStore);
      if (changes.clear) store.clear();
      for (const key of changes.delete) store.delete(key);
      for (const key in changes.put) store.put(changes.put[key], key);
    } catch (e) {
      prefs.failure = prefs.failure || String(e);
      return;
    }
    prefs.pending += 1;
    transaction.oncomplete = function () {
      prefs.pending -= 1;
      prefs.saved = (prefs.saved || 0) + 1;
    };
    transaction.onabort = transaction.onerror = function () {
      prefs.pending -= 1;
      prefs.failure = prefs.failure || String(transaction.error || "the transaction was aborted");
    };
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency("preferences");
    prefs.open(function () {
      removeRunDependency("preferences");
    });
  });
  return prefs;
})();
