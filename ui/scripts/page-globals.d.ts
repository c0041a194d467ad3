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
