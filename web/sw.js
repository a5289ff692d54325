// Mirrorstep's service worker: the whole game is cached at the first visit, so it plays offline
// after that. The cache name carries a hash of the build, so a new build served makes a new
// worker, which caches the new files, takes over and deletes the old cache; the page reloads
// into it at the next visit to the menu.
const CACHE = "mirrorstep-__BUILD_HASH__";
const FILES = [
  "__FILES__"
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith("mirrorstep-") && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
