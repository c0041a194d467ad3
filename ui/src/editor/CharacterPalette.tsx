// The character palette: five groups of special characters, one group open at a time.
import { memo, useMemo, useState, type KeyboardEvent } from "react";
import { editorCore } from "./editorCore";

export interface CharacterPaletteProps {
  onPick: (ch: string) => void;
}

const FirstOpenGroup = "Box Drawing";

// Each showing of the palette mounts it anew, so "Box Drawing" is open every time it appears.
export const CharacterPalette = memo(function CharacterPalette({ onPick }: CharacterPaletteProps) {
  const groups = useMemo(() => editorCore().paletteGroups(), []);
  const [openGroup, setOpenGroup] = useState<string | null>(FirstOpenGroup);
  const toggle = (name: string) => setOpenGroup((open) => (open === name ? null : name));

  return (
    <div className="editor-palette" aria-label="Character palette">
      {groups.map((group) => {
        const open = openGroup === group.name;
        const onKeyDown = (event: KeyboardEvent) => {
          if (event.key !== "Enter" && event.key !== " ") return;
          event.preventDefault();
          toggle(group.name);
        };
        return (
          <div key={group.name} className="editor-palette-group">
            <div
              role="button"
              tabIndex={0}
              className="wb-section-header editor-palette-header"
              aria-expanded={open}
              aria-label={`${group.name} character group`}
              onClick={() => toggle(group.name)}
              onKeyDown={onKeyDown}
            >
              <span>{group.name}</span>
              <span aria-hidden="true">{open ? "▼" : "▶"}</span>
            </div>
            {open && (
              <div className="editor-palette-chars">
                {group.characters.map(({ char, code }) => (
                  <button
                    key={code}
                    type="button"
                    className="wb-gadget editor-palette-char"
                    title={code}
                    aria-label={`Character ${char} (${code})`}
                    onClick={() => onPick(char)}
                  >
                    {char}
                  </button>
                ))}
              </div>
            )}
          </div>
        );
      })}
    </div>
  );
});
