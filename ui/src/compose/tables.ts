// The composition library's fixed tables, read from the core once: they never change in a run.
import {
  core,
  type CatalogueFont,
  type Composition,
  type CompositionFieldRow,
  type CompositionFields,
  type Segment,
} from "../core";

function once<T>(read: () => T): () => T {
  let value: T | undefined;
  return () => (value ??= read());
}

export const templateGroups = once(() => core().templateGroups());
export const separatorGroups = once(() => core().separatorGroups());
export const motifGroups = once(() => core().motifGroups());
const compositionFields = once((): CompositionFields => core().compositionFields());

function rowOf<Name extends string>(rows: CompositionFieldRow<Name>[], name: Name) {
  const row = rows.find((candidate) => candidate.name === name);
  if (!row) throw new Error(`The core describes no composition field ${name}`);
  return row;
}

/** The core's row of a composition field: its label, choices or range. */
export const compositionRow = (name: keyof Composition) =>
  rowOf(compositionFields().composition, name);
/** The core's row of a segment field. */
export const segmentRow = (name: keyof Segment) => rowOf(compositionFields().segment, name);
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
