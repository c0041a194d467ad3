// What the Simple panel keeps between runs: its text, its font and six of its options. The store
// and the JSON text are the platform's; what a stored value means is the core's.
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
 * The defaults with the stored font and the stored options laid over them. Options that are not
 * JSON give the defaults alone, whatever the stored font says.
 */
export function loadPersistedOptions(): PanelOptions {
  const stored = readSetting(StorageKeys.options);
  let parsed: unknown = null;
  if (stored !== null) {
    try {
      parsed = JSON.parse(stored);
    } catch {
      return withoutEffects(core().defaultGenerationOptions());
    }
  }
  return withoutEffects(core().restoredOptions(readSetting(StorageKeys.font), parsed));
}

export function persistSettings(text: string, options: PanelOptions): void {
  writeSetting(StorageKeys.text, text);
  writeSetting(StorageKeys.font, options.font);
  const kept = core()
    .persistedOptionKeys()
    .map((key) => [key, options[key as keyof PanelOptions]]);
  writeSetting(StorageKeys.options, JSON.stringify(Object.fromEntries(kept)));
}
