// The views, loaded beside the core: React and the panels arrive while the core's WebAssembly
// downloads and compiles.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { core } from "../core";
import { prefetchFontAssets } from "../fonts/fontAssets";
import { loadPersistedOptions } from "../generate/persistence";
import { MainWindow } from "./MainWindow";

export function startApp(root: HTMLElement): void {
  // The first art needs the stored font 150 ms after the panel appears; its file is fetched now.
  prefetchFontAssets(core().fontsToReadFor(loadPersistedOptions()));
  createRoot(root).render(
    <StrictMode>
      <MainWindow />
    </StrictMode>,
  );
}
