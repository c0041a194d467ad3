// What is kept between runs: the text, the font and six of the Simple panel's options. The store
// and the JSON text are the platform's; what a stored value means is the core's.
import { useEffect, useState } from "react";
import { core, type GenerationOptions } from "../core";
import { readSetting, StorageKeys, storedTextOrDefault, writeSetting } from "../app/storage";

export type PanelOptions = Omit<GenerationOptions, "effects">;

function withoutEffects({ effects: _effects, ...options }: GenerationOptions): PanelOptions {
  return options;
}

export function loadPersistedText(): string {
  return storedTextOrDefault();
}

/** The options a run starts with: the core's reading of the stored font and options. */
export function loadPersistedOptions(): PanelOptions {
  return withoutEffects(
    core().restoredOptions(readSetting(StorageKeys.font), readSetting(StorageKeys.options)),
  );
}

export function persistText(text: string): void {
  writeSetting(StorageKeys.text, text);
}

/**
 * The text and its setter for the one view that owns the text: it starts from the stored text
 * and every change of it is saved, whoever shows it.
 */
export function usePersistedText(): [string, (text: string) => void] {
  const [text, setText] = useState(loadPersistedText);
  useEffect(() => persistText(text), [text]);
  return [text, setText];
}

export function persistOptions(options: PanelOptions): void {
  writeSetting(StorageKeys.font, options.font);
  const kept = core()
    .persistedOptionKeys()
    .map((key) => [key, options[key as keyof PanelOptions]]);
  writeSetting(StorageKeys.options, JSON.stringify(Object.fromEntries(kept)));
}
