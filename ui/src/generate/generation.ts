// The asynchronous face of generation: the core renders synchronously from the font texts it is
// handed, and these wait for the font files it needs first.
import { core, type BatchEntry, type PartialGenerationOptions } from "../core";
import { callWithFonts, type FontWaitOptions } from "../fonts/fontAssets";

/** The text turned into art with `options` laid over the defaults; rejects with the error. */
export async function generateArt(text: string, options: PartialGenerationOptions) {
  const result = await callWithFonts((texts) => core().generateArt(text, options, texts), {
    reads: core().fontsToReadFor(options),
  });
  if (!result || !result.ok) throw new Error(result && !result.ok ? result.error : "abandoned");
  return result.value;
}

export interface SimpleArt {
  art: string;
  warning?: string;
}

/**
 * One generation of the Simple panel with its fallback to "Standard" and its warnings. Without
 * any font to fetch it answers at once (a blank text never waits); otherwise `onWait` is told,
 * and undefined comes back when `isCurrent` turns false during a wait.
 */
export async function generateSimpleArt(
  text: string,
  options: PartialGenerationOptions,
  wait: Omit<FontWaitOptions, "reads"> = {},
): Promise<SimpleArt | undefined> {
  const call = (texts: Record<string, string>) => core().generateSimpleArt(text, options, texts);
  const first = call({});
  const result =
    first.wanted.length === 0
      ? first
      : await callWithFonts(call, { ...wait, reads: core().fontsToReadFor(options) });
  return result && { art: result.art, warning: result.warning };
}

/**
 * The text in every selected font, one after the other (each font file is fetched only once the
 * previous font is done), under the core's headings; a font that fails gets an "[error]" entry.
 */
export async function generateBatch(
  text: string,
  options: PartialGenerationOptions,
  fonts: readonly string[],
): Promise<string> {
  const entries: BatchEntry[] = [];
  for (const font of fonts) {
    try {
      entries.push({ font, art: await generateArt(text, { ...options, font }) });
    } catch {
      entries.push({ font });
    }
  }
  return core().batchArt(entries);
}
