// On a phone, two fingers spreading on a level's shape zoom into it: the cubes stand further apart
// on screen, none of them is tapped away, and no popup opens. A returning player on a level whose
// cubes are too small for a fingertip.
import { PHONE, allowKnownErrors, waitFor } from "./helpers.mjs";

const LEVEL = 62;

// How far apart neighbouring cubes stand on screen: the median distance from a cube's centre to
// the nearest other one. Zooming in by a factor moves them that much further apart.
function neighbourGap(cubes) {
  const gaps = cubes.map((a) => Math.min(...cubes.filter((b) => b !== a).map((b) => Math.hypot(a.x - b.x, a.y - b.y))));
  gaps.sort((a, b) => a - b);
  return gaps[Math.floor(gaps.length / 2)];
}

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage(PHONE);
  await page.addInitScript((level) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("unstack.prefs.has_consent_key", "1");
    localStorage.setItem("unstack.prefs.bubble.level", String(level));
    localStorage.setItem("unstack.prefs.bubble.rated", "1");
  }, LEVEL);
  const logged = [];
  page.on("console", (m) => logged.push(m.text()));
  await page.goto(t.url);
  const game = await t.game(page);
  await waitFor(game.level, (level) => level === LEVEL, `level ${LEVEL}`);
  await waitFor(game.zoom, (zoom) => zoom === 1, "the level fitted");
  // Let the shape settle where the level puts it.
  const frames = await game.frames();
  await waitFor(game.frames, (n) => n > frames + 5, "a few frames of the level");
  const before = await game.cubes();
  t.check(before.length > 0, "no cube on screen");
  const fitted = neighbourGap(before);
  logged.length = 0;

  // Two fingers land on the shape a little apart and spread to four times their distance.
  const { width, height } = page.viewportSize();
  const centre = { x: width / 2, y: height * 0.5 };
  const finger = (id, half) => ({ x: centre.x + (id === 0 ? -half : half), y: centre.y, id });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger(0, 20)] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger(0, 20), finger(1, 20)] });
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    const half = 20 + (60 * i) / steps;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [finger(0, half), finger(1, half)] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();

  const zoom = await waitFor(game.zoom, (z) => z > 1.5, "the view zoomed in by the pinch");
  // The game logs every click a cube takes; the pinch gave none.
  t.check(!logged.some((line) => line.includes("Cube click")), "a cube took a click from the pinch");
  t.check((await game.popup()) === "", `a popup opened under the pinch: ${await game.popup()}`);
  // The cubes left on screen stand further apart (the hook lists only those on screen).
  const after = await game.cubes();
  t.check(after.length > 1, "no cubes left on screen after the pinch");
  const zoomed = neighbourGap(after);
  t.check(zoomed > fitted * zoom * 0.8,
          `zoom ${zoom.toFixed(2)} but neighbouring cubes stand ${zoomed.toFixed(1)} px apart, ${fitted.toFixed(1)} px fitted`);
  await t.keep(page, "phone_zoomed");
}
