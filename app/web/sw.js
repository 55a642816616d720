// Keeps the game's files for play without a network. The build writes BUILD (a hash of every file
// of the site) and FILES into this worker, so each new build is a new worker with a cache of its own:
// it fills its cache while the older build goes on serving, takes over at the next visit or reload,
// and then deletes the older cache. Player data lives in the page's local storage, which no worker
// touches.
const BUILD = "@UNSTACK_BUILD@";
const FILES = ["@UNSTACK_FILES@"];
const PREFIX = "unstack-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
  // Checked with the server, so the files are this build's and not an older copy the browser
  // kept; a file the page has just downloaded is not downloaded again when the server says so.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    // The page that brought the first worker is served by it from now on, without a reload.
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  // Only the game's own files; the analytics collector and the rest of the web pass by.
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});

async function file(request) {
  const cache = await caches.open(CACHE);
  return (await cache.match(request)) || fetch(request);
}

async function page(request) {
  const waiting = self.registration.waiting;
  if (waiting) {
    // A newer build is cached and waits for this one's pages to go. When this navigation is the
    // only one (a reload, or a visit with no other tab of the game open), it takes over now and
    // the browser asks again, to be answered by the new build: a page never mixes two builds.
    const open = await self.clients.matchAll({ type: "window" });
    if (open.length <= 1) {
      waiting.postMessage("take-over");
      return new Response('<!doctype html><meta http-equiv="refresh" content="0"><link rel="icon" href="data:,">',
                          { headers: { "Content-Type": "text/html", "Refresh": "0" } });
    }
  }
  const cache = await caches.open(CACHE);
  return (await cache.match(request, { ignoreSearch: true })) || fetch(request);
}
