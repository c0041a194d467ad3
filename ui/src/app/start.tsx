// The views, loaded beside the core: React and the panels arrive while the core's WebAssembly
// downloads and compiles.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { core } from "../core";
import { preloadFonts } from "../fonts/loader";
import { restoreUserFonts } from "../fonts/userFonts";
import { loadPersistedOptions } from "../generate/persistence";
import { warmUpArtDrawing } from "../output/drawArt";
import type { EffectsPanelProps } from "../generate/SimplePanel";
import { loadEditorCore } from "../editor/editorCore";
import { deferred } from "./deferred";
import { MainWindow } from "./MainWindow";

// Composition mode, the character editor, the font wall and the FX tab: each loaded when first
// opened.
const CompositionPanel = deferred(() =>
  import("../compose/CompositionPanel").then((m) => m.CompositionPanel),
);
// The editor's own WebAssembly module comes with its views.
const CharacterEditor = deferred(() =>
  Promise.all([import("../editor/CharacterEditor"), loadEditorCore()]).then(
    ([m]) => m.CharacterEditor,
  ),
);
const FontWall = deferred(() => import("../fonts/FontWall").then((m) => m.FontWall));
const EffectsPanel = deferred<EffectsPanelProps>(() =>
  import("../generate/EffectsPanel").then((m) => m.EffectsPanel),
);

export function startApp(root: HTMLElement): void {
  // The first art needs the stored font 150 ms after the panel appears: its file is fetched now
  // and parsed as soon as it is in, while the panel waits.
  // The user's own fonts are listed (and parsed) before anything asks for the stored font.
  restoreUserFonts();
  const options = loadPersistedOptions();
  preloadFonts(options.font, core().fontsToReadFor(options)).catch(() => {});
  createRoot(root).render(
    <StrictMode>
      <MainWindow
        compositionPanel={CompositionPanel}
        characterEditor={CharacterEditor}
        fontWall={FontWall}
        effectsPanel={EffectsPanel}
      />
    </StrictMode>,
  );
  // The first drawing of text on a canvas looks up the face and rasterises its glyphs; done once
  // the window has been painted, that happens during the wait instead of before the first art.
  requestAnimationFrame(() => setTimeout(warmUpArtDrawing));
}
