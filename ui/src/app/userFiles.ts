// The module that reads and writes the user's files (compositions, art files) and builds the
// scene files and the SVG picture, loaded the first time one is opened, saved or exported: it
// stays out of the page's first load.
import type { QuillonFiles } from "../core/generated/quillon_files.mjs";

let filesModule: Promise<QuillonFiles> | undefined;

export function userFiles(): Promise<QuillonFiles> {
  filesModule ??= import("../core/generated/quillon_files.mjs").then((module) => module.default());
  return filesModule;
}
