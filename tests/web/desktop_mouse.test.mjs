// A laptop's browser window with a mouse: the consent is accepted with a click, the level's
// controls lie inside the window, and a click on a free cube sends it off as a tap would.
import { DESKTOP, acceptConsent, allowKnownErrors, checkControlsInside, settledControl, tap, waitFor } from "./helpers.mjs";

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage(DESKTOP);
  await page.goto(t.url);
  const game = await t.game(page);
  t.check(!(await page.evaluate(() => navigator.maxTouchPoints > 0)), "the desktop page reports a touch screen");

  await acceptConsent(t, page, game);
  await settledControl(game, "PauseButton");
  await checkControlsInside(t, page, game, "the level in a desktop window");

  const cubes = await game.cubes();
  const target = cubes.find((c) => c.free && c.visible);
  t.check(target !== undefined, `level 1 offers no free cube to click: ${JSON.stringify(cubes)}`);
  await tap(page, target.x, target.y);
  await waitFor(game.cubes, (now) => now.length === cubes.length - 1, "the clicked cube to leave the grid");
}
