// A returning player on level 11 on a phone who only looks: the page's animation frames go on
// (each updates the game) but the canvas is drawn only when its picture changes. Still, the level
// draws next to nothing; once the countdown runs, about a frame a second for its label; a drag
// draws.
import { allowKnownErrors, openOnLevel11, tap, waitFor } from "./helpers.mjs";

// Animation frames run and frames drawn over `ms` of the page's time.
async function count(page, game, ms) {
  const ticks = await game.frames();
  const drawn = await game.drawn();
  await page.waitForTimeout(ms);
  return { ticks: (await game.frames()) - ticks, drawn: (await game.drawn()) - drawn };
}

export default async function (t) {
  allowKnownErrors(t);
  const { page, game } = await openOnLevel11(t);
  await page.waitForTimeout(3000);  // the level comes in and settles

  const still = await count(page, game, 3000);
  console.log(`  idle level: ${still.ticks} animation frames, ${still.drawn} drawn in 3 s`);
  t.check(still.ticks > 30, `the game stopped updating while the player looked (${still.ticks} frames in 3 s)`);
  t.check(still.drawn <= 1, `a level left alone drew ${still.drawn} frames in 3 s`);

  const cubes = await waitFor(game.cubes, (list) => list.some((c) => c.free && c.visible), "a free cube on screen");
  const target = cubes.find((c) => c.free && c.visible);
  const before = await game.drawn();
  await tap(page, target.x, target.y);
  await waitFor(game.drawn, (n) => n > before + 5, "the flight drawn");
  // The flight, the stars it pays and the combo meter's drain take a few seconds; then only the
  // clock's label changes.
  let settled = false;
  for (let i = 0; i < 15 && !settled; i++) settled = (await count(page, game, 1000)).drawn <= 1;
  t.check(settled, "the level never settled after the cube flew");

  const counting = await count(page, game, 4000);
  console.log(`  countdown running: ${counting.ticks} animation frames, ${counting.drawn} drawn in 4 s`);
  t.check(counting.drawn >= 3 && counting.drawn <= 6,
          `with the countdown running the level drew ${counting.drawn} frames in 4 s, not about one a second`);
}
