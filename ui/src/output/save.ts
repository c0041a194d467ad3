// Saving and copying the displayed art. Inside the host a file goes through the native dialog;
// outside it, or when any native step fails, it becomes a download. Nothing here rejects.
import { core, type FileFilter } from "../core";
import { hostPresent } from "./hostBridge";

export { hostPresent };

type NativeFiles = typeof import("./nativeFiles");
let nativeFiles: Promise<NativeFiles> | undefined;

function loadNativeFiles(): Promise<NativeFiles> {
  nativeFiles ??= import("./nativeFiles").catch((reason: unknown) => {
    nativeFiles = undefined;
    throw reason;
  });
  return nativeFiles;
}

function clickLink(href: string, fileName: string): void {
  const link = document.createElement("a");
  link.href = href;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
}

export function downloadText(fileName: string, body: string, type = "text/plain"): void {
  const url = URL.createObjectURL(new Blob([body], { type: `${type};charset=utf-8` }));
  try {
    clickLink(url, fileName);
  } finally {
    URL.revokeObjectURL(url);
  }
}

export function downloadBytes(
  fileName: string,
  bytes: Uint8Array<ArrayBuffer>,
  type: string,
): void {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  try {
    clickLink(url, fileName);
  } finally {
    URL.revokeObjectURL(url);
  }
}

export function downloadDataUrl(fileName: string, dataUrl: string): void {
  clickLink(dataUrl, fileName);
}

/**
 * Runs the native save: dialog, then `write` with the chosen path. False when something failed
 * and the caller should download instead; true when saved or cancelled.
 */
async function saveNatively(
  fileName: string,
  write: (files: NativeFiles, path: string) => Promise<void>,
  filter?: FileFilter,
): Promise<boolean> {
  try {
    const files = await loadNativeFiles();
    const path = await files.save({
      defaultPath: fileName,
      filters: [filter ?? core().fileFilterFor(fileName)],
    });
    if (path !== null) await write(files, path);
    return true;
  } catch {
    return false;
  }
}

/** `filter` names the file's format in the save dialog; by default it follows the extension. */
export async function saveText(
  fileName: string,
  body: string,
  type = "text/plain",
  filter?: FileFilter,
): Promise<void> {
  if (
    hostPresent() &&
    (await saveNatively(fileName, (f, path) => f.writeTextFile(path, body), filter))
  ) {
    return;
  }
  downloadText(fileName, body, type);
}

/** A file that is not UTF-8 text (the CP437 exports), written byte for byte. */
export async function saveBytes(
  fileName: string,
  bytes: Uint8Array<ArrayBuffer>,
  type: string,
  filter: FileFilter,
): Promise<void> {
  if (
    hostPresent() &&
    (await saveNatively(fileName, (f, path) => f.writeFile(path, bytes), filter))
  ) {
    return;
  }
  downloadBytes(fileName, bytes, type);
}

function dataUrlBytes(dataUrl: string): Uint8Array {
  const binary = atob(dataUrl.slice(dataUrl.indexOf(",") + 1));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

export async function saveImage(fileName: string, dataUrl: string): Promise<void> {
  if (
    hostPresent() &&
    (await saveNatively(fileName, (f, path) => f.writeFile(path, dataUrlBytes(dataUrl))))
  ) {
    return;
  }
  downloadDataUrl(fileName, dataUrl);
}

function copyWithCommand(text: string): boolean {
  const field = document.createElement("textarea");
  field.value = text;
  field.setAttribute("readonly", "");
  field.style.position = "fixed";
  field.style.opacity = "0";
  document.body.appendChild(field);
  try {
    field.select();
    return document.execCommand("copy");
  } catch {
    return false;
  } finally {
    field.remove();
  }
}

export async function copyToClipboard(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyWithCommand(text);
  }
}
