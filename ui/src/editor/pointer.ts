// What a pointer press on a grid cell does with each tool, as commands on the editor session:
// the select tool starts a selection there, draw writes the active character, fill floods from
// the cell, erase blanks it, text stamps the text block with its corner there, and line sets the
// line's start, or with Shift draws the line from the start set before. Select and erase go on
// while the button is held (`holds`).
import type { EditorToolId } from "../core";

export interface Cell {
  row: number;
  col: number;
}

export interface PressContext {
  tool: EditorToolId;
  activeCharacter: string;
  /** The text tool's block; nothing is stamped while it is empty. */
  stampText: string;
  shiftKey: boolean;
  lineDrawStart: Cell | null;
}

export type PressCommand =
  | { kind: "setCursor"; at: Cell }
  | { kind: "setSelection"; from: Cell; to: Cell }
  | { kind: "typeChar"; ch: string }
  | { kind: "floodFill"; at: Cell; ch: string }
  | { kind: "eraseAt"; at: Cell }
  | { kind: "stampBlock"; text: string; at: Cell }
  | { kind: "drawLine"; from: Cell; to: Cell }
  | { kind: "setLineDrawStart"; at: Cell };

/** The commands of a press at `at`, in order, and whether moves while held go on with the tool. */
export function pressCommands(
  context: PressContext,
  at: Cell,
): { commands: PressCommand[]; holds: boolean } {
  switch (context.tool) {
    case "select":
      return {
        commands: [
          { kind: "setCursor", at },
          { kind: "setSelection", from: at, to: at },
        ],
        holds: true,
      };
    case "draw":
      return {
        commands: [
          { kind: "setCursor", at },
          { kind: "typeChar", ch: context.activeCharacter },
        ],
        holds: false,
      };
    case "fill":
      return { commands: [{ kind: "floodFill", at, ch: context.activeCharacter }], holds: false };
    case "erase":
      return {
        commands: [
          { kind: "setCursor", at },
          { kind: "eraseAt", at },
        ],
        holds: true,
      };
    case "text":
      return {
        commands:
          context.stampText === "" ? [] : [{ kind: "stampBlock", text: context.stampText, at }],
        holds: false,
      };
    case "line":
      if (context.shiftKey && context.lineDrawStart) {
        return {
          commands: [{ kind: "drawLine", from: context.lineDrawStart, to: at }],
          holds: false,
        };
      }
      return {
        commands: [
          { kind: "setCursor", at },
          { kind: "setLineDrawStart", at },
        ],
        holds: false,
      };
  }
}
