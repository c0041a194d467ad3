// "Add font" and "Remove font" in the Fonts tab, with what the last addition said.
import { pickFile } from "../app/pickFile";
import { core } from "../core";
import {
  addFontFile,
  lastFontMessage,
  removeUserFont,
  reportFontMessage,
  useUserFontsVersion,
} from "./userFonts";

export const FontFileKind = { name: "FIGlet and TOIlet fonts", extensions: ["flf", "tlf", "zip"] };

interface FontFileControlsProps {
  currentFont: string;
  /** A font was added from a file: it becomes the current font. */
  onFontAdded: (id: string) => void;
  /** The current font was removed. */
  onFontRemoved: () => void;
}

export function FontFileControls({
  currentFont,
  onFontAdded,
  onFontRemoved,
}: FontFileControlsProps) {
  useUserFontsVersion();
  const current = core()
    .userFonts()
    .find((font) => font.id === currentFont);

  const add = () => {
    pickFile(FontFileKind).then(
      async (file) => {
        if (!file) return;
        const added = await addFontFile(file.name, file.bytes);
        if (added.ok && added.id) onFontAdded(added.id);
      },
      (reason: unknown) => reportFontMessage(`The font file could not be read: ${String(reason)}`),
    );
  };

  return (
    <div className="font-file-controls">
      <div className="font-picker-actions">
        <button type="button" className="wb-gadget small" aria-label="Add font file" onClick={add}>
          Add font
        </button>
        {current && (
          <button
            type="button"
            className="wb-gadget small"
            aria-label={`Remove font: ${current.label}`}
            onClick={() => {
              removeUserFont(current.id);
              onFontRemoved();
            }}
          >
            Remove font
          </button>
        )}
      </div>
      {lastFontMessage() && (
        <p className="font-file-message" role="status">
          {lastFontMessage()}
        </p>
      )}
    </div>
  );
}
