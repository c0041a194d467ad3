// What the Simple panel keeps between runs: its text, its font and six of its options.
import { core, type GenerationOptions } from "../core";
import { readSetting, StorageKeys, storedTextOrDefault, writeSetting } from "../app/storage";

export type PanelOptions = Omit<GenerationOptions, "effects">;

function withoutEffects({ effects: _effects, ...options }: GenerationOptions): PanelOptions {
  return options;
}

export function loadPersistedText(): string {
  return storedTextOrDefault();
}

/**
 * The defaults, with the stored font when there is one, and every key of the stored options
 * laid over them (the core drops keys of the wrong type). A "font" key in the stored options
 * never wins over the stored font. Unreadable options give the defaults alone.
 */
export function loadPersistedOptions(): PanelOptions {
  const defaults = core().defaultGenerationOptions();
  const storedFont = readSetting(StorageKeys.font);
  const font = storedFont ? storedFont : defaults.font;
  const stored = readSetting(StorageKeys.options);
  if (stored === null) return withoutEffects({ ...defaults, font });
  let parsed: unknown;
  try {
    parsed = JSON.parse(stored);
  } catch {
    return withoutEffects(defaults);
  }
  const layer = typeof parsed === "object" && parsed !== null ? parsed : {};
  return withoutEffects({ ...core().mergeOptions({ ...defaults, font }, layer), font });
}

export function persistSettings(text: string, options: PanelOptions): void {
  writeSetting(StorageKeys.text, text);
  writeSetting(StorageKeys.font, options.font);
  writeSetting(
    StorageKeys.options,
    JSON.stringify({
      border: options.border,
      shadow: options.shadow,
      shadowStyle: options.shadowStyle,
      shadowDirection: options.shadowDirection,
      padding: options.padding,
      width: options.width,
    }),
  );
}
