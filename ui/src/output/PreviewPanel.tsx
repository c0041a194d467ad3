// The Preview window's content: the art on its canvas with zoom, size read-out, exports, copy
// and Clear, or a placeholder while there is no art. It also holds the art last reported by the
// character editor, which it shows and exports instead of the generated art until Clear.
import { memo, useEffect, useRef, useState, type ComponentType } from "react";
import { core, type ExportFormat, type RainbowStyle } from "../core";
import { ArtCanvas } from "./ArtCanvas";
import { artPicture } from "./artPicture";
import { copyToClipboard, saveImage, saveText } from "./save";

export interface CharacterEditorProps {
  initialArt: string;
  /** The editor's whole text, shortly after it opens and after each burst of changes. */
  onArtChanged: (art: string) => void;
  /** Called once the editor has delivered its last report. */
  onExitEdit: () => void;
}

export interface PreviewPanelProps {
  art: string | null;
  onClear?: () => void;
  rainbowEffect?: RainbowStyle;
  /** The character editor; the "Edit" button is offered only when it is given. */
  characterEditor?: ComponentType<CharacterEditorProps>;
}

const CopiedMillis = 2000;

function exportFormat(id: ExportFormat["id"]): ExportFormat {
  const format = core()
    .exportFormats()
    .find((f) => f.id === id);
  if (!format) throw new Error(`Unknown export format: ${id}`);
  return format;
}

// Typing re-renders the main window on every key; the preview changes only with its own props.
export const PreviewPanel = memo(function PreviewPanel({
  art,
  onClear,
  rainbowEffect,
  characterEditor: CharacterEditor,
}: PreviewPanelProps) {
  const [zoom, setZoom] = useState(1);
  const [copied, setCopied] = useState(false);
  const [editMode, setEditMode] = useState(false);
  const [editedArt, setEditedArt] = useState<string | null>(null);
  const [ansiMenuOpen, setAnsiMenuOpen] = useState(false);
  // Why the last ".png" could not be made, for the art and zoom it was asked for.
  const [pngRefusal, setPngRefusal] = useState<{ art: string; zoom: number; text: string } | null>(
    null,
  );
  const copiedTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(copiedTimer.current), []);

  if (!art && !editedArt) {
    return (
      <div className="preview-placeholder">
        <div className="preview-placeholder-sign">&gt;_</div>
        <div className="preview-placeholder-text">Type something to generate ASCII art</div>
      </div>
    );
  }
  // An empty edited art counts as set: the preview then shows it, empty, not the generated art.
  const displayed = editedArt ?? art ?? "";
  if (editMode && displayed !== "" && CharacterEditor) {
    return (
      <CharacterEditor
        initialArt={art ?? ""}
        onArtChanged={setEditedArt}
        onExitEdit={() => setEditMode(false)}
      />
    );
  }
  const size = core().artSize(displayed);

  // The editor always starts from the generated art, never from earlier edits. While the editor
  // is on but has reported an empty text the toolbar is shown, and Edit switches it off.
  const toggleEdit = () => {
    if (editMode) {
      setEditMode(false);
    } else {
      setEditedArt(null);
      setEditMode(true);
    }
  };

  const clear = () => {
    setEditedArt(null);
    setEditMode(false);
    onClear?.();
  };

  const saveFormat = (id: ExportFormat["id"], body: string) => {
    const format = exportFormat(id);
    return saveText(format.defaultFileName, body, format.downloadType);
  };

  const exportPng = () => {
    const picture = artPicture(displayed, zoom, rainbowEffect, window.devicePixelRatio || 1);
    if (!picture.ok) {
      setPngRefusal({ art: displayed, zoom, text: picture.message });
      return;
    }
    setPngRefusal(null);
    void saveImage(exportFormat("png").defaultFileName, picture.dataUrl);
  };
  const refusal =
    pngRefusal && pngRefusal.art === displayed && pngRefusal.zoom === zoom ? pngRefusal.text : null;

  const exportAnsi = async (themeId: string) => {
    const body = core().buildAnsi(displayed, themeId);
    if (body.ok) await saveFormat("ansi", body.value);
    setAnsiMenuOpen(false);
  };

  const copy = async () => {
    if (await copyToClipboard(displayed)) {
      setCopied(true);
      clearTimeout(copiedTimer.current);
      copiedTimer.current = setTimeout(() => setCopied(false), CopiedMillis);
    }
  };

  return (
    <div className="preview-panel">
      <div className="preview-toolbar">
        <span className="preview-size">
          {size.columns} x {size.rows} chars
        </span>
        <div className="preview-buttons">
          <button
            type="button"
            className="wb-gadget"
            aria-label="Zoom out"
            onClick={() => setZoom((z) => core().zoomedOut(z))}
          >
            -
          </button>
          <span className="preview-zoom">{Math.round(zoom * 100)}%</span>
          <button
            type="button"
            className="wb-gadget"
            aria-label="Zoom in"
            onClick={() => setZoom((z) => core().zoomedIn(z))}
          >
            +
          </button>
          <span className="preview-divider" />
          {CharacterEditor && (
            <>
              <button
                type="button"
                className="wb-gadget bold"
                aria-label="Edit ASCII art"
                onClick={toggleEdit}
              >
                Edit
              </button>
              <span className="preview-divider" />
            </>
          )}
          <button
            type="button"
            className="wb-gadget mono"
            aria-label="Export as text file"
            onClick={() => void saveFormat("text", core().buildText(displayed))}
          >
            .txt
          </button>
          <button
            type="button"
            className="wb-gadget mono"
            aria-label="Export as HTML file"
            onClick={() => void saveFormat("html", core().buildHtml(displayed))}
          >
            .html
          </button>
          <span className="preview-ansi">
            <button
              type="button"
              className="wb-gadget mono"
              aria-label="Export as ANSI file"
              aria-expanded={ansiMenuOpen}
              aria-haspopup="menu"
              onClick={() => setAnsiMenuOpen((open) => !open)}
            >
              .ans
            </button>
            {ansiMenuOpen && (
              <div className="preview-ansi-menu" role="menu">
                {core()
                  .ansiThemes()
                  .map((theme) => (
                    <button
                      key={theme.id}
                      type="button"
                      role="menuitem"
                      className="wb-gadget"
                      aria-label={`Export ANSI with ${theme.label} theme`}
                      onClick={() => void exportAnsi(theme.id)}
                    >
                      {theme.label}
                    </button>
                  ))}
              </div>
            )}
          </span>
          <button
            type="button"
            className="wb-gadget mono"
            aria-label="Export as PNG image"
            onClick={exportPng}
          >
            .png
          </button>
          <button
            type="button"
            className={"wb-gadget bold" + (copied ? " wb-gadget-selected" : "")}
            aria-label="Copy ASCII art to clipboard"
            onClick={() => void copy()}
          >
            {copied ? "Copied!" : "Copy"}
          </button>
          {onClear && (
            <>
              <span className="preview-divider" />
              <button
                type="button"
                className="wb-gadget preview-clear"
                aria-label="Clear ASCII art"
                onClick={clear}
              >
                Clear
              </button>
            </>
          )}
        </div>
      </div>
      {refusal && (
        <div className="preview-notice" role="alert">
          {refusal}
        </div>
      )}
      <div
        className="preview-scroll bevel-in"
        style={{ background: core().previewColours().ground }}
      >
        {displayed !== "" && <ArtCanvas art={displayed} zoom={zoom} rainbow={rainbowEffect} />}
      </div>
    </div>
  );
});
