// Keeps the game's files for play without a network. The build writes BUILD (a hash of every file
// of the site), FILES and DIGESTS (each file's SHA-256) into this worker, so each new build is a new
// worker with a cache of its own: it fills its cache while the older build goes on serving, takes over
// at the next visit or reload, and then deletes the older cache. Player data lives in the page's local
// storage, which no worker touches.
const BUILD = "@UNSTACK_BUILD@";
const FILES = ["@UNSTACK_FILES@"];
const DIGESTS = {"@UNSTACK_DIGESTS@": ""};
const PREFIX = "unstack-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((file) => keep(cache, file)))));
});

// The page has just downloaded the big files when its first worker installs, so each is taken from
// the browser's HTTP cache where it is there, with no request at all, even from a host without
// validators. A copy there may be an older build's, though: its bytes are checked against this
// build's digest, and a file that differs (or is missing) is fetched from the network.
async function keep(cache, file) {
  let response = await fetch(new Request(file, { cache: "force-cache" }));
  if (!response.ok || !(await matches(response.clone(), DIGESTS[file]))) {
    response = await fetch(new Request(file, { cache: "reload" }));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    if (!(await matches(response.clone(), DIGESTS[file]))) throw new Error(`${file} is not this build's`);
  }
  await cache.put(file, response);
}

async function matches(response, digest) {
  const bytes = await crypto.subtle.digest("SHA-256", await response.arrayBuffer());
  const hex = [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, "0")).join("");
  return hex === digest;
}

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
