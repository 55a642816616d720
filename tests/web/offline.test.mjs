// Offline play and the update path of the service worker (app/web/sw.js).
// The site is served here by a server of this test's own, so that it can be taken off the network
// (every request then fails, as with no connection at all) and a second build put in the first's
// place at the same address. The second build is the first with its page changed and its worker
// stamped again by the build's own script.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { allowKnownErrors } from "./helpers.mjs";

const repo = fileURLToPath(new URL("../..", import.meta.url));
const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png",
};

// A static server of one folder, which can be switched to another folder or taken offline.
async function serve(root) {
  const site = { root, offline: false, requests: [] };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://host").pathname).replace(/\/$/, "/index.html");
    site.requests.push({ name, offline: site.offline });
    if (site.offline) {
      request.socket.destroy();
      return;
    }
    const file = path.join(site.root, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.close = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return site;
}

// The built site as the runner serves it, file by file as its worker lists them.
async function copySite(from, folder) {
  const worker = await (await fetch(new URL("sw.js", from))).text();
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]).filter((f) => f !== "./");
  for (const file of [...files, "sw.js"]) {
    const response = await fetch(new URL(file, from));
    if (!response.ok) throw new Error(`the site has no ${file}: ${response.status}`);
    fs.mkdirSync(path.dirname(path.join(folder, file)), { recursive: true });
    fs.writeFileSync(path.join(folder, file), Buffer.from(await response.arrayBuffer()));
  }
  return files;
}

function stamp(folder) {
  execFileSync("python3", [path.join(repo, "app/web/stamp_worker.py"), path.join(repo, "app/web/sw.js"), folder]);
  return /const BUILD = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, "sw.js"), "utf8"))[1];
}

async function until(t, what, probe, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    t.check(Date.now() < end, `timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function drawing(t, page, when) {
  // Past the worker's one-line refresh page, when an update answers the navigation with it.
  await page.waitForFunction(() => document.getElementById("canvas") !== null, null, { timeout: 20000 });
  const game = await t.game(page);
  const first = await game.frames();
  await page.waitForTimeout(500);
  const later = await game.frames();
  t.check(later > first, `${when}: the game drew no frames (${first} then ${later})`);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

export default async function (t) {
  // The game's own line at every start in the browser, not a fault of the worker.
  allowKnownErrors(t);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "unstack-offline-"));
  const first = path.join(work, "first");
  const second = path.join(work, "second");
  let site;
  try {
    const files = await copySite(t.url, first);
    for (const needed of ["index.html", "unstack.js", "unstack.wasm", "unstack.data", "manifest.webmanifest"])
      t.check(files.includes(needed), `the worker does not keep ${needed}: ${files.join(", ")}`);
    t.check(files.some((f) => f.startsWith("icons/")), "the worker keeps no icons");
    const firstBuild = /const BUILD = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(first, "sw.js"), "utf8"))[1];
    fs.cpSync(first, second, { recursive: true });
    // Stamping the same files again is the same build: an unchanged site makes no new worker.
    t.check(stamp(second) === firstBuild, "the same files stamped twice made two builds");
    const page2 = path.join(second, "index.html");
    fs.writeFileSync(page2, fs.readFileSync(page2, "utf8").replace("</body>", "<!-- second build -->\n</body>"));
    const secondBuild = stamp(second);
    t.check(secondBuild !== firstBuild, "a changed page made no new build");

    site = await serve(first);
    const page = await t.newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    await page.goto(site.url);
    await drawing(t, page, "the first visit");
    await until(t, "the worker to control the page", () => page.evaluate(() => navigator.serviceWorker.controller !== null));
    t.check(JSON.stringify(await cacheNames(page)) === JSON.stringify([`unstack-${firstBuild}`]),
            `the first build's cache is not the only one: ${await cacheNames(page)}`);
    await page.evaluate(() => localStorage.setItem("offline-test.kept", "yes"));
    const keys = await page.evaluate(() => Object.keys(localStorage).sort());

    // No network: the browser is offline and the server drops whatever still reaches it.
    t.allowConsoleError(/ERR_INTERNET_DISCONNECTED|ERR_EMPTY_RESPONSE|An unknown error occurred when fetching the script/);
    site.offline = true;
    await page.context().setOffline(true);
    await page.reload();
    await drawing(t, page, "the offline reload");
    const missed = site.requests.filter((r) => r.offline && r.name !== "/sw.js").map((r) => r.name);
    t.check(missed.length === 0, `offline, the page still asked the network for ${missed.join(", ")}`);

    // The second build replaces the first: its worker caches its files while the first still
    // serves, and the next reload is the second build's, with the first's cache gone.
    site.offline = false;
    await page.context().setOffline(false);
    site.root = second;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(t, "the second build's worker to be installed",
                () => page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.waiting !== null)));
    const both = await cacheNames(page);
    t.check(both.includes(`unstack-${firstBuild}`) && both.includes(`unstack-${secondBuild}`),
            `while the second build waits, both caches are kept: ${both}`);
    t.check(!(await page.content()).includes("second build"), "the first build's page changed before a reload");
    await page.reload();
    await drawing(t, page, "the reload after the update");
    t.check((await page.content()).includes("<!-- second build -->"), "the reload did not bring the second build's page");
    t.check(JSON.stringify(await cacheNames(page)) === JSON.stringify([`unstack-${secondBuild}`]),
            `after the update only the second build's cache should be left: ${await cacheNames(page)}`);
    const cached = await page.evaluate(async (name) => {
      const hit = await (await caches.open(name)).match("index.html");
      return hit ? hit.text() : "";
    }, `unstack-${secondBuild}`);
    t.check(cached.includes("<!-- second build -->"), "the new cache holds an older page");
    const after = await page.evaluate(() => ({ kept: localStorage.getItem("offline-test.kept"), keys: Object.keys(localStorage) }));
    t.check(after.kept === "yes", "the update lost the page's stored data");
    const lost = keys.filter((k) => !after.keys.includes(k));
    t.check(lost.length === 0, `the update lost stored keys: ${lost.join(", ")}`);

    // And the second build plays offline too.
    site.offline = true;
    await page.context().setOffline(true);
    await page.reload();
    await drawing(t, page, "the offline reload of the second build");
    t.check((await page.content()).includes("<!-- second build -->"), "offline, the page was not the second build's");
  } finally {
    if (site) await site.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}
