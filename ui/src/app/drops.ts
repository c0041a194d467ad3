// Files dropped on the window, and files the desktop host was asked to open: font files are
// added to "My Fonts", an art file opens in the preview, a composition (.json) in the
// Composition panel; anything else is left alone.
import type { DragEvent } from "react";
import { addFontFile, isFontFileName, reportFontMessage } from "../fonts/userFonts";
import { droppedFile, type PickedFile } from "./pickFile";

const ArtFileName = /\.(txt|nfo|asc|diz|ans)$/i;
const CompositionFileName = /\.json$/i;

/** A file on its way in: its name at once, its bytes when read (rejecting when they cannot be). */
export interface IncomingFile {
  name: string;
  read: () => Promise<PickedFile>;
}

/** Lets the window take a drag that carries files (and only then). */
export function allowFileDrop(event: DragEvent): void {
  if (event.dataTransfer.types.includes("Files")) event.preventDefault();
}

/** The file, read, or with `unreadable` set (and no bytes) when it could not be read. */
function readOrSayWhy(file: IncomingFile, then: (file: PickedFile) => void): void {
  file.read().then(then, (reason: unknown) =>
    then({
      name: file.name,
      bytes: new Uint8Array(),
      unreadable: reason instanceof Error ? reason.message : String(reason),
    }),
  );
}

/**
 * Adds the font files and opens the first art file and the first composition; `onFont` hears
 * of each font added, `onArt` and `onComposition` of their file.
 */
export function routeFiles(
  files: IncomingFile[],
  onFont: (id: string) => void,
  onArt: (file: PickedFile) => void,
  onComposition: (file: PickedFile) => void = () => {},
): void {
  for (const file of files.filter((incoming) => isFontFileName(incoming.name))) {
    file.read().then(
      async ({ name, bytes }) => {
        const added = await addFontFile(name, bytes);
        if (added.ok && added.id) onFont(added.id);
      },
      () => reportFontMessage(`"${file.name}" could not be read.`),
    );
  }
  const art = files.find((incoming) => ArtFileName.test(incoming.name));
  if (art) readOrSayWhy(art, onArt);
  const composition = files.find((incoming) => CompositionFileName.test(incoming.name));
  if (composition) readOrSayWhy(composition, onComposition);
}

/** Adds the dropped font files and opens a dropped art file and composition. */
export function dropFiles(
  event: DragEvent,
  onFont: (id: string) => void,
  onArt: (file: PickedFile) => void,
  onComposition?: (file: PickedFile) => void,
): void {
  const files = [...event.dataTransfer.files];
  if (files.length === 0) return;
  event.preventDefault();
  routeFiles(
    files.map((file) => ({ name: file.name, read: () => droppedFile(file) })),
    onFont,
    onArt,
    onComposition,
  );
}
