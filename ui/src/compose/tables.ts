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
// The user's own fonts come first and change when one is added or removed.
let fonts: { version: number; list: CatalogueFont[] } | undefined;
export function catalogueFonts(version: number): CatalogueFont[] {
  if (fonts?.version !== version) fonts = { version, list: core().catalogueFonts() };
  return fonts.list;
}
/** A segment's fonts: the plain text of decorations first, then the catalogue. */
let segmentList: { version: number; list: CatalogueFont[] } | undefined;
export function segmentFonts(version: number): CatalogueFont[] {
  if (segmentList?.version !== version) {
    segmentList = {
      version,
      list: [{ ...core().plainTextFont(), tags: [] }, ...catalogueFonts(version)],
    };
  }
  return segmentList.list;
}
