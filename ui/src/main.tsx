// The entry: starts loading the core and the views at once, and shows the window when both are in.
import "./app/theme.css";
import "./app/layout.css";
import "./output/preview.css";
import "./generate/panels.css";
import "./editor/editor.css";
import { loadCore } from "./core";
import wasmUrl from "./core/generated/quillon_core.wasm?url";

const [{ startApp }] = await Promise.all([
  import("./app/start"),
  loadCore({ locateFile: () => wasmUrl }),
]);
startApp(document.getElementById("root")!);
