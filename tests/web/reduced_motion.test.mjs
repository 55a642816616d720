// A phone whose system asks for less motion: the game takes the wish at start, follows it when
// the system's setting changes while the page is open, and the player's own choice (the switch in
// the pause popup) beats it from then on.
import { PHONE, allowKnownErrors, tapControl, waitFor } from "./helpers.mjs";

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage({ ...PHONE, reducedMotion: "reduce" });
  // A returning player past the lessons, so the pause button answers at once.
  await page.addInitScript(() => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("unstack.prefs.has_consent_key", "1");
    localStorage.setItem("unstack.prefs.bubble.level", "7");
  });
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(t.url);
  const game = await t.game(page);
  const said = (text, what) => waitFor(async () => lines.filter((l) => l.includes(text)).length, (n) => n > 0, what);

  await said("Reduced motion: on (the system's wish)", "the system's wish for less motion at start");
  await page.emulateMedia({ reducedMotion: "no-preference" });
  await said("Reduced motion: off (the system's wish)", "the game to follow the system's change");

  await waitFor(game.level, (level) => level === 7, "level 7");
  await tapControl(page, game, "PauseButton");
  await waitFor(game.popup, (p) => p === "PausePopup", "the pause popup");
  await tapControl(page, game, "ReducedMotionButton");
  await said("Reduced motion: on (the player's choice)", "the player's choice");
  const before = lines.length;
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.emulateMedia({ reducedMotion: "no-preference" });
  const frames = await game.frames();
  await waitFor(game.frames, (n) => n > frames + 5, "a few frames after the system's change");
  t.check(!lines.slice(before).some((l) => l.startsWith("Reduced motion:")),
          "the system's wish changed what the player had chosen");
  t.check(await page.evaluate(() => localStorage.getItem("unstack.prefs.bubble.reduced_motion")) === "1",
          "the player's choice was not stored");
}
