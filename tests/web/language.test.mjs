// The page speaks the language of the browser's list (navigator.languages, the first we have texts
// in), English for any other; the pause popup's switch changes it at once, the page's title and
// lang with it, and the choice is kept for the next visit whatever the browser asks for.
import { PHONE, allowKnownErrors, tapControl, waitFor } from "./helpers.mjs";

const page = (t, locale) => t.newPage({ ...PHONE, locale });
const language = (p) => p.evaluate(() => ({ lang: document.documentElement.lang, title: document.title }));

// A returning player on level 2, where no lesson holds the pause button back.
async function returning(p) {
  await p.addInitScript(() => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("unstack.prefs.has_consent_key", "1");
    localStorage.setItem("unstack.prefs.bubble.level", "2");
  });
}

export default async function (t) {
  allowKnownErrors(t);

  for (const [locale, expected] of [
    ["en-US", { lang: "en", title: "Unstack" }],
    ["fr-FR", { lang: "en", title: "Unstack" }],
  ]) {
    const p = await page(t, locale);
    await p.goto(t.url);
    await t.game(p);
    const shown = await language(p);
    t.check(shown.lang === expected.lang && shown.title === expected.title,
            `with ${locale} the page says ${JSON.stringify(shown)}, not ${JSON.stringify(expected)}`);
    // A page left open goes on drawing and slows the next one down.
    await p.context().close();
  }

  const zh = await page(t, "zh-CN");
  await returning(zh);
  await zh.goto(t.url);
  const game = await t.game(zh);
  await waitFor(game.level, (level) => level === 2, "level 2");
  const chinese = await language(zh);
  t.check(chinese.lang === "zh-Hans" && chinese.title === "Unstack 拆方块",
          `with zh-CN the page says ${JSON.stringify(chinese)}`);

  await tapControl(zh, game, "PauseButton");
  await waitFor(game.popup, (popup) => popup === "PausePopup", "the pause popup");
  await t.keep(zh, "web_pause_zh");
  await tapControl(zh, game, "LanguageButton");
  const english = await waitFor(() => language(zh), (l) => l.lang === "en", "the page in English after the switch");
  t.check(english.title === "Unstack", `after the switch the title is ${english.title}`);
  t.check((await game.popup()) === "PausePopup", "the switch closed the pause popup");
  const stored = await zh.evaluate(() => localStorage.getItem("unstack.prefs.bubble.language"));
  t.check(stored === "0", `the choice is stored as ${stored}`);

  // The next visit keeps the choice against the browser's Chinese.
  await zh.reload();
  await t.game(zh);
  const again = await language(zh);
  t.check(again.lang === "en" && again.title === "Unstack", `the next visit says ${JSON.stringify(again)}`);
}
