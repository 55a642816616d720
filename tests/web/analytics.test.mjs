// Analytics delivery in the browser (platform/web/WebAnalytics): with the app settings' collector
// address set, queued events go to the collector, stay queued until it answers 2xx, are retried
// after a back-off, and a closing page hands what is left to the browser's beacon.
// The collector is this test's own, on 127.0.0.1. The address reaches the game the way a real
// build's does, through content/settings.json: the packed data the page downloads is served with
// that one file rewritten (to the same length, so nothing else in the package moves).
import fs from "node:fs";
import http from "node:http";
import { fileURLToPath } from "node:url";
import { allowKnownErrors } from "./helpers.mjs";

const settingsFile = fileURLToPath(new URL("../../content/settings.json", import.meta.url));
const queueKey = "unstack.analytics.queue";

// Answers each POST with the next status of `statuses` (the last one from then on) and keeps
// what it was sent; answers the browser's preflight for any site.
async function collector(statuses) {
  const posts = [];
  const server = http.createServer((request, response) => {
    const cors = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "content-type" };
    if (request.method === "OPTIONS") {
      response.writeHead(204, { ...cors, "Access-Control-Allow-Methods": "POST" }).end();
      return;
    }
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => {
      const status = statuses[Math.min(posts.length, statuses.length - 1)];
      let events = null;
      try {
        events = JSON.parse(Buffer.concat(chunks).toString("utf8")).events;
      } catch {
        // kept as null: the check below names it
      }
      posts.push({ status, type: request.headers["content-type"] || "", events, at: Date.now() });
      response.writeHead(status, cors).end();
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/events`, posts,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// The site's packed data with the collector's address in its settings.
async function dataWithCollector(t, site, address) {
  const data = Buffer.from(await (await fetch(new URL("unstack.data", site))).arrayBuffer());
  const original = fs.readFileSync(settingsFile);
  const at = data.indexOf(original);
  t.check(at >= 0 && data.indexOf(original, at + 1) < 0, "content/settings.json is not packed once, as it is in the source");
  const settings = JSON.parse(original.toString("utf8"));
  settings.analytics_collector_url = address;
  const text = Buffer.from(JSON.stringify(settings), "utf8");
  t.check(text.length <= original.length, "the rewritten settings do not fit in place");
  const patched = Buffer.from(data);
  patched.fill(0x20, at, at + original.length);
  text.copy(patched, at);
  return patched;
}

// A returning player (the consent given, so the level starts and reports at once) whose earlier
// visit left `earlier` undelivered.
async function visit(t, site, data, earlier) {
  const page = await t.newPage({ viewport: { width: 390, height: 844 }, serviceWorkers: "block" });
  await page.route("**/unstack.data", (route) => route.fulfill({ body: data, contentType: "application/octet-stream" }));
  await page.addInitScript(({ key, lines }) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("unstack.prefs.has_consent_key", "1");
    localStorage.setItem(key, lines.map((e) => JSON.stringify(e) + "\n").join(""));
  }, { key: queueKey, lines: earlier });
  const warnings = [];
  page.on("console", (m) => warnings.push(m.text()));
  await page.goto(site);
  await t.game(page);
  return { page, warnings };
}

function earlierEvents(session, count) {
  return Array.from({ length: count }, (_, i) => ({
    id: `${session}-${i + 1}`, name: "level_finish",
    parameters: [{ name: "level_number", type: "int", value: i + 1 }],
    timestamp: "2026-12-22T10:00:00.000Z", session,
  }));
}

async function until(t, what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    t.check(Date.now() < end, `timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const queuedIds = (page) => page.evaluate((key) => (localStorage.getItem(key) || "").split("\n")
  .filter((line) => line).map((line) => JSON.parse(line).id), queueKey);

export default async function (t) {
  allowKnownErrors(t);
  // The browser's own line for each refused POST.
  t.allowConsoleError(/the server responded with a status of 500/);

  // Refused once, then taken: every event arrives exactly once.
  const flaky = await collector([500, 200]);
  try {
    const earlier = earlierEvents("earlier", 3);
    const { page } = await visit(t, t.url, await dataWithCollector(t, t.url, flaky.url), earlier);
    const accepted = () => flaky.posts.filter((p) => p.status === 200).flatMap((p) => p.events || []);
    await until(t, "the earlier visit's events and this visit's to be taken", () =>
      earlier.every((e) => accepted().some((a) => a.id === e.id)) && accepted().some((a) => a.session !== "earlier"));
    const [refused, retried] = flaky.posts;
    t.check(refused.status === 500 && refused.type.startsWith("application/json"), "the first POST was not the refused JSON one");
    t.check(refused.events && earlier.every((e) => refused.events.some((r) => r.id === e.id)),
            "the first POST did not carry what an earlier visit left");
    t.check(JSON.stringify(refused.events.find((r) => r.id === "earlier-2")) === JSON.stringify(earlier[1]),
            "an event was not sent as it was queued");
    // The first wait is 2 s; a page timer never fires early.
    t.check(retried.at - refused.at >= 1900, `the retry came ${retried.at - refused.at} ms after the refusal, before its back-off`);
    const ids = accepted().map((e) => e.id);
    t.check(new Set(ids).size === ids.length, `events taken twice: ${ids.join(", ")}`);
    for (const event of accepted()) {
      t.check(["id", "name", "parameters", "timestamp", "session"].every((k) => k in event),
              `an event lacks the record's fields: ${JSON.stringify(event)}`);
    }
    // Taken events leave the queue (the write follows the answer).
    await until(t, "the taken events to leave the queue",
                async () => (await queuedIds(page)).every((id) => !ids.includes(id)));
    await page.waitForTimeout(1500);
    const late = accepted().map((e) => e.id);
    t.check(new Set(late).size === late.length, "an event was taken twice after the queue was emptied");
  } finally {
    await flaky.close();
  }

  // A collector that refuses everything: the events stay queued, and a closing page still sends
  // them by beacon.
  const down = await collector([500]);
  try {
    const earlier = earlierEvents("before-close", 2);
    const { page, warnings } = await visit(t, t.url, await dataWithCollector(t, t.url, down.url), earlier);
    await until(t, "the refusal to reach the page", () => warnings.some((w) => w.startsWith("Analytics: the collector answered 500")));
    const context = page.context();
    await page.close({ runBeforeUnload: true });
    const beacon = await until(t, "a beacon from the closing page", () => down.posts.find((p) => p.type.startsWith("text/plain")));
    t.check(beacon.events && earlier.every((e) => beacon.events.some((b) => b.id === e.id)),
            `the beacon did not carry the queued events: ${JSON.stringify(beacon.events)}`);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const beacons = down.posts.filter((p) => p.type.startsWith("text/plain")).flatMap((p) => p.events || []).map((e) => e.id);
    t.check(new Set(beacons).size === beacons.length, `one close beaconed events twice: ${beacons.join(", ")}`);
    // No 2xx came, so the events wait for the next visit.
    const later = await context.newPage();
    await later.goto(new URL("manifest.webmanifest", t.url).href);
    const left = await queuedIds(later);
    t.check(earlier.every((e) => left.includes(e.id)), `events left the queue with no 2xx answer: ${left.join(", ")}`);
  } finally {
    await down.close();
  }
}
