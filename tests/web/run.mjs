// Runs the browser tests: serves a built site on 127.0.0.1, starts the system's Chromium headless
// and runs every tests/web/*.test.mjs in name order, one line per test, exit status 1 on any failure.
//   node tests/web/run.mjs [--site DIR] [--only TEXT]
// --site: the built site (default build/web/app/web/site); --only: the tests whose file name holds
// TEXT. playwright-core is taken from $UNSTACK_WEBTEST_MODULES (default build/webtest), where
// scripts/test installs it with npm ci; the browser from $UNSTACK_CHROMIUM (default /usr/bin/chromium).
import { createReadStream, readdirSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { dirname, extname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
// A test that takes longer than this is stuck, not slow.
const TEST_TIMEOUT_MS = 180000;

function usage(message) {
  console.error(`run.mjs: ${message} (usage: node tests/web/run.mjs [--site DIR] [--only TEXT])`);
  process.exit(2);
}

function parseArguments(argv) {
  const options = { site: join(root, "build/web/app/web/site"), only: "" };
  for (let i = 0; i < argv.length; i += 2) {
    if (i + 1 >= argv.length) usage(`${argv[i]} needs a value`);
    if (argv[i] === "--site") options.site = resolve(argv[i + 1]);
    else if (argv[i] === "--only") options.only = argv[i + 1];
    else usage(`unknown option '${argv[i]}'`);
  }
  return options;
}

const MIME = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};

// A plain static server: the file or 404, with the same headers for every file.
function serve(site) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    let file = resolve(site, "." + path);
    if (file !== site && !file.startsWith(site + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const size = statSync(file).size;
      response.writeHead(200, {
        "Content-Type": MIME[extname(file)] || "application/octet-stream",
        "Content-Length": size,
      });
      if (request.method === "HEAD") response.end();
      else createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found");
    }
  });
  return new Promise((done, fail) => {
    server.on("error", fail);
    server.listen(0, "127.0.0.1", () => done(server));
  });
}

async function launch(chromium) {
  const args = [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    // No GPU here: WebGL 2 through the software renderer.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
  ];
  // Chromium refuses its sandbox to root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({
    executablePath: process.env.UNSTACK_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
  });
}

// What a test gets: the site (its address, and its folder as site), the browser, pages whose console errors fail the test, and checks.
function context(url, browser, site) {
  const contexts = [];
  const errors = [];
  const allowed = [];
  const t = {
    url,
    site,
    browser,
    async newPage(options = {}) {
      const browserContext = await browser.newContext(options);
      contexts.push(browserContext);
      const page = await browserContext.newPage();
      page.on("console", (message) => {
        if (message.type() === "error") errors.push("console error: " + message.text());
      });
      page.on("pageerror", (error) => errors.push("page error: " + error.message));
      return page;
    },
    allowConsoleError(pattern) {
      allowed.push(pattern);
    },
    // With UNSTACK_WEB_SCREENSHOTS set to a folder, the page as it looks now is saved there.
    async keep(page, name) {
      const folder = process.env.UNSTACK_WEB_SCREENSHOTS;
      if (folder) await page.screenshot({ path: `${folder}/${name}.png` });
    },
    check(condition, message) {
      if (!condition) throw new Error(message);
    },
    async game(page, timeout = 60000) {
      await page.waitForFunction(() => window.unstackTest && window.unstackTest.frames() > 0, null, { timeout });
      const ask = (name) => () => page.evaluate((n) => window.unstackTest[n](), name);
      return {
        frames: ask("frames"),
        drawn: ask("drawn"),
        cubes: ask("cubes"),
        controls: ask("controls"),
        level: ask("level"),
        zoom: ask("zoom"),
        popup: ask("popup"),
        clock: ask("clock"),
      };
    },
    // The errors no test allowed, once the test is over.
    unexpectedErrors() {
      return errors.filter((e) => !allowed.some((pattern) => pattern.test(e)));
    },
    async close() {
      for (const c of contexts) await c.close().catch(() => {});
    },
  };
  return t;
}

function withTimeout(promise, ms) {
  let timer;
  const timeout = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`timed out after ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  try {
    statSync(join(options.site, "index.html"));
  } catch {
    usage(`${options.site} holds no built site (index.html)`);
  }
  const modules = resolve(process.env.UNSTACK_WEBTEST_MODULES || join(root, "build/webtest"));
  let chromium;
  try {
    ({ chromium } = createRequire(join(modules, "package.json"))("playwright-core"));
  } catch {
    usage(`playwright-core is not installed in ${modules} (npm ci --prefix ${relative(process.cwd(), modules) || "."})`);
  }
  const files = readdirSync(here)
    .filter((name) => name.endsWith(".test.mjs") && name.includes(options.only))
    .sort();
  if (files.length === 0) usage("no test matches");

  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch(chromium);
  let passed = 0;
  let failed = 0;
  try {
    for (const file of files) {
      const name = file.replace(/\.test\.mjs$/, "");
      const started = Date.now();
      const t = context(url, browser, options.site);
      let failure = null;
      try {
        const test = (await import(pathToFileURL(join(here, file)).href)).default;
        if (typeof test !== "function") throw new Error("the file exports no default test function");
        await withTimeout(test(t), TEST_TIMEOUT_MS);
        const errors = t.unexpectedErrors();
        if (errors.length > 0) failure = errors.join("\n    ");
      } catch (error) {
        failure = error && error.message ? error.message : String(error);
        const errors = t.unexpectedErrors();
        if (errors.length > 0) failure += "\n    " + errors.join("\n    ");
      }
      await t.close();
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      if (failure === null) {
        ++passed;
        console.log(`ok   ${name} ${seconds}s`);
      } else {
        ++failed;
        console.log(`FAIL ${name} ${seconds}s\n    ${failure}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed > 0 ? 1 : 0;
}

main().catch((error) => {
  console.error("run.mjs: " + (error && error.stack ? error.stack : error));
  process.exitCode = 1;
});
