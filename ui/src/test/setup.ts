// Every test runs against the real core: the module the page loads, one instance per test file,
// or per test where the test starts a fresh one (`startFreshCore`).
import "./dom-shims";
import { cleanup } from "@testing-library/react";
import { afterEach, vi } from "vitest";
import { readFileSync } from "node:fs";
import path from "node:path";
import { loadEditorCore } from "../editor/editorCore";
import { startFreshCore } from "./coreInstance";

vi.mock("../core", async (importOriginal) => {
  const real = await importOriginal<typeof import("../core")>();
  const { currentCore } = await import("./coreInstance");
  return { ...real, core: currentCore };
});

// The user's files module, loaded as the page loads it on first use, with its bytes handed over.
vi.mock("../app/userFiles", async () => {
  const { readFileSync } = await import("node:fs");
  const path = await import("node:path");
  const { default: createQuillonFiles } = await import("../core/generated/quillon_files.mjs");
  const wasmBinary = readFileSync(path.join(__dirname, "../core/generated/quillon_files.wasm"));
  const files = createQuillonFiles({ wasmBinary });
  return { userFiles: () => files };
});

await startFreshCore();
// The editor's module, which the page loads when the editor first opens, ready for every test.
await loadEditorCore({
  wasmBinary: readFileSync(path.join(__dirname, "../core/generated/quillon_editor.wasm")),
});

// jsdom builds its style machinery on the first style read (some 20 ms, then a tenth of a
// millisecond a read): done here, so that no test's timing pays for it.
getComputedStyle(document.body).getPropertyValue("font");

afterEach(() => {
  cleanup();
});
