// Files dropped on the window: font files are added to "My Fonts", art files open in the preview;
// anything else is left alone.
import type { DragEvent } from "react";
import { addFontFile, isFontFileName, reportFontMessage } from "../fonts/userFonts";
import { droppedFile, type PickedFile } from "./pickFile";

const ArtFileName = /\.(txt|nfo|asc|diz|ans)$/i;

/** Lets the window take a drag that carries files (and only then). */
export function allowFileDrop(event: DragEvent): void {
  if (event.dataTransfer.types.includes("Files")) event.preventDefault();
}

/** Adds the dropped font files and opens a dropped art file; `onFont` hears of each font added. */
export function dropFiles(
  event: DragEvent,
  onFont: (id: string) => void,
  onArt: (file: PickedFile) => void,
): void {
  const files = [...event.dataTransfer.files];
  if (files.length === 0) return;
  event.preventDefault();
  for (const file of files.filter((dropped) => isFontFileName(dropped.name))) {
    droppedFile(file).then(
      async ({ name, bytes }) => {
        const added = await addFontFile(name, bytes);
        if (added.ok && added.id) onFont(added.id);
      },
      () => reportFontMessage(`"${file.name}" could not be read.`),
    );
  }
  const art = files.find((dropped) => ArtFileName.test(dropped.name));
  if (art) droppedFile(art).then(onArt, () => {});
}
