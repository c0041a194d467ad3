// The editor benchmark's page: the preview panel, with the real character editor, on a 200 x 100
// art in a window of the main view's size, built with the product's styles and core.
import "../../src/app/theme.css";
import "../../src/app/layout.css";
import "../../src/output/preview.css";
import "../../src/editor/editor.css";
import { createRoot } from "react-dom/client";
import { loadCore } from "../../src/core";
import wasmUrl from "../../src/core/generated/quillon_core.wasm?url";
import editorWasmUrl from "../../src/core/generated/quillon_editor.wasm?url";
import { CharacterEditor } from "../../src/editor/CharacterEditor";
import { loadEditorCore } from "../../src/editor/editorCore";
import { PreviewPanel } from "../../src/output/PreviewPanel";

const Rows = 100;
const Columns = 200;

// The native benchmark's art: a frame around bands of hollow block letters with shadows.
function largeArt(): string {
  const lines: string[] = [];
  for (let row = 0; row < Rows; row++) {
    if (row === 0 || row === Rows - 1) {
      lines.push((row === 0 ? "╔" : "╚") + "═".repeat(Columns - 2) + (row === 0 ? "╗" : "╝"));
      continue;
    }
    let line = "║";
    const y = (row % 30) - 8;
    for (let col = 1; col < Columns - 1; col++) {
      const x = (col % 12) - 2;
      const inLetter = x >= 0 && x < 8 && y >= 0 && y < 9;
      const onOutline = inLetter && (x < 2 || x > 5 || y < 2 || y > 6);
      const inShadow = (x === 8 && y >= 1 && y <= 9) || (y === 9 && x >= 1 && x <= 8);
      line += onOutline ? "█" : inShadow ? "▓" : " ";
    }
    lines.push(line + "║");
  }
  return lines.join("\n");
}

await loadCore({ locateFile: () => wasmUrl });
await loadEditorCore({ locateFile: () => editorWasmUrl });
createRoot(document.getElementById("root")!).render(
  <div className="wb-window main-panel" style={{ position: "fixed", inset: 0 }}>
    <PreviewPanel art={largeArt()} onClear={() => {}} characterEditor={CharacterEditor} />
  </div>,
);
