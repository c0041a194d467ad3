// The Preview window's content: the art on its canvas with zoom, size read-out, exports, copy
// and Clear, or a placeholder while there is no art. It also holds the art last reported by the
// character editor, which it shows and exports instead of the generated art until Clear.
import { memo, useEffect, useState, type ComponentType } from "react";
import { pickFile, type PickedFile } from "../app/pickFile";
import { userFiles } from "../app/userFiles";
import { core, type RainbowStyle } from "../core";
import { ArtCanvas } from "./ArtCanvas";
import { artPicture } from "./artPicture";
import { ExportButtons, exportFormat } from "./ExportButtons";
import { onSaveFailure, saveImage } from "./save";

/** The address the desktop host reloads after the display's process ended. */
export const kDisplayRestartedHash = "#display-restarted";

/** Whether this page was loaded again after a restart of the display; the mark is taken off. */
function takeDisplayRestart(): boolean {
  if (typeof window === "undefined" || window.location.hash !== kDisplayRestartedHash) return false;
  const { pathname, search } = window.location;
  window.history.replaceState(window.history.state, "", pathname + search);
  return true;
}

export interface CharacterEditorProps {
  initialArt: string;
  /** The editor's whole text, shortly after it opens and after each burst of changes. */
  onArtChanged: (art: string) => void;
  /** Called once the editor has delivered its last report. */
  onExitEdit: () => void;
}

/** Edited art to show again (the undo of a Clear); `n` tells one restore from the next. */
export interface EditedArtRestore {
  art: string | null;
  n: number;
}

export interface PreviewPanelProps {
  art: string | null;
  /** Receives the edited art the Clear dropped, so that it can be brought back. */
  onClear?: (droppedEditedArt: string | null) => void;
  restoreEdit?: EditedArtRestore | null;
  rainbowEffect?: RainbowStyle;
  /** The character editor; the "Edit" button is offered only when it is given. */
  characterEditor?: ComponentType<CharacterEditorProps>;
  /** A file dropped on the window to be opened as the art; a new value opens it. */
  droppedArt?: PickedFile;
}

/** The kinds of art file "Open" offers. */
export const ArtFileKind = {
  name: "Text and ANSI art",
  extensions: ["txt", "nfo", "asc", "diz", "ans"],
};

function OpenButton({ onOpen }: { onOpen: () => void }) {
  return (
    <button type="button" className="wb-gadget" aria-label="Open art file" onClick={onOpen}>
      Open
    </button>
  );
}

function OpenNotice({ text }: { text: string | null }) {
  return (
    text && (
      <div className="preview-notice" role="alert">
        {text}
      </div>
    )
  );
}

// No toolbar here: a file dropped on the window still opens, and says here why it did not.
function Placeholder({ notice }: { notice: string | null }) {
  return (
    <div className="preview-placeholder">
      <div className="preview-placeholder-sign">&gt;_</div>
      <div className="preview-placeholder-text">Type something to generate ASCII art</div>
      <OpenNotice text={notice} />
    </div>
  );
}

// Typing re-renders the main window on every key; the preview changes only with its own props.
export const PreviewPanel = memo(function PreviewPanel({
  art,
  onClear,
  restoreEdit,
  rainbowEffect,
  characterEditor: CharacterEditor,
  droppedArt,
}: PreviewPanelProps) {
  const [zoom, setZoom] = useState(1);
  const [editMode, setEditMode] = useState(false);
  const [editedArt, setEditedArt] = useState<string | null>(null);
  // Why the last ".png" could not be made, for the art and zoom it was asked for.
  const [pngRefusal, setPngRefusal] = useState<{ art: string; zoom: number; text: string } | null>(
    null,
  );
  // What the last scene export had to change, for the art it was made from.
  const [sceneNote, setSceneNote] = useState<{ art: string; text: string } | null>(null);

  // A save lost on every path, until the next save starts.
  const [saveFailure, setSaveFailure] = useState<string | null>(null);
  useEffect(() => onSaveFailure(setSaveFailure), []);
  const [restarted, setRestarted] = useState(takeDisplayRestart);
  useEffect(() => {
    if (!restoreEdit) return;
    setEditedArt(restoreEdit.art);
    setEditMode(false);
  }, [restoreEdit]);

  // An art opened from a file stands in for the generated art until Clear or the next opening:
  // the editor starts from it and every export writes it.
  const [opened, setOpened] = useState<string | null>(null);
  const [openNotice, setOpenNotice] = useState<string | null>(null);

  const openArt = (file: PickedFile) => {
    if (file.unreadable !== undefined) {
      setOpenNotice(`"${file.name}" was not opened: ${file.unreadable}`);
      return;
    }
    userFiles().then(
      (files) => {
        const read = files.readArtFile(file.name, file.bytes);
        if (!read.ok) {
          setOpenNotice(`"${file.name}" was not opened: ${read.error}`);
          return;
        }
        setOpened(read.value.art);
        setEditedArt(null);
        setEditMode(false);
        setOpenNotice(null);
      },
      (reason: unknown) => setOpenNotice(`The file could not be read: ${String(reason)}`),
    );
  };
  const chooseArt = () => {
    pickFile(ArtFileKind).then(
      (file) => file && openArt(file),
      (reason: unknown) => setOpenNotice(`The file could not be read: ${String(reason)}`),
    );
  };
  useEffect(() => {
    if (droppedArt) openArt(droppedArt);
    // Only a new drop opens a file.
  }, [droppedArt]);

  const base = opened ?? art;
  if (!base && !editedArt) return <Placeholder notice={openNotice} />;
  // An empty edited art counts as set: the preview then shows it, empty, not the generated art.
  const displayed = editedArt ?? base ?? "";
  if (editMode && displayed !== "" && CharacterEditor) {
    return (
      <CharacterEditor
        initialArt={base ?? ""}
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
    setOpened(null);
    setOpenNotice(null);
    setEditedArt(null);
    setEditMode(false);
    onClear?.(editedArt);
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
          <OpenButton onOpen={chooseArt} />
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
          <ExportButtons
            displayed={displayed}
            onExportPng={exportPng}
            zoom={zoom}
            rainbowEffect={rainbowEffect}
            onNote={(text) => setSceneNote(text === null ? null : { art: displayed, text })}
          />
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
      <OpenNotice text={openNotice} />
      {saveFailure && (
        <div className="preview-notice" role="alert">
          {saveFailure}
        </div>
      )}
      {restarted && (
        <div className="preview-notice" role="status">
          <span>The display was restarted; your text and settings are as they were stored.</span>
          <button
            type="button"
            className="wb-gadget preview-notice-dismiss"
            onClick={() => setRestarted(false)}
          >
            OK
          </button>
        </div>
      )}
      {sceneNote && sceneNote.art === displayed && (
        <div className="preview-scene-note" role="status" aria-live="polite">
          {sceneNote.text}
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
