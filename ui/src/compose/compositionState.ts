// What the Composition panel works on, kept by the main window so that it outlives the panel (a
// mode switch, a collapse) and, for the composition itself, the run. One level of undo covers the
// edits that throw work away at once: loading a template and removing a segment.
import { readSetting, StorageKeys, writeSetting } from "../app/storage";
import { core, type Composition, type TemplateConstraints } from "../core";

export interface CompositionSnapshot {
  composition: Composition;
  constraints?: TemplateConstraints;
}

export interface CompositionState extends CompositionSnapshot {
  /** What "Undo" brings back, or undefined when there is nothing to undo. */
  undo?: CompositionSnapshot;
}

/**
 * The composition a run starts with and its template's limits: the core's reading of the stored
 * value, so that a reload keeps warning where the last run did.
 */
export function loadPersistedComposition(): CompositionState {
  const { composition, constraints } = core().restoredComposition(
    readSetting(StorageKeys.composition),
  );
  return constraints ? { composition, constraints } : { composition };
}

/** The limits travel inside the same stored value, under "constraints". */
export function persistComposition({ composition, constraints }: CompositionSnapshot): void {
  writeSetting(StorageKeys.composition, JSON.stringify({ ...composition, constraints }));
}

/** An ordinary edit: it keeps no undo, since nothing it changed was lost. */
export function edited(state: CompositionState, composition: Composition): CompositionState {
  return composition === state.composition
    ? state
    : { composition, constraints: state.constraints };
}

/** An edit that throws work away: the state before it becomes what "Undo" brings back. */
export function replaced(state: CompositionState, next: CompositionSnapshot): CompositionState {
  if (next.composition === state.composition) return state;
  const { composition, constraints } = state;
  return { ...next, undo: { composition, constraints } };
}

/** The state before the last template load or removal; one level only. */
export function undone(state: CompositionState): CompositionState {
  return state.undo ? { ...state.undo } : state;
}
