// The Composition panel's edits and its renderer. Every edit gives a new composition value; the
// rules (ids, decorations, moves, the render itself) are the core's.
import {
  core,
  type Composition,
  type Motif,
  type Segment,
  type SeparatorPattern,
  type TemplateConstraints,
} from "../core";
import { callWithFonts } from "../fonts/fontAssets";
import { preloadFonts } from "../fonts/loader";

export type CompositionField = "separator" | "alignment" | "outerBorder" | "outerPadding";
export type SegmentChanges = Partial<Omit<Segment, "id">>;

export interface LoadedComposition {
  composition: Composition;
  constraints?: TemplateConstraints;
}

export function setCompositionField<F extends CompositionField>(
  composition: Composition,
  field: F,
  value: Composition[F],
): Composition {
  return { ...composition, [field]: value };
}

export function updateSegment(
  composition: Composition,
  id: string,
  changes: SegmentChanges,
): Composition {
  return {
    ...composition,
    segments: composition.segments.map((s) => (s.id === id ? { ...s, ...changes } : s)),
  };
}

function appended(composition: Composition, segment: Segment | undefined): Composition {
  return segment ? { ...composition, segments: [...composition.segments, segment] } : composition;
}

export const addSegment = (composition: Composition) =>
  appended(composition, core().blankSegment());

export const insertSeparator = (composition: Composition, separator: SeparatorPattern) =>
  appended(composition, core().separatorSegment(separator.id));

export const insertMotif = (composition: Composition, motif: Motif) =>
  appended(composition, core().motifSegment(motif.id));

/** Unchanged (the same value) when the id is unknown or the move would leave the list. */
export const moveSegment = (composition: Composition, id: string, delta: -1 | 1) =>
  core().moveSegment(composition, id, delta);

export const removeSegment = (composition: Composition, id: string) =>
  core().removeSegment(composition, id);

/** The template's composition with fresh segment ids, and its constraints if it has any. */
export function templateToLoad(id: string): LoadedComposition {
  const loaded = core().loadTemplate(id);
  if (!loaded) throw new Error(`Unknown template: ${id}`);
  return loaded;
}

/**
 * The composition's art, once every segment's font is in (fetched through the shared reads, so a
 * font is fetched once whoever asks). Rejects with the core's error when a segment fails.
 */
export async function renderComposition(composition: Composition): Promise<string> {
  const result = await callWithFonts((texts) => core().renderComposition(composition, texts), {
    reads: core().compositionFontsToRead(composition),
  });
  if (!result || !result.ok) throw new Error(result && !result.ok ? result.error : "abandoned");
  return result.value;
}

/**
 * Starts reading and loading the segments' fonts that are not loaded yet, without waiting: a
 * render that follows finds them parsed, or shares the reads still under way.
 */
export function preloadCompositionFonts(composition: Composition): void {
  const fonts = new Set(composition.segments.map((segment) => segment.font));
  for (const font of fonts) {
    const reads = core().fontsToRead(font);
    if (reads.length > 0) preloadFonts(font, reads).catch(() => {});
  }
}
