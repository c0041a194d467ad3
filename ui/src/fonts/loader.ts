// The asynchronous face of the on-demand loader. The core decides what a load needs and parses
// it; this side only fetches the font texts the core asks for.
import { core, type FontTexts } from "../core";
import { readFontAsset } from "./fontAssets";

/**
 * Makes sure the font, or failing that "Standard", is in the engine's cache. True when the font
 * (or the fallback) is loaded; callers render with the id they asked for either way.
 */
export async function ensureFontLoaded(id: string): Promise<boolean> {
  const texts: FontTexts = {};
  const tried = new Set<string>();
  let toRead = core().fontsToRead(id);
  for (;;) {
    await Promise.all(
      toRead
        .filter((name) => !tried.has(name))
        .map(async (name) => {
          tried.add(name);
          const text = await readFontAsset(name);
          if (text !== undefined) texts[name] = text;
        }),
    );
    // A font that fails to parse falls back to "Standard", which the first round may not have
    // read: the core names what it missed and we go round once more.
    const { ok, wanted } = core().ensureFontLoaded(id, texts);
    toRead = wanted.filter((name) => !tried.has(name));
    if (toRead.length === 0) return ok;
  }
}

/** "Abc" in the font for the picker's hover preview; the id itself when the font fails. */
export async function renderFontPreview(id: string): Promise<string> {
  await ensureFontLoaded(id);
  return core().renderFontPreview(id, {});
}
