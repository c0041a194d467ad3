// The built-in font texts are static files of the interface, read the first time a font is used.
import { fontAssetUrls } from "virtual:quillon-font-pack";
import type { FontTexts } from "../core";

async function fetchFontAsset(id: string): Promise<string | undefined> {
  const url = Object.hasOwn(fontAssetUrls, id) ? fontAssetUrls[id] : undefined;
  if (url === undefined) return undefined;
  try {
    const response = await fetch(url);
    return response.ok ? await response.text() : undefined;
  } catch {
    return undefined;
  }
}

// Reads started ahead of their first use. Every read of the font that starts while one is under
// way shares it; once it has been used it is let go, so nothing is kept.
const readsAhead = new Map<string, Promise<string | undefined>>();

/** Starts reading the fonts' files now, for a first use that is known to come soon. */
export function prefetchFontAssets(ids: readonly string[]): void {
  for (const id of ids) if (!readsAhead.has(id)) readsAhead.set(id, fetchFontAsset(id));
}

/** The text of a built-in font, or undefined when it has no file or the read fails. */
export function readFontAsset(id: string): Promise<string | undefined> {
  const ahead = readsAhead.get(id);
  if (ahead === undefined) return fetchFontAsset(id);
  void ahead.finally(() => readsAhead.delete(id));
  return ahead;
}

export interface FontWaitOptions {
  /** Fonts to read before the first call: what the core says the call will need. */
  reads?: string[];
  /** Checked after every wait; false abandons the call (a newer request superseded it). */
  isCurrent?: () => boolean;
  /** Told each time the call has to wait for font files. */
  onWait?: () => void;
}

/**
 * Runs a core call that reads fonts from the texts it is given. The core reads synchronously,
 * so this side fetches what the call missed (its `wanted` ids) and runs it again, until it
 * misses nothing that was not already tried. Undefined when abandoned.
 */
export async function callWithFonts<T extends { wanted: string[] }>(
  call: (texts: FontTexts) => T,
  { reads = [], isCurrent = () => true, onWait }: FontWaitOptions = {},
): Promise<T | undefined> {
  const texts: FontTexts = {};
  const tried = new Set<string>();
  const read = async (ids: string[]) => {
    onWait?.();
    await Promise.all(
      ids.map(async (id) => {
        tried.add(id);
        const text = await readFontAsset(id);
        if (text !== undefined) texts[id] = text;
      }),
    );
    return isCurrent();
  };
  if (reads.length > 0 && !(await read(reads))) return undefined;
  for (;;) {
    const result = call(texts);
    const missing = [...new Set(result.wanted)].filter((id) => !tried.has(id));
    if (missing.length === 0) return result;
    if (!(await read(missing))) return undefined;
  }
}
