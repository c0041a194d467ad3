// Arrow keys within a composite widget (a list box, a tab list): one member holds the tab stop
// and the arrows move the focus among the members, as assistive technology expects. The focus
// stops at both ends rather than wrapping round.
import type { KeyboardEvent } from "react";

export type Orientation = "vertical" | "horizontal";

// A wrapping row of options is read in order, so it answers both pairs of arrows.
const StepKeys: Record<Orientation | "both", Record<string, number>> = {
  vertical: { ArrowUp: -1, ArrowDown: 1 },
  horizontal: { ArrowLeft: -1, ArrowRight: 1 },
  both: { ArrowUp: -1, ArrowDown: 1, ArrowLeft: -1, ArrowRight: 1 },
};

/** The member a key moves to from `index` among `count`, or null for a key that moves nothing. */
export function rovingTarget(
  key: string,
  index: number,
  count: number,
  orientation: Orientation | "both",
): number | null {
  if (count === 0) return null;
  if (key === "Home") return 0;
  if (key === "End") return count - 1;
  const step = StepKeys[orientation][key];
  if (step === undefined) return null;
  return Math.min(count - 1, Math.max(0, index + step));
}

/**
 * Moves the focus from the member the key was pressed on to the member the key names, among the
 * elements of `container` that match `selector`. Answers the new member's index, or null when the
 * key is not one of the widget's.
 */
export function moveRovingFocus(
  event: KeyboardEvent<HTMLElement>,
  container: HTMLElement | null,
  selector: string,
  orientation: Orientation | "both",
): number | null {
  if (!container || event.altKey || event.ctrlKey || event.metaKey) return null;
  const members = Array.from(container.querySelectorAll<HTMLElement>(selector));
  const index = members.indexOf(event.currentTarget);
  const target = rovingTarget(event.key, index, members.length, orientation);
  if (target === null || index < 0) return null;
  event.preventDefault();
  members[target].focus();
  return target;
}
