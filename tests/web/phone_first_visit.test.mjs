// A first visit on a phone, as a player makes it: the page draws, the consent is accepted with a
// tap, level 1's lesson is played with taps on the cubes (and the turn it asks for) until the
// level is won, the win leads on to level 2, and a second visit starts there with no consent asked
// and its pause popup over the level.
import { PHONE, acceptConsent, allowKnownErrors, checkControlsInside, playToVictory, settledControl, tapControl, waitFor } from "./helpers.mjs";

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage(PHONE);
  await page.goto(t.url);
  const game = await t.game(page);
  const first = await game.frames();
  await waitFor(game.frames, (n) => n > first + 2, "frames after the first");
  t.check(await page.locator("#note").isHidden(), "the loading note still covers the game");
  await settledControl(game, "AcceptButton");
  await t.keep(page, "web_consent");

  await acceptConsent(t, page, game);
  t.check((await game.level()) === 1, `a first visit starts on level ${await game.level()}, not 1`);
  t.check((await game.cubes()).length > 0, "level 1 shows no cube");
  await t.keep(page, "web_level1");

  const played = await playToVictory(t, page, game);
  t.check(played.taps > 0, "the level was won with no tap");
  // The way on shows once the stars have been counted.
  await settledControl(game, ["NextLevel", "SecondNextLevel"]);
  await checkControlsInside(t, page, game, "the victory popup");
  await t.keep(page, "web_victory");
  await tapControl(page, game, ["NextLevel", "SecondNextLevel"]);
  await waitFor(game.level, (level) => level === 2, "level 2 after the win");
  await waitFor(game.popup, (p) => p === "", "the victory popup to close");

  await page.reload();
  const again = await t.game(page);
  await waitFor(again.level, (level) => level > 0, "a level on the second visit");
  t.check((await again.level()) === 2, `the second visit starts on level ${await again.level()}, not 2`);
  t.check((await again.popup()) !== "GDPRPopup", "the second visit asks for consent again");

  // Level 2 has no lesson holding the pause back: its popup covers the level's controls.
  await tapControl(page, again, "PauseButton");
  await waitFor(again.popup, (p) => p === "PausePopup", "the pause popup");
  await settledControl(again, ["SoundsButton", "VibraButton"]);
  const controls = await again.controls();
  const below = controls.filter((c) => !c.path.includes("/PausePopup/"));
  t.check(below.length === 0, `the pause popup leaves ${below.map((c) => c.path).join(", ")} to taps`);
  await checkControlsInside(t, page, again, "the pause popup");
  await t.keep(page, "web_pause");
}
