// Files dropped on the window: font files are added to "My Fonts"; anything else is left alone.
import type { DragEvent } from "react";
import { addFontFile, isFontFileName, reportFontMessage } from "../fonts/userFonts";
import { droppedFile } from "./pickFile";

/** Lets the window take a drag that carries files (and only then). */
export function allowFileDrop(event: DragEvent): void {
  if (event.dataTransfer.types.includes("Files")) event.preventDefault();
}

/** Adds the dropped font files; `onFont` hears of the last one added. */
export function dropFiles(event: DragEvent, onFont: (id: string) => void): void {
  const files = [...event.dataTransfer.files];
  if (files.length === 0) return;
  event.preventDefault();
  for (const file of files.filter((dropped) => isFontFileName(dropped.name))) {
    droppedFile(file).then(
      ({ name, bytes }) => {
        const added = addFontFile(name, bytes);
        if (added.ok && added.id) onFont(added.id);
      },
      () => reportFontMessage(`"${file.name}" could not be read.`),
    );
  }
}
