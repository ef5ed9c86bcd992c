// The service worker of the web edition: it keeps the page's files, and nothing else, so that the
// calculator opens without a network once it has been opened. The build writes the version and
// the lists of files (tools/write_site.mjs); a new version replaces the old cache whole, once the
// user has taken it (page.js offers it; the page is never replaced under the user's typing).
const VERSION = '@VERSION@';
// Named by their contents: what the browser already holds under such a name is the file, so the
// copy the page itself loaded comes from the HTTP cache, and only what it did not load is asked
// of the network.
const CONTENT_NAMED = ['@CONTENT_NAMED@'];
// The page itself, its manifest and icon, whose names stay: asked again, the server answers
// "not modified" where it can.
const ASKED_AGAIN = ['@ASKED_AGAIN@'];
const CACHE = `decybel-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll([
        ...CONTENT_NAMED.map((file) => new Request(file, { cache: 'force-cache' })),
        ...ASKED_AGAIN.map((file) => new Request(file, { cache: 'no-cache' })),
      ]),
    ),
  );
});

// The page asks for the waiting version when the user has chosen to take it.
self.addEventListener('message', (event) => {
  if (event.data === 'take-new-version') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('decybel-') && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page's own files from the cache, the page itself for any address of the folder; whatever
// else is asked for (nothing, as the page is built) goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)),
  );
});
