// Every test runs against the real core. Under Node its loader cannot fetch the .wasm file by
// itself, so it is handed the bytes.
import "./dom-shims";
import { readFileSync } from "node:fs";
import path from "node:path";
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";
import { loadCore } from "../core";

await loadCore({
  wasmBinary: readFileSync(path.join(__dirname, "../core/generated/quillon_core.wasm")),
});

afterEach(() => {
  cleanup();
});
