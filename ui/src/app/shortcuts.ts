// The window's global shortcuts: Control+Shift with a letter, also while a field has the focus.

export type ShortcutAction = "clear" | "toggleFontWall" | "toggleSidebar";

const ShortcutKeys: Record<string, ShortcutAction> = {
  C: "clear",
  F: "toggleFontWall",
  S: "toggleSidebar",
};

/** The action of a key press, or undefined for a key that passes through. */
export function shortcutFor(event: Pick<KeyboardEvent, "ctrlKey" | "shiftKey" | "key">) {
  if (!event.ctrlKey || !event.shiftKey) return undefined;
  // With Caps Lock on, Shift gives the lower-case letter.
  const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
  return Object.hasOwn(ShortcutKeys, key) ? ShortcutKeys[key] : undefined;
}
