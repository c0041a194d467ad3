// The core as the tests see it. A page loads one core and keeps its font cache for its whole
// life; a test that must begin with no font loaded starts a new instance of the same module
// instead, as a freshly opened page would.
import { readFileSync } from "node:fs";
import path from "node:path";
import createQuillonCore, { type QuillonCore } from "../core/generated/quillon_core.mjs";

// Under Node the module cannot fetch its .wasm file by itself, so it is handed the bytes.
const wasmBinary = readFileSync(path.join(__dirname, "../core/generated/quillon_core.wasm"));

let current: QuillonCore | undefined;

/** The instance every view and helper reaches through `core()` while a test runs. */
export function currentCore(): QuillonCore {
  if (!current) throw new Error("The core is not loaded yet");
  return current;
}

/** Starts a new instance of the core, with nothing loaded, in place of the current one. */
export async function startFreshCore(): Promise<QuillonCore> {
  current = await createQuillonCore({ wasmBinary });
  return current;
}
