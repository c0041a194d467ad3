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
