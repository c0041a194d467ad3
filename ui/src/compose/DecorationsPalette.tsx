// The decorations palette: separator patterns and motifs by category, each inserted as a new
// segment at the end of the composition. The palette stays open while entries are inserted.
import { memo, useState } from "react";
import type { Motif, SeparatorPattern } from "../core";
import { gadget } from "./SegmentEditor";
import { motifGroups, separatorGroups } from "./tables";

export interface DecorationsPaletteProps {
  onInsertSeparator: (separator: SeparatorPattern) => void;
  onInsertMotif: (motif: Motif) => void;
}

type PaletteTab = "separators" | "motifs";

const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);

export const DecorationsPalette = memo(function DecorationsPalette({
  onInsertSeparator,
  onInsertMotif,
}: DecorationsPaletteProps) {
  const [open, setOpen] = useState(false);
  const [tab, setTab] = useState<PaletteTab>("separators");
  return (
    <div className="decorations-palette">
      <button
        type="button"
        className="wb-gadget compose-toggle"
        aria-label="Decorations palette"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        <span>Decorations</span>
        <span>{open ? "▼" : "▶"}</span>
      </button>
      {open && (
        <div className="decorations-box bevel-in">
          <div className="decorations-tabs">
            <button
              type="button"
              className={gadget(tab === "separators", "small")}
              aria-label="Show separators"
              aria-pressed={tab === "separators"}
              onClick={() => setTab("separators")}
            >
              Separators
            </button>
            <button
              type="button"
              className={gadget(tab === "motifs", "small")}
              aria-label="Show motifs"
              aria-pressed={tab === "motifs"}
              onClick={() => setTab("motifs")}
            >
              Motifs
            </button>
          </div>
          <div className="decorations-list">
            {tab === "separators"
              ? separatorGroups().map((group) => (
                  <div key={group.category} className="compose-group">
                    <div className="compose-group-heading">{capitalised(group.category)}</div>
                    {group.entries.map((separator) => (
                      <button
                        key={separator.id}
                        type="button"
                        className="wb-gadget decoration-button mono"
                        aria-label={`Insert separator: ${separator.name}`}
                        onClick={() => onInsertSeparator(separator)}
                      >
                        <span>{separator.name}</span>
                        <span className="decoration-preview">{separator.preview}</span>
                      </button>
                    ))}
                  </div>
                ))
              : motifGroups().map((group) => (
                  <div key={group.category} className="compose-group">
                    <div className="compose-group-heading">{capitalised(group.category)}</div>
                    {group.entries.map((motif) => (
                      <button
                        key={motif.id}
                        type="button"
                        className="wb-gadget decoration-button motif-button"
                        aria-label={`Insert motif: ${motif.name}`}
                        onClick={() => onInsertMotif(motif)}
                      >
                        <span className="motif-name">{motif.name}</span>
                        <pre className="motif-miniature">{motif.miniature.join("\n")}</pre>
                      </button>
                    ))}
                  </div>
                ))}
          </div>
        </div>
      )}
    </div>
  );
});
