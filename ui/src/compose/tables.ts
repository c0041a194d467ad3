// The composition library's fixed tables, read from the core once: they never change in a run.
import { core, type CatalogueFont, type CompositionControls } from "../core";

function once<T>(read: () => T): () => T {
  let value: T | undefined;
  return () => (value ??= read());
}

export const templateGroups = once(() => core().templateGroups());
export const separatorGroups = once(() => core().separatorGroups());
export const motifGroups = once(() => core().motifGroups());
export const compositionControls = once((): CompositionControls => core().compositionControls());
export const catalogueFonts = once((): CatalogueFont[] => core().catalogueFonts());
/** A segment's fonts: the plain text of decorations first, then the catalogue. */
export const segmentFonts = once((): CatalogueFont[] => [
  { ...core().plainTextFont(), tags: [] },
  ...catalogueFonts(),
]);
