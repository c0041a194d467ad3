// The views, loaded beside the core: React and the panels arrive while the core's WebAssembly
// downloads and compiles.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { CompositionPanel } from "../compose/CompositionPanel";
import { core } from "../core";
import { FontWall } from "../fonts/FontWall";
import { preloadFonts } from "../fonts/loader";
import { restoreUserFonts } from "../fonts/userFonts";
import { EffectsPanel } from "../generate/EffectsPanel";
import { loadPersistedOptions } from "../generate/persistence";
import { warmUpArtDrawing } from "../output/drawArt";
import { CharacterEditor } from "../editor/CharacterEditor";
import { MainWindow } from "./MainWindow";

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
