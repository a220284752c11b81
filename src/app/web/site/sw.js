// The service worker: the game's files are kept in the cache once fetched,
// so the game starts and plays offline. A new build (a new cache name, given
// by the build in version.js) replaces the old files.
importScripts("version.js");
const kCache = "detective-" + self.gameBuild;
const kCore = ["./", "index.html", "manifest.webmanifest", "game.js", "game.wasm", "game-data.js", "game.data",
               "icon.png"];
// The threaded game, for a cross-origin isolated page; a build may lack it.
const kThreaded = ["game-mt.js", "game-mt.wasm", "game-mt.worker.js"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => Promise.all([cache.addAll(kCore), ...kThreaded.map((name) => cache.add(name).catch(() => {}))]))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("detective-") && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) =>
    hit || fetch(request).then((answer) => {
      if (answer.ok) cache.put(request, answer.clone());
      return answer;
    }))));
});
