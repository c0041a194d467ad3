// The character editor: a toolbar, the optional character palette, the grid and a status bar.
// The buffer and every operation on it live in the core's editor session; this view turns mouse,
// keyboard, clipboard and palette events into those operations, applied in order to the latest
// state, and reports the text to the preview 50 ms after changes pause.
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ClipboardEvent,
  type CSSProperties,
  type KeyboardEvent,
  type MouseEvent,
} from "react";
import { core, type EditorCell, type EditorView } from "../core";
import { editorCore, type EditorSession } from "./editorCore";
import type { CharacterEditorProps } from "../output/PreviewPanel";
import { copyToClipboard } from "../output/save";
import { CharacterPalette } from "./CharacterPalette";
import { EditorGrid } from "./EditorGrid";
import { EditorToolbar } from "./EditorToolbar";
import { DefaultCellMetrics, measureCell, pointerToCell } from "./geometry";
import { HandBack } from "./handBack";
import { routeKey, type KeyCommand } from "./keys";
import { pressCommands, type PressCommand } from "./pointer";

interface Shown {
  view: EditorView;
  lines: string[];
}

const DefaultActiveCharacter = "*";

// The grid and the character boxes wear the preview's colours, which the core holds.
function artColours(): CSSProperties {
  const { ground, ink } = core().previewColours();
  return { "--art-ground": ground, "--art-ink": ink } as CSSProperties;
}

/** One command of a pointer press on the session. */
function runPress(command: PressCommand, buffer: EditorSession) {
  switch (command.kind) {
    case "setCursor":
      return buffer.setCursor(command.at.row, command.at.col);
    case "setSelection":
      return buffer.setSelection(
        command.from.row,
        command.from.col,
        command.to.row,
        command.to.col,
      );
    case "typeChar":
      return buffer.typeChar(command.ch);
    case "floodFill":
      return buffer.floodFill(command.at.row, command.at.col, command.ch);
    case "eraseAt":
      return buffer.eraseAt(command.at.row, command.at.col);
    case "stampBlock":
      return buffer.stampBlock(command.text, command.at.row, command.at.col);
    case "drawLine":
      return buffer.drawLine(command.from.row, command.from.col, command.to.row, command.to.col);
    case "setLineDrawStart":
      return buffer.setLineDrawStart(command.at.row, command.at.col);
  }
}

export function CharacterEditor({ initialArt, onArtChanged, onExitEdit }: CharacterEditorProps) {
  // Read once per showing: the preview passes the reported art back in while the editor is open.
  const [startArt] = useState(initialArt);
  const [shown, setShown] = useState<Shown | null>(null);
  const [paletteShown, setPaletteShown] = useState(false);
  const [activeCharacter, setActiveCharacter] = useState(DefaultActiveCharacter);
  const [stampText, setStampText] = useState("");
  const [metrics, setMetrics] = useState(DefaultCellMetrics);
  const session = useRef<EditorSession | null>(null);
  const handBack = useRef<HandBack | null>(null);
  const revision = useRef(0);
  const grid = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  // The cell of the last press or drag move while the button is held; null when released.
  const heldAt = useRef<EditorCell | null>(null);
  const callbacks = useRef({ onArtChanged, onExitEdit });
  callbacks.current = { onArtChanged, onExitEdit };
  const tools = useMemo(() => editorCore().editorTools(), []);

  useLayoutEffect(() => {
    const buffer = new (editorCore().EditorSession)(startArt);
    const report = new HandBack(() => callbacks.current.onArtChanged(buffer.text()));
    session.current = buffer;
    handBack.current = report;
    revision.current = buffer.view().revision;
    setShown({ view: buffer.view(), lines: buffer.text().split("\n") });
    report.schedule();
    return () => {
      report.cancel();
      buffer.delete();
      session.current = null;
    };
  }, [startArt]);

  // Once the grid is there: its cells are measured and it takes the keyboard.
  const measured = useRef(false);
  useLayoutEffect(() => {
    if (!shown || measured.current || !grid.current) return;
    measured.current = true;
    setMetrics(measureCell());
    grid.current.focus({ preventScroll: true });
  }, [shown]);

  useEffect(() => {
    const release = () => {
      heldAt.current = null;
    };
    window.addEventListener("mouseup", release);
    return () => window.removeEventListener("mouseup", release);
  }, []);

  // Runs one event's operations on the latest state, then shows the result.
  const apply = useCallback((operations: (buffer: EditorSession) => void) => {
    const buffer = session.current;
    if (!buffer) return;
    operations(buffer);
    const view = buffer.view();
    const linesChanged = view.revision !== revision.current;
    revision.current = view.revision;
    const lines = linesChanged ? buffer.text().split("\n") : undefined;
    setShown((previous) => ({ view, lines: lines ?? previous?.lines ?? [] }));
    if (linesChanged) handBack.current?.schedule();
  }, []);

  const focusGrid = () => grid.current?.focus({ preventScroll: true });

  const exit = () => {
    handBack.current?.flush();
    callbacks.current.onExitEdit();
  };

  // Failures are ignored; the grid gets the focus back if a fallback copy took it.
  const writeClipboard = (text: string) => {
    void copyToClipboard(text).finally(() => {
      if (document.activeElement === document.body) focusGrid();
    });
  };

  const cellOf = (event: MouseEvent) => {
    const origin = content.current!.getBoundingClientRect();
    return pointerToCell(event.clientX - origin.left, event.clientY - origin.top, metrics);
  };

  const onMouseDown = (event: MouseEvent) => {
    event.preventDefault();
    const { row, col } = cellOf(event);
    apply((buffer) => {
      const view = buffer.view();
      const press = pressCommands(
        {
          tool: view.tool,
          activeCharacter,
          stampText,
          shiftKey: event.shiftKey,
          lineDrawStart: view.lineDrawStart,
        },
        { row, col },
      );
      if (press.holds) heldAt.current = { row, col };
      for (const command of press.commands) runPress(command, buffer);
    });
    focusGrid();
  };

  const onMouseMove = (event: MouseEvent) => {
    const last = heldAt.current;
    if (!last) return;
    const cell = cellOf(event);
    if (cell.row === last.row && cell.col === last.col) return;
    heldAt.current = cell;
    apply((buffer) => {
      const view = buffer.view();
      if (view.tool === "select" && view.selection) {
        const { startRow, startCol } = view.selection;
        buffer.setSelection(startRow, startCol, cell.row, cell.col);
      } else if (view.tool === "erase") {
        buffer.eraseAlong(last.row, last.col, cell.row, cell.col);
      }
    });
  };

  const run = (command: KeyCommand, buffer: EditorSession) => {
    const view = buffer.view();
    const { row } = view.cursor;
    switch (command.kind) {
      case "undo":
        return buffer.undo();
      case "redo":
        return buffer.redo();
      case "copy":
        return writeClipboard(buffer.selectionText());
      case "cut":
        writeClipboard(buffer.selectionText());
        return buffer.clearSelection();
      case "clearSelection":
        return buffer.clearSelection();
      case "fillSelection":
        return buffer.fillSelection(command.ch);
      case "move":
        return buffer.moveCursor(command.dRow, command.dCol);
      case "home":
        return buffer.setCursor(row, 0);
      case "end":
        return buffer.setCursor(row, buffer.lineLength(row));
      case "delete":
        return buffer.blankAtCursor();
      case "backspace":
        return buffer.backspace();
      case "escape":
        return view.selection ? buffer.removeSelection() : exit();
      case "type":
        return buffer.typeChar(command.ch);
      case "none":
        return;
    }
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const buffer = session.current;
    if (!buffer) return;
    const view = buffer.view();
    const { command, preventDefault } = routeKey(event, {
      tool: view.tool,
      hasSelection: view.selection !== null,
    });
    if (preventDefault) event.preventDefault();
    if (command.kind === "none") return;
    if (command.kind === "escape" && !view.selection) return exit();
    apply((latest) => run(command, latest));
  };

  // Ctrl+C keeps its default action, the page's copy command, which would otherwise put the
  // page's (empty) text selection on the clipboard after the selection's text was written there.
  const onCopy = (event: ClipboardEvent) => {
    const buffer = session.current;
    if (!buffer || buffer.view().selection === null) return;
    event.clipboardData.setData("text/plain", buffer.selectionText());
    event.preventDefault();
  };

  const onPaste = (event: ClipboardEvent) => {
    event.preventDefault();
    const text = event.clipboardData.getData("text/plain");
    if (text === "") return;
    apply((buffer) => {
      const { row, col } = buffer.view().cursor;
      buffer.stampBlock(text, row, col);
    });
  };

  const pick = (ch: string) => {
    setActiveCharacter(ch);
    apply((buffer) => {
      if (buffer.view().tool === "draw") buffer.typeChar(ch);
    });
    focusGrid();
  };

  if (!shown) return <div className="character-editor" style={artColours()} />;
  const { view, lines } = shown;
  const face = tools.find((tool) => tool.id === view.tool) ?? tools[1];
  const hint = editorCore().editorStatusHint(view.tool, view.selection !== null, activeCharacter);

  return (
    <div className="character-editor" style={artColours()}>
      <EditorToolbar
        tools={tools}
        view={view}
        paletteShown={paletteShown}
        activeCharacter={activeCharacter}
        stampText={stampText}
        onTool={(id) =>
          apply((buffer) => {
            buffer.setTool(id);
            buffer.removeSelection();
            buffer.clearLineDrawStart();
          })
        }
        onUndo={() => apply((buffer) => buffer.undo())}
        onRedo={() => apply((buffer) => buffer.redo())}
        onToggleGrid={() => apply((buffer) => buffer.setShowGrid(!buffer.view().showGrid))}
        onTogglePalette={() => setPaletteShown((on) => !on)}
        onStampText={setStampText}
        onDone={exit}
        afterCommand={focusGrid}
      />
      <div className="editor-work">
        {paletteShown && <CharacterPalette onPick={pick} />}
        <EditorGrid
          ref={grid}
          contentRef={content}
          lines={lines}
          view={view}
          metrics={metrics}
          cursorColour={face.cursorColour}
          pointer={face.pointer}
          onMouseDown={onMouseDown}
          onMouseMove={onMouseMove}
          onKeyDown={onKeyDown}
          onCopy={onCopy}
          onPaste={onPaste}
        />
      </div>
      <div className="editor-status">
        <span>
          Tool: <b>{view.tool.toUpperCase()}</b>
          {hint}
        </span>
        <span>
          {Math.max(view.columns, 1)} x {view.rows}
        </span>
      </div>
    </div>
  );
}
