// Keeps the game's files for playing without a network: installed with the page, each build
// a cache of its own (the version below is the files' hash, written by make_page.cmake).
// Anything else (the probe, the extras) goes to the network as it is, and fails offline.
'use strict';
const version = '@TD_VERSION@';
const files = [@TD_FILES@];
const cacheName = 'thirteen-doors-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((n) => n.startsWith('thirteen-doors-') && n !== cacheName)
          .map((n) => caches.delete(n)))).then(() => self.clients.claim()));
});

const own = new Set(files.map((f) => new URL(f, self.registration.scope).pathname));

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin ||
      !own.has(url.pathname)) return;
  // The page with any query string is the one page.
  event.respondWith(caches.open(cacheName).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
