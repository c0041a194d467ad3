// What the browser checks install in the page before its own scripts (scripts/page-probe.mjs).
interface QuillonPageProbe {
  draws: number[];
  painted: number[];
  keys: number[];
  panelShown: number | undefined;
}

interface Window {
  __quillonProbe: QuillonPageProbe;
}

// What the editor benchmark installs in its page (scripts/bench-editor.mjs): per input, when it
// came, when the editor's DOM changed, when the next frame began and when it had been painted.
interface EditorProbeEntry {
  input: number;
  commit?: number;
  frame?: number;
  painted?: number;
}

interface Window {
  __editorProbe: { inputs: EditorProbeEntry[] };
}

// What the font wall's benchmark installs (scripts/bench-fontwall.mjs): long tasks, and per tile
// when it met the grid's visible part and when its art was painted.
interface WallProbe {
  longTasks: number[];
  entered: Map<string, number>;
  painted: Map<string, number>;
  firstScreen: number | undefined;
  firstScreenTiles?: number;
  /** When the scrolling began: tiles entered before it were shown at opening. */
  scrollFrom?: number;
}

interface Window {
  __wallProbe: WallProbe;
  // Counted by the font wall's browser check: how often "Loading..." tiles were seen.
  __loadingSeen: number;
}
