// Serves the game with no network: every file of the build is cached on install, under a
// name made from the build's contents (the server's compressed copy when it sends one). A new
// build installs a new cache, takes over at once and drops the old caches, the painted
// pictures of older programs with them.
const CACHE = '@CACHE@';
const PICTURES = 'zedi-pictures-@PROGRAM@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('zedi-') && n !== CACHE && n !== PICTURES)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
