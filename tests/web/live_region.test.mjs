// What a screen reader hears in a desktop browser: the page's live region says the level as it
// starts and "Level complete" at the win, and the keys play as on the desktop: Enter goes on to the
// next level from the victory popup's lowest button, Esc pauses and goes back.
import { DESKTOP, acceptConsent, allowKnownErrors, playToVictory, settledControl, waitFor } from "./helpers.mjs";

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage(DESKTOP);
  await page.goto(t.url);
  const game = await t.game(page);
  const region = page.locator("#announcer");
  t.check((await region.getAttribute("aria-live")) === "polite", "the live region is not polite");
  const said = () => region.textContent();

  await acceptConsent(t, page, game);
  await waitFor(said, (text) => text === "Level 1", "the live region to say the level");

  await playToVictory(t, page, game);
  await waitFor(said, (text) => text === "Level complete", "the live region to say the win");

  // Shift+Tab from no focus takes the popup's lowest button, the way on; Enter presses it.
  await settledControl(game, ["NextLevel", "SecondNextLevel"]);
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Enter");
  await waitFor(game.level, (level) => level === 2, "level 2 from the keyboard");
  await waitFor(said, (text) => text === "Level 2", "the live region to say the next level");

  await waitFor(game.popup, (p) => p === "", "the victory popup to close");
  await settledControl(game, "PauseButton");
  await page.keyboard.press("Escape");
  await waitFor(game.popup, (p) => p === "PausePopup", "the pause popup from Esc");
  await settledControl(game, "ContinueButton");
  await page.keyboard.press("Escape");
  await waitFor(game.popup, (p) => p === "", "Esc to close the pause popup");
}
