// The files the desktop host was asked to open (`quillon FILE...`, a file manager's "Open with"):
// the host reads each named file and sends it as a "file-opened" event, which is routed as a
// drop on the window is. The host holds them until this listener is registered.
import type { HostEvent } from "../output/hostBridge";
import { fromBase64 } from "../fonts/userFonts";
import { routeFiles, type IncomingFile } from "./drops";
import type { PickedFile } from "./pickFile";

export const FileOpenedEvent = "file-opened";

/** The file an event carries, with its bytes or the host's reason for not reading it. */
export function incomingOfEvent(event: HostEvent): IncomingFile | undefined {
  const { name, data, error } = (event.payload ?? {}) as Record<string, unknown>;
  if (typeof name !== "string" || name === "") return undefined;
  if (typeof data === "string") {
    return { name, read: () => Promise.resolve({ name, bytes: fromBase64(data) }) };
  }
  const reason = typeof error === "string" ? error : "the host sent no bytes";
  return { name, read: () => Promise.reject(new Error(reason)) };
}

/**
 * Listens for the host's opened files while the page lives, routing each as a drop; answers
 * the function that stops listening. Outside the host it does nothing.
 */
export function listenForOpenedFiles(
  onFont: (id: string) => void,
  onArt: (file: PickedFile) => void,
  onComposition?: (file: PickedFile) => void,
): () => void {
  const listen = window.__QUILLON_HOST__?.listen;
  if (!listen) return () => {};
  let stopped = false;
  let unlisten: (() => Promise<void>) | undefined;
  listen(FileOpenedEvent, (event) => {
    const file = incomingOfEvent(event);
    if (file && !stopped) routeFiles([file], onFont, onArt, onComposition);
  }).then(
    (stop) => {
      unlisten = stop;
      if (stopped) stop().catch(() => {});
    },
    () => {},
  );
  return () => {
    stopped = true;
    unlisten?.().catch(() => {});
  };
}
