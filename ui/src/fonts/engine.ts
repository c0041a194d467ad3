// The font engine's asynchronous operations: `loadFont` and `text`. The layout itself is the
// core's; here only the waiting for a font and the callback convention.
import { core, type FontOptions, type RenderOptions } from "../core";

export const engineDefaults = {
  font: "Standard",
  fontPath: "./fonts",
  fetchFontIfMissing: true,
};

/**
 * The options of a cached font. A font not cached is read from `fontPath` when fetching is on;
 * built-in fonts never lie there (they enter the cache through the catalogue's loader).
 */
export async function loadFont(name: string): Promise<FontOptions> {
  const cached = core().loadFont(name);
  if (cached.ok) return cached.value;
  if (!engineDefaults.fetchFontIfMissing) throw new Error(cached.error);
  const response = await fetch(engineDefaults.fontPath + "/" + name + ".flf");
  if (!response.ok) throw new Error("Network response was not ok: " + response.status);
  const parsed = core().parseFont(core().resolveFontAlias(name), await response.text(), true);
  if (!parsed.ok) throw new Error(parsed.error);
  return parsed.value;
}

export type TextCallback = (error: Error | null, result?: string) => void;

function asError(reason: unknown): Error {
  return reason instanceof Error ? reason : new Error(String(reason));
}

/**
 * Renders `input` with a font. `options` may be a RenderOptions record, a font name, or the
 * callback itself. With a callback every failure goes to it (and the result is ""); a failure
 * thrown by the callback on success reaches it a second time as the error. Without a callback
 * the failure rejects.
 */
export async function text(
  input: unknown,
  options?: RenderOptions | string | TextCallback,
  callback?: TextCallback,
): Promise<string> {
  if (typeof options === "function") {
    callback = options;
    options = undefined;
  }
  const record: RenderOptions = typeof options === "string" ? { font: options } : (options ?? {});
  const font = record.font || engineDefaults.font;
  try {
    await loadFont(font);
    const rendered = core().renderText(String(input), { ...record, font });
    if (!rendered.ok) throw new Error(rendered.error);
    callback?.(null, rendered.value);
    return rendered.value;
  } catch (reason) {
    if (!callback) throw asError(reason);
    callback(asError(reason));
    return "";
  }
}
