// A returning player on level 11, the first level with a countdown, on a phone: the clock shows the
// level's full time and stands still while the player only looks, then counts down in real time
// from the first tap, as the desktop build counts it.
import { allowKnownErrors, openOnLevel11, tap, waitFor } from "./helpers.mjs";

const seconds = (clock) => {
  const [m, s] = clock.split(":").map(Number);
  return m * 60 + s;
};

export default async function (t) {
  allowKnownErrors(t);
  const { page, game } = await openOnLevel11(t);
  const full = await waitFor(game.clock, (c) => c !== "", "the level's clock");

  // Looking is free.
  await new Promise((r) => setTimeout(r, 3000));
  t.check((await game.clock()) === full, `the clock moved from ${full} before the first tap`);

  const cubes = await waitFor(game.cubes, (list) => list.some((c) => c.free && c.visible), "a free cube on screen");
  const target = cubes.find((c) => c.free && c.visible);
  await tap(page, target.x, target.y);

  // Real time on the page is game time: about four seconds of play take about four off.
  const started = Date.now();
  const later = await waitFor(game.clock, (c) => seconds(full) - seconds(c) >= 3, "the countdown to run", 20000);
  const took = (Date.now() - started) / 1000;
  t.check(took < 6, `three seconds of countdown took ${took.toFixed(1)} s of real time`);
  t.check(seconds(later) < seconds(full), `the clock shows ${later} after starting at ${full}`);
}
