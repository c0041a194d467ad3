// The native save dialog and file writes. Loaded on the first save only, as its own module.
import type { FileFilter } from "../core";
import type { HostBridge } from "./hostBridge";

function bridge(): HostBridge {
  const host = window.__QUILLON_HOST__;
  if (!host) throw new Error("The host bridge is missing");
  return host;
}

export interface SaveDialogOptions {
  defaultPath: string;
  filters: FileFilter[];
}

/** The chosen path, or null when the user cancelled. */
export async function save(options: SaveDialogOptions): Promise<string | null> {
  const answer = await bridge().invoke("dialog", "save", { options: Object.freeze(options) });
  return typeof answer === "string" && answer !== "" ? answer : null;
}

function writeHeaders(path: string): Record<string, string> {
  return { path: encodeURIComponent(path), options: "{}" };
}

export async function writeTextFile(path: string, text: string): Promise<void> {
  await bridge().invoke(
    "fs",
    "write_text_file",
    new TextEncoder().encode(text),
    writeHeaders(path),
  );
}

export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  await bridge().invoke("fs", "write_file", bytes, writeHeaders(path));
}
