// The editor's toolbar: tools, Undo and Redo, the grid and palette switches, the active
// character or the stamp text, the cursor position and "Done".
import type { EditorToolFace, EditorToolId, EditorView } from "../core";

export interface EditorToolbarProps {
  tools: EditorToolFace[];
  view: EditorView;
  paletteShown: boolean;
  activeCharacter: string;
  stampText: string;
  onTool: (id: EditorToolId) => void;
  onUndo: () => void;
  onRedo: () => void;
  onToggleGrid: () => void;
  onTogglePalette: () => void;
  onStampText: (text: string) => void;
  onDone: () => void;
  /** After a tool or history button, so that keys go on reaching the grid. */
  afterCommand: () => void;
}

const ToolsWithCharacter: EditorToolId[] = ["fill", "draw", "erase"];

export function EditorToolbar(props: EditorToolbarProps) {
  const { tools, view, paletteShown, activeCharacter, stampText, afterCommand } = props;
  const command = (action: () => void) => () => {
    action();
    afterCommand();
  };
  const toggle = (pressed: boolean) => "wb-gadget" + (pressed ? " wb-gadget-selected" : "");

  return (
    <div className="editor-toolbar" role="toolbar" aria-label="Editor tools">
      {tools.map((tool) => (
        <button
          key={tool.id}
          type="button"
          className={toggle(view.tool === tool.id) + " editor-tool"}
          title={tool.title}
          aria-label={tool.title}
          aria-pressed={view.tool === tool.id}
          onClick={command(() => props.onTool(tool.id))}
        >
          {tool.label}
        </button>
      ))}
      <span className="editor-divider" />
      <button
        type="button"
        className="wb-gadget"
        aria-label="Undo"
        disabled={!view.canUndo}
        onClick={command(props.onUndo)}
      >
        Undo
      </button>
      <button
        type="button"
        className="wb-gadget"
        aria-label="Redo"
        disabled={!view.canRedo}
        onClick={command(props.onRedo)}
      >
        Redo
      </button>
      <span className="editor-divider" />
      <button
        type="button"
        className={toggle(view.showGrid)}
        title="Toggle grid overlay"
        aria-label="Toggle grid overlay"
        aria-pressed={view.showGrid}
        onClick={command(props.onToggleGrid)}
      >
        Grid
      </button>
      <button
        type="button"
        className={toggle(paletteShown)}
        aria-label="Toggle character palette"
        aria-pressed={paletteShown}
        onClick={props.onTogglePalette}
      >
        Chars
      </button>
      {ToolsWithCharacter.includes(view.tool) && (
        <>
          <span className="editor-divider" />
          <span className="editor-active-char" title="Active character">
            {view.tool === "erase" ? "␣" : activeCharacter}
          </span>
        </>
      )}
      {view.tool === "text" && (
        <>
          <span className="editor-divider" />
          <textarea
            className="editor-stamp-text"
            rows={1}
            placeholder="Stamp text..."
            aria-label="Stamp text input"
            value={stampText}
            onChange={(event) => props.onStampText(event.target.value)}
          />
        </>
      )}
      <span className="editor-spacer" />
      <span className="editor-position">
        Ln {view.cursor.row + 1} Col {view.cursor.col + 1}
      </span>
      <button type="button" className="wb-gadget" aria-label="Done editing" onClick={props.onDone}>
        Done
      </button>
    </div>
  );
}
