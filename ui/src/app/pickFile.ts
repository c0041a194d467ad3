// Choosing one file to open: the host's native open dialog and its read of the file the user
// picked, or, in a browser, the page's own file chooser.
import { hostPresent } from "../output/hostBridge";
import { fromBase64 } from "../fonts/userFonts";

export interface PickedFile {
  name: string;
  bytes: Uint8Array;
  /** Why the file could not be read (its bytes are then empty). */
  unreadable?: string;
}

export interface FileKind {
  /** The filter's name, e.g. "FIGlet fonts". */
  name: string;
  /** Endings without the dot. */
  extensions: string[];
}

async function pickInHost(kind: FileKind): Promise<PickedFile | undefined> {
  const host = window.__QUILLON_HOST__!;
  const path = await host.invoke("dialog", "open", { options: { filters: [kind] } });
  if (typeof path !== "string") return undefined;
  const data = await host.invoke("fs", "read_picked_file", { path });
  return { name: path.slice(path.lastIndexOf("/") + 1), bytes: fromBase64(String(data)) };
}

function pickInPage(kind: FileKind): Promise<PickedFile | undefined> {
  return new Promise((resolve, reject) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = kind.extensions.map((extension) => "." + extension).join(",");
    input.addEventListener("change", () => {
      const file = input.files?.[0];
      if (!file) return resolve(undefined);
      file
        .arrayBuffer()
        .then((buffer) => resolve({ name: file.name, bytes: new Uint8Array(buffer) }), reject);
    });
    input.addEventListener("cancel", () => resolve(undefined));
    input.click();
  });
}

/** The file the user picks, or undefined when they cancel. Rejects when it cannot be read. */
export function pickFile(kind: FileKind): Promise<PickedFile | undefined> {
  return hostPresent() ? pickInHost(kind) : pickInPage(kind);
}

/** The bytes of a file dropped on the window. */
export async function droppedFile(file: File): Promise<PickedFile> {
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}
