// Types of the character editor's module (ui/wasm/editor), kept by hand beside its bindings. The
// interface loads it when the editor first opens.
import type {
  CoreModuleOverrides,
  EditorToolFace,
  EditorToolId,
  EditorView,
  PaletteGroup,
} from "./quillon_core.mjs";

/** What every object of a bound class has: its C++ side lives until it is deleted. */
export interface BoundObject {
  delete(): void;
}

/**
 * The latest editor state, replaced by each operation in turn. Characters are passed as strings
 * of which the first code point counts. Must be deleted when the editor closes.
 */
export interface EditorSession extends BoundObject {
  view(): EditorView;
  text(): string;
  selectionText(): string;
  lineLength(row: number): number;
  typeChar(ch: string): void;
  blankAtCursor(): void;
  backspace(): void;
  setCursor(row: number, col: number): void;
  moveCursor(dRow: number, dCol: number): void;
  setSelection(startRow: number, startCol: number, endRow: number, endCol: number): void;
  removeSelection(): void;
  clearSelection(): void;
  fillSelection(ch: string): void;
  stampBlock(text: string, row: number, col: number): void;
  eraseAt(row: number, col: number): void;
  /** Erases each cell after the first on the line between two pointer positions. */
  eraseAlong(fromRow: number, fromCol: number, toRow: number, toCol: number): void;
  floodFill(row: number, col: number, ch: string): void;
  drawLine(startRow: number, startCol: number, endRow: number, endCol: number): void;
  undo(): void;
  redo(): void;
  setTool(id: EditorToolId): void;
  setShowGrid(on: boolean): void;
  setLineDrawStart(row: number, col: number): void;
  clearLineDrawStart(): void;
}

export interface QuillonEditor {
  EditorSession: new (initialArt: string) => EditorSession;
  /** In toolbar order. */
  editorTools(): EditorToolFace[];
  paletteGroups(): PaletteGroup[];
  /** The status bar's text after the tool's name; "" where the tool has none. */
  editorStatusHint(tool: EditorToolId, hasSelection: boolean, activeCharacter: string): string;
  /** The heap bytes in use and the JavaScript values the module holds, for leak tests. */
  memoryCounts(): { heapBytes: number; handles: number };
}

export default function createQuillonEditor(
  overrides?: CoreModuleOverrides,
): Promise<QuillonEditor>;
