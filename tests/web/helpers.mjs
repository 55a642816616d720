// What the browser tests share: the devices they play on and the player's moves, all through the
// page's test hooks for positions and playwright's real input for taps.

// A phone held upright: 390 x 844 CSS pixels at three device pixels each, with touch.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// A laptop's window with a mouse.
export const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

// The game's own error lines a normal run is known to produce in a browser: none today (the page
// has no push transport, so the game asks for none and says so in a plain line). Kept as the one
// place such an allowance would go.
export function allowKnownErrors(t) {
  void t;
}

// Polls `read` until `done(value)` holds; throws saying what never came, with the last value seen.
// The software-drawn page makes few frames a second, so the game's time runs slow: waits are long.
export async function waitFor(read, done, what, timeout = 60000) {
  const until = Date.now() + timeout;
  let value;
  for (;;) {
    value = await read();
    if (done(value)) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} (last seen: ${JSON.stringify(value)})`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// A finger on a touch screen, the mouse elsewhere.
const touchPages = new WeakMap();
async function isTouch(page) {
  if (!touchPages.has(page)) touchPages.set(page, await page.evaluate(() => navigator.maxTouchPoints > 0));
  return touchPages.get(page);
}

export async function tap(page, x, y) {
  if (await isTouch(page)) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// The control whose path ends with `name` (or any of several names), once it is shown and has
// stood still from one frame to the next (popups scale in, a resize moves everything), so that a
// tap lands where the game will look for it.
export async function settledControl(game, name, timeout = 60000) {
  const names = [].concat(name);
  const find = async () => {
    const controls = await game.controls();
    return controls.find((c) => names.some((n) => c.path.endsWith("/" + n))) || null;
  };
  let last = null;
  let lastFrame = -1;
  return waitFor(
    async () => {
      const frame = await game.frames();
      if (frame === lastFrame) return null;
      const control = await find();
      const same = control && last && ["x", "y", "width", "height"].every((k) => Math.abs(control[k] - last[k]) < 0.5);
      last = control;
      lastFrame = frame;
      return same ? control : null;
    },
    (c) => c !== null,
    `the control ${names.join(" or ")}`,
    timeout,
  );
}

export async function tapControl(page, game, name) {
  const control = await settledControl(game, name);
  await tap(page, control.x + control.width / 2, control.y + control.height / 2);
  return control;
}

// A drag across the lower part of the screen, below the shape: it turns the shape.
export async function drag(page) {
  const { width, height } = page.viewportSize();
  const from = { x: width * 0.2, y: height * 0.72 };
  const to = { x: width * 0.8, y: height * 0.66 };
  const steps = 12;
  const at = (i) => ({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
  if (!(await isTouch(page))) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps });
    await page.mouse.up();
    return;
  }
  // Playwright's touch screen only taps; a finger's path goes through the same input channel.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [from] });
  for (let i = 1; i <= steps; ++i) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(i)] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Every control a player can press lies on the screen whole.
export async function checkControlsInside(t, page, game, where) {
  const { width, height } = page.viewportSize();
  const controls = await game.controls();
  t.check(controls.length > 0, `${where}: no control to check`);
  for (const c of controls) {
    const inside = c.x >= -0.5 && c.y >= -0.5 && c.x + c.width <= width + 0.5 && c.y + c.height <= height + 0.5;
    t.check(inside, `${where}: ${c.path} at ${c.x.toFixed(1)},${c.y.toFixed(1)} ` +
                    `${c.width.toFixed(1)}x${c.height.toFixed(1)} leaves the ${width}x${height} screen`);
  }
}

// A first visit's consent: the popup comes, a tap on Accept closes it and the level starts.
export async function acceptConsent(t, page, game) {
  await waitFor(game.popup, (p) => p === "GDPRPopup", "the consent popup");
  await tapControl(page, game, "AcceptButton");
  await waitFor(game.level, (level) => level > 0, "a level after the consent");
  t.check((await game.popup()) !== "GDPRPopup", "the consent popup stayed after Accept");
}

// Taps free cubes where the player sees them until the victory popup shows; when every free cube
// is hidden (or a lesson asks for it) the player turns the shape with a drag. A win that brings a
// new cube theme shows its cubes first: the player claims them.
export async function playToVictory(t, page, game) {
  let taps = 0;
  let drags = 0;
  for (;;) {
    const popup = await game.popup();
    if (popup === "VictoryPopup") return { taps, drags };
    if (popup === "NewTilesPopup") {
      await tapControl(page, game, "ClaimButton");
      await waitFor(game.popup, (p) => p !== "NewTilesPopup", "the new tiles to close on the claim");
      continue;
    }
    const cubes = await game.cubes();
    const target = cubes.find((c) => c.free && c.visible);
    if (cubes.length === 0) {
      // The last cube is on its way out; the win follows (its new tiles first, if it brings any).
      await waitFor(game.popup, (p) => p === "VictoryPopup" || p === "NewTilesPopup",
                    "the victory popup once the last cube left");
      continue;
    }
    if (!target) {
      t.check(drags < 10, `10 turns and no free cube shows (${cubes.length} cubes left)`);
      await drag(page);
      ++drags;
      // The shape turns over a few frames.
      await new Promise((r) => setTimeout(r, 2000));
      continue;
    }
    t.check(taps < 100, `100 taps and the level is not won (${cubes.length} cubes left)`);
    await tap(page, target.x, target.y);
    ++taps;
    // The cube leaves the grid (or the level ends) before the next tap.
    await waitFor(
      async () => ({ cubes: await game.cubes(), popup: await game.popup() }),
      (s) => s.popup === "VictoryPopup" || s.cubes.length < cubes.length ||
             !s.cubes.some((c) => c.free && c.visible && Math.hypot(c.x - target.x, c.y - target.y) < 1),
      `the tapped cube at ${target.x.toFixed(0)},${target.y.toFixed(0)} to go`,
    );
  }
}

// A returning phone player (consent given, already rated) on level 11, the first with a clock,
// with no popup over it: the page and its game.
export async function openOnLevel11(t) {
  const page = await t.newPage(PHONE);
  await page.addInitScript(() => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("unstack.prefs.has_consent_key", "1");
    localStorage.setItem("unstack.prefs.bubble.level", "11");
    localStorage.setItem("unstack.prefs.bubble.rated", "1");
  });
  await page.goto(t.url);
  const game = await t.game(page);
  await waitFor(game.level, (level) => level === 11, "level 11 from the stored progress");
  await waitFor(game.popup, (p) => p === "", "the level with no popup over it");
  return { page, game };
}
