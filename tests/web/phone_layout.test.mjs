// On phones of several sizes the canvas fills the screen at the device's pixel ratio (held to 2,
// the game's cap, on this 3x phone) and every
// control a player can press lies on the screen whole, on the consent popup and on the level. The
// page is resized in place, as a browser's bars or a turn would resize it.
import { PHONE, acceptConsent, allowKnownErrors, checkControlsInside, settledControl, waitFor } from "./helpers.mjs";

// The main phone first; then a small old one and a large one.
const SIZES = [PHONE.viewport, { width: 320, height: 568 }, { width: 430, height: 932 }];

// The game draws at most at 2x, whatever the phone's ratio.
const RATIO = Math.min(PHONE.deviceScaleFactor, 2);

async function checkEachSize(t, page, game, where, settleOn) {
  for (const size of SIZES) {
    await page.setViewportSize(size);
    const canvas = await waitFor(
      () => page.evaluate(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height };
      }),
      (c) => c.width === size.width * RATIO && c.height === size.height * RATIO,
      `the canvas at ${size.width}x${size.height} CSS px and ratio ${RATIO}`,
    );
    t.check(canvas.left === 0 && canvas.top === 0 && canvas.cssWidth === size.width && canvas.cssHeight === size.height,
            `at ${size.width}x${size.height} the canvas covers ${JSON.stringify(canvas)}, not the screen`);
    // The layout follows the new size on the next frame; wait until a control stands still.
    const frames = await game.frames();
    await waitFor(game.frames, (n) => n > frames + 1, "frames at the new size");
    await settledControl(game, settleOn);
    await checkControlsInside(t, page, game, `${where} at ${size.width}x${size.height}`);
  }
  await page.setViewportSize(PHONE.viewport);
}

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage(PHONE);
  await page.goto(t.url);
  const game = await t.game(page);

  await waitFor(game.popup, (p) => p === "GDPRPopup", "the consent popup");
  await checkEachSize(t, page, game, "the consent popup", "AcceptButton");
  await acceptConsent(t, page, game);
  await checkEachSize(t, page, game, "the level", "PauseButton");

  // The address lifts the cap for a tester's sharpest picture.
  const sharp = await t.newPage(PHONE);
  await sharp.goto(t.url + "?max-pixel-ratio=3");
  await t.game(sharp);
  const { viewport } = PHONE;
  await waitFor(
    () => sharp.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]),
    (c) => c[0] === viewport.width * 3 && c[1] === viewport.height * 3,
    "the canvas at 3x with ?max-pixel-ratio=3",
  );

}
