// The page offline: the site and the gallery kept in one cache, named by
// a hash of the site as built, so that a reload without a network still
// draws. Every request goes to the network first and the cache only when
// the network fails: a rebuilt engine is never served from an older cache,
// and each answer that came refreshes the kept copy.
'use strict';

const CACHE = 'isoshade-@SITE_VERSION@';
// The page's address is './' (any other address of it falls back to that
// copy); the large icon is for installing, which needs the network anyway.
const SITE = ['./', 'page.css', 'page.js', 'worker.js', 'fetch_bytes.js', 'isoshade.js',
  'isoshade.wasm', 'manifest.webmanifest', 'icons/icon-32.png', 'icons/icon-192.png', 'gallery/index.json'];

// The site at once, revalidated (most of it was just loaded by the page,
// so mostly 304s); then the gallery's scenes one at a time, so that
// installing leaves the browser's other connections to what the person
// asks for meanwhile.
async function keepSiteAndGallery() {
  const cache = await caches.open(CACHE);
  await cache.addAll(SITE.map((path) => new Request(path, { cache: 'no-cache' })));
  const index = await (await cache.match('gallery/index.json')).json();
  for (const scene of index) await cache.add(`gallery/${scene.file}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepSiteAndGallery().then(() => self.skipWaiting()));
});

// The caches of earlier builds go; the pages open now are taken over, so
// that a reload soon after the first visit already works offline.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('isoshade-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function networkFirst(event) {
  const request = event.request;
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    // Kept while the page already reads it: the engine compiles as it
    // arrives.
    if (response.ok && response.type === 'basic') {
      event.waitUntil(cache.put(request, response.clone()));
    }
    return response;
  } catch (error) {
    // The page's address carries the scene in its fragment and may carry
    // a query: any address of the page is the page.
    const kept = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === 'navigate' ? await cache.match('./') : undefined);
    if (kept) return kept;
    throw error; // the page names a file that did not come
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(networkFirst(event));
});
