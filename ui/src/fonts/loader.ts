// The asynchronous face of the on-demand loader. The core decides what a load needs and parses
// it; this side only fetches the font texts the core asks for.
import { core } from "../core";
import { callWithFonts, prefetchFontAssets } from "./fontAssets";

/**
 * Makes sure the font, or failing that "Standard", is in the engine's cache. True when the font
 * (or the fallback) is loaded; callers render with the id they asked for either way.
 */
export async function ensureFontLoaded(id: string): Promise<boolean> {
  const result = await callWithFonts((texts) => core().ensureFontLoaded(id, texts), {
    reads: core().fontsToRead(id),
  });
  return result?.ok ?? false;
}

/**
 * Starts reading `reads` (what a coming generation will need) and loads the font `id` as soon as
 * its file is in, so that the generation finds it parsed. A generation that starts earlier shares
 * the reads rather than fetching again.
 */
export async function preloadFonts(id: string, reads: readonly string[]): Promise<void> {
  prefetchFontAssets(reads);
  await ensureFontLoaded(id);
}

/** "Abc" in the font for the picker's hover preview; the id itself when the font fails. */
export async function renderFontPreview(id: string): Promise<string> {
  await ensureFontLoaded(id);
  return core().renderFontPreview(id, {});
}
