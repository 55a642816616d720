// A first visit in a phone-sized browser: the page loads with no console error, the consent popup
// is drawn, a tap on Accept takes the player to level 1, a tap reaches a cube, and a second visit
// finds the consent kept in browser storage and starts the level at once.
// Run by hand against a served build (scripts/play --web):
//   NODE_PATH=<folder with playwright-core's node_modules> node tests/web/first_visit.js \
//       http://127.0.0.1:8080/ [folder for the screenshots]
// It exits non-zero, saying why, when any step fails.
const { chromium } = require("playwright-core");

const url = process.argv[2] || "http://127.0.0.1:8080/";
const shots = process.argv[3] || "/tmp";
// The game's own error lines the content is known to produce here, which are not faults of the page:
// none today.
const expectedGameErrors = [];

function fail(why) {
  console.error("FAIL: " + why);
  process.exitCode = 1;
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    const page = await browser.newPage({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    const errors = [];
    const lines = [];
    page.on("console", (m) => {
      lines.push(m.text());
      if (m.type() === "error" && !expectedGameErrors.some((e) => e.test(m.text()))) errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push("page error: " + e.message));

    await page.goto(url);
    await page.waitForFunction(() => window.unstackTiming && window.unstackTiming.firstFrame !== null,
                               null, { timeout: 30000 });
    const timing = await page.evaluate(() => window.unstackTiming);
    console.log("first frame " + Math.round(timing.firstFrame) + " ms after navigation start");
    // The popup opens over the loading scene with a short scale; let it settle.
    await page.waitForTimeout(1500);
    await page.screenshot({ path: shots + "/web_consent.png" });

    const consent = () => page.evaluate(() => localStorage.getItem("unstack.prefs.has_consent_key"));
    if ((await consent()) === "1") fail("the consent was stored before the player accepted");
    const stored = () => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("unstack.prefs.")));
    // Accept sits at the middle of the popup's lower part in the portrait layout.
    await page.touchscreen.tap(195, 548);
    await page.waitForTimeout(6000);
    await page.screenshot({ path: shots + "/web_level1.png" });
    const keys = await stored();
    if ((await consent()) !== "1") fail("the consent was not kept in browser storage");
    if (!lines.some((l) => /level/i.test(l))) fail("no level was started after Accept: " + lines.slice(-5).join(" | "));
    // The tap on Accept was the page's first gesture: the game's sound output runs from then on.
    const sound = await page.evaluate(() =>
      typeof AL === "undefined" ? "no OpenAL" : Object.values(AL.contexts).map((c) => c.audioCtx.state).join(","));
    if (sound !== "running") fail("the sound output is not running after the first tap: " + sound);
    // The lesson's hand points at the front cube of the upper layer: a tap there reaches the cube.
    const before = lines.length;
    await page.touchscreen.tap(185, 390);
    await page.waitForTimeout(1500);
    if (!lines.slice(before).some((l) => l === "Cube click")) fail("a tap on the lesson's cube reached no cube");
    // Hiding the page (another tab, the home screen) takes the focus away; showing it gives it back.
    // Headless Chromium never hides a page, so the page's visibility is played here.
    const focusAt = lines.length;
    await page.evaluate(() => {
      let hidden = true;
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
      hidden = false;
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForTimeout(300);
    const focusLines = lines.slice(focusAt).filter((l) => l.startsWith("Page "));
    if (focusLines.join(" | ") !== "Page hidden: the game loses focus | Page shown: the game has focus")
      fail("the page's visibility did not reach the game: " + focusLines.join(" | "));
    // A second visit keeps the consent and the progress: the level starts with no tap.
    const reloaded = lines.length;
    await page.reload();
    await page.waitForFunction(() => window.unstackTiming && window.unstackTiming.firstFrame !== null,
                               null, { timeout: 30000 });
    // The loading bar fills for its time first.
    const started = () => lines.slice(reloaded).some((l) => l.includes("OnLevelStart"));
    for (let waited = 0; waited < 10000 && !started(); waited += 250) await page.waitForTimeout(250);
    if (!started()) fail("a second visit did not go straight to the level");
    for (const e of errors) fail("console error: " + e);
    console.log("stored keys: " + keys.join(", "));
  } finally {
    await browser.close();
  }
  if (!process.exitCode) console.log("1 passed, 0 failed");
  else console.log("0 passed, 1 failed");
})().catch((e) => {
  console.error("FAIL: " + e.message);
  console.log("0 passed, 1 failed");
  process.exitCode = 1;
});
