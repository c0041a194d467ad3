// Fonts the user adds from files: read (unzipped when zipped), handed to the core, which parses
// and lists them, and kept in the web view's store so that they come back after a restart. The
// views that list fonts follow `useUserFontsVersion`.
import { useSyncExternalStore } from "react";
import { core } from "../core";

/** Where the added fonts are kept: a list of `{ id, label, data }`, data as Base64 text. */
export const UserFontsKey = "quillon-user-fonts";

interface StoredFont {
  id: string;
  label: string;
  data: string;
}

let version = 0;
let message = "";
const listeners = new Set<() => void>();

/** What the last addition of a font said: the font added, or why not. */
export function lastFontMessage(): string {
  return message;
}

/** Says why a font file could not be had at all (its read failed). */
export function reportFontMessage(text: string): void {
  message = text;
  changed();
}

function changed(): void {
  version += 1;
  listeners.forEach((listener) => listener());
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** A number that changes whenever a font is added or removed. */
export function useUserFontsVersion(): number {
  return useSyncExternalStore(subscribe, () => version);
}

function toBase64(bytes: Uint8Array): string {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

export function fromBase64(text: string): Uint8Array {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function readStored(): StoredFont[] {
  try {
    const list: unknown = JSON.parse(window.localStorage.getItem(UserFontsKey) ?? "[]");
    return Array.isArray(list)
      ? list.filter(
          (font): font is StoredFont =>
            typeof font?.id === "string" &&
            typeof font?.label === "string" &&
            typeof font?.data === "string",
        )
      : [];
  } catch {
    return [];
  }
}

function writeStored(list: StoredFont[]): boolean {
  try {
    window.localStorage.setItem(UserFontsKey, JSON.stringify(list));
    return true;
  } catch {
    return false;
  }
}

/** Lists the fonts kept from earlier runs again; one that no longer reads is dropped. */
export function restoreUserFonts(): void {
  const stored = readStored();
  const kept = stored.filter(
    (font) => core().restoreUserFont(font.id, font.label, fromBase64(font.data)).ok,
  );
  if (kept.length !== stored.length) writeStored(kept);
  if (kept.length > 0) changed();
}

/** Whether a file name is one of a font: .flf, .tlf, or a zip archive holding one. */
export function isFontFileName(name: string): boolean {
  return /\.(flf|tlf|zip)$/i.test(name);
}

/**
 * The font file inside a zip archive (figlet's zipped fonts hold one), or the bytes as they are.
 * The unzipper is loaded with the first zipped font.
 */
async function unzipped(bytes: Uint8Array): Promise<Uint8Array | string> {
  if (!(bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04)) {
    return bytes;
  }
  const { unzipSync } = await import("fflate");
  try {
    const files = unzipSync(bytes);
    const names = Object.keys(files).filter((name) => !name.endsWith("/"));
    const font = names.find((name) => /\.(flf|tlf)$/i.test(name)) ?? names[0];
    return font === undefined ? "the zip archive holds no file" : files[font];
  } catch {
    return "the zip archive is damaged or uses a method that cannot be read";
  }
}

export interface AddOutcome {
  ok: boolean;
  id?: string;
  /** What the user is told: the font added (with what its reading mended), or why not. */
  message: string;
}

/** Adds a font from a file's name and bytes. */
export async function addFontFile(name: string, bytes: Uint8Array): Promise<AddOutcome> {
  const outcome = readFontFile(name, await unzipped(bytes));
  message = outcome.message;
  changed();
  return outcome;
}

function readFontFile(name: string, font: Uint8Array | string): AddOutcome {
  if (typeof font === "string") {
    return { ok: false, message: `"${name}" was not added: ${font}.` };
  }
  const stored = readStored();
  const storedBytes = stored.reduce((sum, kept) => sum + Math.floor((kept.data.length * 3) / 4), 0);
  const added = core().addUserFont(name, font, storedBytes);
  if (!added.ok) return { ok: false, message: `"${name}" was not added: ${added.error}` };
  const { id, label, warnings } = added.value;
  const list = stored.filter((kept) => kept.id !== id);
  list.push({ id, label, data: toBase64(font) });
  const kept = writeStored(list);
  const notes = warnings.length > 0 ? ` (${warnings.join("; ")})` : "";
  const unkept = kept ? "" : " It could not be kept for the next run: the store is full.";
  return { ok: true, id, message: `Added "${label}"${notes}.${unkept}` };
}

/** Removes an added font; a setting that still names it falls back as for any unknown font. */
export function removeUserFont(id: string): void {
  core().removeUserFont(id);
  writeStored(readStored().filter((font) => font.id !== id));
  changed();
}

/** Whether the id is one of the user's fonts. */
export function isUserFont(id: string): boolean {
  return core()
    .userFonts()
    .some((font) => font.id === id);
}
