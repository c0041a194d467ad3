// Which editor command a key press on the grid stands for. The rules are tried in order: Ctrl or
// Cmd commands, the select tool's fill and clear of its selection, then cursor keys, Delete,
// Backspace, Escape and, for the draw tool, character keys. Anything else is no command.
import type { EditorToolId } from "../core";

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
}

export interface KeyContext {
  tool: EditorToolId;
  hasSelection: boolean;
}

export type KeyCommand =
  | { kind: "undo" }
  | { kind: "redo" }
  | { kind: "copy" }
  | { kind: "cut" }
  | { kind: "clearSelection" }
  | { kind: "fillSelection"; ch: string }
  | { kind: "move"; dRow: number; dCol: number }
  | { kind: "home" }
  | { kind: "end" }
  | { kind: "delete" }
  | { kind: "backspace" }
  | { kind: "escape" }
  | { kind: "type"; ch: string }
  | { kind: "none" };

export interface KeyRoute {
  command: KeyCommand;
  /** Whether the key's default action is suppressed. */
  preventDefault: boolean;
}

const Moves: Record<string, [number, number]> = {
  ArrowUp: [-1, 0],
  ArrowDown: [1, 0],
  ArrowLeft: [0, -1],
  ArrowRight: [0, 1],
};

/** A key that produces exactly one character of the Basic Multilingual Plane. */
export function isCharacterKey(key: string): boolean {
  if (key.length !== 1) return false;
  const code = key.charCodeAt(0);
  return code >= 0x20 && code !== 0x7f && (code < 0xd800 || code > 0xdfff);
}

const route = (command: KeyCommand, preventDefault: boolean): KeyRoute => ({
  command,
  preventDefault,
});
const None = route({ kind: "none" }, false);

function commandKey(press: KeyPress, { hasSelection }: KeyContext): KeyRoute {
  const letter = press.key.toLowerCase();
  if (letter === "z") return route({ kind: press.shiftKey ? "redo" : "undo" }, true);
  if (press.shiftKey) return None;
  if (letter === "y") return route({ kind: "redo" }, true);
  if (letter === "c") return hasSelection ? route({ kind: "copy" }, false) : None;
  if (letter === "x") return route(hasSelection ? { kind: "cut" } : { kind: "none" }, true);
  // Everything else (Ctrl+V among them) is the system's; it never types.
  return None;
}

export function routeKey(press: KeyPress, context: KeyContext): KeyRoute {
  if (press.ctrlKey || press.metaKey) return commandKey(press, context);
  const { key } = press;
  if (context.tool === "select" && context.hasSelection) {
    if (key === "Delete" || key === "Backspace") return route({ kind: "clearSelection" }, true);
    if (isCharacterKey(key)) return route({ kind: "fillSelection", ch: key }, true);
  }
  if (Object.hasOwn(Moves, key)) {
    const [dRow, dCol] = Moves[key];
    return route({ kind: "move", dRow, dCol }, true);
  }
  switch (key) {
    case "Home":
      return route({ kind: "home" }, true);
    case "End":
      return route({ kind: "end" }, true);
    case "Delete":
      return route({ kind: "delete" }, true);
    case "Backspace":
      return route({ kind: "backspace" }, true);
    case "Escape":
      return route({ kind: "escape" }, false);
  }
  if (context.tool === "draw" && isCharacterKey(key)) return route({ kind: "type", ch: key }, true);
  return None;
}
