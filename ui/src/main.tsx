import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./app/theme.css";
import "./app/layout.css";
import "./output/preview.css";
import "./generate/panels.css";
import { MainWindow } from "./app/MainWindow";
import { loadCore } from "./core";
import wasmUrl from "./core/generated/quillon_core.wasm?url";

await loadCore({ locateFile: () => wasmUrl });

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <MainWindow />
  </StrictMode>,
);
