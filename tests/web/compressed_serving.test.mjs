// The site as `scripts/play --web` serves it (scripts/web_server.py, run here on a port of its own):
// the big files travel precompressed where the browser accepts it, with their own types and
// validators, and a first visit with its service worker's install downloads each big file once.
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { allowKnownErrors } from "./helpers.mjs";

const repo = fileURLToPath(new URL("../..", import.meta.url));
const BIG = ["unstack.wasm", "unstack.js", "unstack.data"];

async function startServer(site) {
  const child = spawn("python3", [path.join(repo, "scripts/web_server.py"), site, "0", "--log"],
                      { stdio: ["ignore", "pipe", "pipe"] });
  const log = [];
  readline.createInterface({ input: child.stderr }).on("line", (line) => log.push(line));
  const url = await new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`the server stopped (${code}): ${log.join("\n")}`)));
    readline.createInterface({ input: child.stdout }).on("line", (line) => {
      const found = /served at (http:\S+)/.exec(line);
      if (found) resolve(found[1]);
    });
  });
  return { url, log, stop: () => child.kill() };
}

// A raw request: the body as it came over the wire, not decoded.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

const decode = { gzip: zlib.gunzipSync, br: zlib.brotliDecompressSync };

export default async function (t) {
  allowKnownErrors(t);
  t.check(t.site, "the runner gave no site folder");
  const hasBrotli = fs.existsSync(path.join(t.site, "unstack.wasm.br"));
  for (const file of BIG) {
    const bytes = fs.statSync(path.join(t.site, file)).size;
    const gz = path.join(t.site, file + ".gz");
    t.check(fs.existsSync(gz), `the build wrote no ${file}.gz`);
    t.check(fs.statSync(gz).size < bytes * 0.9, `${file}.gz hardly saves anything`);
    t.check(fs.existsSync(path.join(t.site, file + ".br")) === hasBrotli, `${file} has a brotli copy where the wasm has none, or the other way`);
  }
  const server = await startServer(t.site);
  try {
    // The server's choice of copy, its headers, and the bytes after decoding: the file's own.
    const wasm = fs.readFileSync(path.join(t.site, "unstack.wasm"));
    const cases = [
      { accept: "gzip, deflate", coding: "gzip" },
      { accept: "gzip, deflate, br", coding: hasBrotli ? "br" : "gzip" },
      { accept: "br;q=0, gzip", coding: "gzip" },
      { accept: "identity", coding: undefined },
      { accept: undefined, coding: undefined },
    ];
    const tags = new Set();
    for (const c of cases) {
      const r = await get(server.url + "unstack.wasm", c.accept ? { "Accept-Encoding": c.accept } : {});
      const what = `unstack.wasm for Accept-Encoding ${c.accept}`;
      t.check(r.status === 200, `${what}: ${r.status}`);
      t.check(r.headers["content-encoding"] === c.coding, `${what} came as ${r.headers["content-encoding"]}, not ${c.coding}`);
      t.check(r.headers["content-type"] === "application/wasm", `${what} is typed ${r.headers["content-type"]}`);
      t.check(/accept-encoding/i.test(r.headers.vary || ""), `${what} has no Vary: Accept-Encoding`);
      t.check(Number(r.headers["content-length"]) === r.body.length, `${what}: Content-Length ${r.headers["content-length"]} for ${r.body.length} bytes`);
      const body = c.coding ? decode[c.coding](r.body) : r.body;
      t.check(body.equals(wasm), `${what} does not decode to the built file`);
      t.check(r.headers.etag && r.headers["last-modified"], `${what} has no validators`);
      tags.add(r.headers.etag);
    }
    t.check(tags.size === (hasBrotli ? 3 : 2), `each encoding needs a tag of its own: ${[...tags].join(" ")}`);

    // Revalidation: the same tag or date is a 304 without a body; another encoding's tag is not.
    const first = await get(server.url + "unstack.wasm", { "Accept-Encoding": "gzip" });
    const same = await get(server.url + "unstack.wasm", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
    t.check(same.status === 304 && same.body.length === 0, `If-None-Match of the same copy: ${same.status}, ${same.body.length} bytes`);
    t.check(same.headers.etag === first.headers.etag, "the 304 does not repeat the tag");
    const other = await get(server.url + "unstack.wasm", { "If-None-Match": first.headers.etag });
    t.check(other.status === 200 && !other.headers["content-encoding"], `the gzip copy's tag revalidated the plain file: ${other.status}`);
    const since = await get(server.url + "unstack.wasm", { "If-Modified-Since": first.headers["last-modified"] });
    t.check(since.status === 304, `If-Modified-Since of its own date: ${since.status}`);
    const older = await get(server.url + "unstack.wasm", { "If-Modified-Since": "Mon, 01 Jan 2001 00:00:00 GMT" });
    t.check(older.status === 200, `If-Modified-Since of an older date: ${older.status}`);
    // A copy is no file of its own, and nothing outside the site is served.
    const outside = path.relative(t.site, path.join(repo, "scripts/web_server.py")).split(path.sep).join("%2F");
    t.check(outside.startsWith(".."), `the site ${t.site} holds the repository's scripts`);
    for (const name of ["unstack.wasm.gz", outside]) {
      const r = await get(server.url + name);
      t.check(r.status === 404, `${name}: ${r.status}`);
    }
    const page = await get(server.url, { "Accept-Encoding": "gzip" });
    t.check(page.status === 200 && page.headers["content-type"].startsWith("text/html"), `the folder's page: ${page.status} ${page.headers["content-type"]}`);

    // A first visit in the browser, until its worker controls the page with its cache filled.
    const before = server.log.length;
    const browserPage = await t.newPage({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    const arrived = {};
    browserPage.on("response", async (response) => {
      const name = new URL(response.url()).pathname.slice(1);
      if (BIG.includes(name) && !arrived[name]) arrived[name] = await response.allHeaders();
    });
    const warnings = [];
    browserPage.on("console", (m) => { if (/streaming|falling back/i.test(m.text())) warnings.push(m.text()); });
    await browserPage.goto(server.url);
    await t.game(browserPage);
    await browserPage.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const wasmHeaders = arrived["unstack.wasm"];
    t.check(wasmHeaders, "the page never fetched unstack.wasm");
    t.check(["gzip", "br"].includes(wasmHeaders["content-encoding"]), `the browser got unstack.wasm as ${wasmHeaders["content-encoding"]}`);
    t.check(wasmHeaders["content-type"] === "application/wasm", `the browser got unstack.wasm typed ${wasmHeaders["content-type"]}`);
    t.check(warnings.length === 0, `the wasm did not compile as it streamed: ${warnings.join(" | ")}`);

    const cached = await browserPage.evaluate(async (files) => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      const sizes = {};
      for (const f of files) {
        const hit = await cache.match(f);
        sizes[f] = hit ? (await hit.arrayBuffer()).byteLength : -1;
      }
      return { names, sizes };
    }, BIG);
    t.check(cached.names.length === 1, `the worker's caches: ${cached.names.join(", ")}`);
    for (const file of BIG) {
      const size = fs.statSync(path.join(t.site, file)).size;
      t.check(cached.sizes[file] === size, `the worker keeps ${file} as ${cached.sizes[file]} bytes, not ${size}`);
      const requests = server.log.slice(before).filter((line) => line.split(" ")[1] === "/" + file);
      t.check(requests.length === 1 && / 200 (gzip|br)$/.test(requests[0]),
              `the first visit and the worker's install asked for ${file} ${requests.length} times: ${requests.join(" | ")}`);
    }
  } finally {
    server.stop();
  }
}
