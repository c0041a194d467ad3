// The settings kept between runs, in the web view's key-value store. A store that cannot
// be read or written is treated as empty and silently skipped. A value the store already holds
// is not written again, so a view built afresh costs the store nothing.
import { core } from "../core";

export const StorageKeys = {
  text: "quillon-text",
  font: "quillon-font",
  options: "quillon-options",
  composition: "quillon-composition",
} as const;

export function readSetting(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeSetting(key: string, value: string): void {
  try {
    if (window.localStorage.getItem(key) === value) return;
    window.localStorage.setItem(key, value);
  } catch {
    // A full or refused store loses this write; the next change writes again.
  }
}

/** The text a run starts with: the stored one, or the default text when it is missing or empty. */
export function storedTextOrDefault(): string {
  return core().restoredText(readSetting(StorageKeys.text));
}
