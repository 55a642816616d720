// The game as an installed app on a phone: the browser finds nothing missing to install it (its
// manifest, icons of the sizes they claim, a worker that serves it), and with a notch and a home
// bar the game is laid out inside the safe area, at the device's pixel ratio.
import { allowKnownErrors } from "./helpers.mjs";

export default async function (t) {
  allowKnownErrors(t);
  const page = await t.newPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const cdp = await page.context().newCDPSession(page);
  await page.goto(t.url);
  const game = await t.game(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });

  const { errors, data } = await cdp.send("Page.getAppManifest");
  t.check(errors.length === 0, `the manifest has faults: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  t.check(manifest.name === "Unstack" && manifest.display === "standalone" && manifest.orientation === "portrait",
          `the manifest does not make a standalone portrait app: ${data}`);
  // The test's browser profile is a private one, which never installs: that is no fault of the site.
  const installability = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors
    .filter((e) => e.errorId !== "in-incognito");
  t.check(installability.length === 0, `the browser would not install it: ${JSON.stringify(installability)}`);

  // Every icon the manifest and the page name is a PNG of the size it claims.
  const icons = manifest.icons.map((icon) => ({ src: icon.src, size: Number(icon.sizes.split("x")[0]) }));
  t.check(manifest.icons.some((icon) => icon.purpose === "maskable"), "no maskable icon");
  icons.push({ src: "icons/apple-touch-icon.png", size: 180 }, { src: "icons/favicon-32.png", size: 32 });
  const linked = await page.evaluate(() => [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")]
    .map((link) => link.getAttribute("href")));
  for (const href of linked) t.check(icons.some((icon) => icon.src === href), `the page links ${href}, which is not checked here`);
  for (const icon of icons) {
    const size = await page.evaluate(async (src) => {
      const response = await fetch(src);
      if (!response.ok || response.headers.get("content-type") !== "image/png") return `${response.status} ${response.headers.get("content-type")}`;
      const bitmap = await createImageBitmap(await response.blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    t.check(size === `${icon.size}x${icon.size}`, `${icon.src} is ${size}, not ${icon.size}x${icon.size}`);
  }

  // A phone with a notch (47 px) and a home bar (34 px): the canvas keeps clear of both and the
  // game follows it with pixels at the device's ratio.
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  const expected = { left: 0, top: 47, width: 390, height: 844 - 47 - 34 };
  const laidOut = async () => page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height, pixels: [canvas.width, canvas.height] };
  });
  let layout;
  for (let i = 0; i < 50; ++i) {
    layout = await laidOut();
    if (layout.top === expected.top && layout.pixels[1] === expected.height * 2) break;
    await page.waitForTimeout(100);
  }
  for (const key of Object.keys(expected))
    t.check(Math.abs(layout[key] - expected[key]) < 0.5, `inside the safe area the canvas ${key} is ${layout[key]}, not ${expected[key]}`);
  t.check(layout.pixels[0] === expected.width * 2 && layout.pixels[1] === expected.height * 2,
          `the game draws ${layout.pixels.join("x")} pixels into a ${expected.width}x${expected.height} canvas at 2x`);
  const before = await game.frames();
  await page.waitForTimeout(500);
  t.check((await game.frames()) > before, "the game stopped drawing inside the safe area");
}
