// The module that reads and writes the user's files (compositions, art files), loaded the first
// time one is opened or saved: it stays out of the page's first load.
import type { QuillonFiles } from "../core/generated/quillon_files.mjs";

let filesModule: Promise<QuillonFiles> | undefined;

export function userFiles(): Promise<QuillonFiles> {
  filesModule ??= import("../core/generated/quillon_files.mjs").then((module) => module.default());
  return filesModule;
}
