// Saving and copying the displayed art. Inside the host a file goes through the native dialog;
// outside it, or when any native step fails, it becomes a download. Nothing here rejects; a
// save lost on every path (the host tells when its download fails) is told to the listeners of
// onSaveFailure, with the reasons.
import { core, type FileFilter } from "../core";
import { hostPresent, type HostEvent } from "./hostBridge";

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

type SaveFailureListener = (message: string | null) => void;
const failureListeners = new Set<SaveFailureListener>();

/**
 * Calls `listener` with the message of a save lost on every path, and with null when a new save
 * starts. Answers the function that stops listening.
 */
export function onSaveFailure(listener: SaveFailureListener): () => void {
  failureListeners.add(listener);
  return () => failureListeners.delete(listener);
}

function tellListeners(message: string | null): void {
  for (const listener of failureListeners) listener(message);
}

/** Why the native write of each file name failed, while its download is under way. */
const nativeFailures = new Map<string, string>();
let watchingDownloads: Promise<void> | undefined;

function onDownloadFailed(event: HostEvent): void {
  const { name, reason } = (event.payload ?? {}) as { name?: unknown; reason?: unknown };
  const fileName = typeof name === "string" && name !== "" ? name : "the file";
  const native = nativeFailures.get(fileName);
  nativeFailures.delete(fileName);
  const because = typeof reason === "string" ? reason : "unknown reason";
  tellListeners(
    native === undefined
      ? `Not saved: the download of ${fileName} failed (${because}).`
      : `Not saved: ${fileName} could not be written (${native}), nor downloaded (${because}).`,
  );
}

/** Listens for the host's failed downloads, once per page; never rejects. */
function watchDownloads(): Promise<void> {
  const listen = window.__QUILLON_HOST__?.listen;
  if (!listen) return Promise.resolve();
  watchingDownloads ??= listen("download-failed", onDownloadFailed).then(
    () => undefined,
    () => {
      watchingDownloads = undefined;
    },
  );
  return watchingDownloads;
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
 * Runs the native save: dialog, then `write` with the chosen path. The reason when something
 * failed and the caller should download instead; null when saved or cancelled.
 */
async function saveNatively(
  fileName: string,
  write: (files: NativeFiles, path: string) => Promise<void>,
  filter?: FileFilter,
): Promise<string | null> {
  try {
    const files = await loadNativeFiles();
    const path = await files.save({
      defaultPath: fileName,
      filters: [filter ?? core().fileFilterFor(fileName)],
    });
    if (path !== null) await write(files, path);
    return null;
  } catch (reason) {
    return String(reason);
  }
}

/** Saves natively inside the host; false when the caller is to download, as it then may. */
async function savedNatively(
  fileName: string,
  write: (files: NativeFiles, path: string) => Promise<void>,
  filter?: FileFilter,
): Promise<boolean> {
  tellListeners(null);
  if (!hostPresent()) return false;
  const failure = await saveNatively(fileName, write, filter);
  if (failure === null) return true;
  nativeFailures.set(fileName, failure);
  await watchDownloads();
  return false;
}

/** `filter` names the file's format in the save dialog; by default it follows the extension. */
export async function saveText(
  fileName: string,
  body: string,
  type = "text/plain",
  filter?: FileFilter,
): Promise<void> {
  if (await savedNatively(fileName, (f, path) => f.writeTextFile(path, body), filter)) return;
  downloadText(fileName, body, type);
}

/** A file that is not UTF-8 text (the CP437 exports), written byte for byte. */
export async function saveBytes(
  fileName: string,
  bytes: Uint8Array<ArrayBuffer>,
  type: string,
  filter: FileFilter,
): Promise<void> {
  if (await savedNatively(fileName, (f, path) => f.writeFile(path, bytes), filter)) return;
  downloadBytes(fileName, bytes, type);
}

function dataUrlBytes(dataUrl: string): Uint8Array {
  const binary = atob(dataUrl.slice(dataUrl.indexOf(",") + 1));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

export async function saveImage(fileName: string, dataUrl: string): Promise<void> {
  if (await savedNatively(fileName, (f, path) => f.writeFile(path, dataUrlBytes(dataUrl)))) return;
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
