// Keeps the game playable offline after the first visit. The cache is named after the build,
// so a new build replaces the old copy.
'use strict';
const CACHE = 'hoopfall-@HOOPFALL_SITE_VERSION@';
const FILES = ['./', 'index.html', 'hoopfall.js', 'hoopfall.wasm', 'hoopfall.data',
               'manifest.webmanifest', 'icon.svg', 'icon-maskable.svg', 'remote-config.json'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The configuration is asked fresh from the server; the copy is only for playing offline.
  if (url.pathname.endsWith('/remote-config.json')) {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    }).catch(() => caches.match(request).then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true })
    .then((hit) => hit || fetch(request)));
});
