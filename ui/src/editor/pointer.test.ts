import { describe, expect, it } from "vitest";
import { pressCommands, type PressCommand, type PressContext } from "./pointer";

const at = { row: 2, col: 5 };
const start = { row: 0, col: 1 };
const context: PressContext = {
  tool: "draw",
  activeCharacter: "█",
  stampText: "AB",
  shiftKey: false,
  lineDrawStart: null,
};

describe("a pointer press on a cell", () => {
  it.each<[string, Partial<PressContext>, PressCommand[], boolean]>([
    [
      "select starts a selection there and follows the pointer",
      { tool: "select" },
      [
        { kind: "setCursor", at },
        { kind: "setSelection", from: at, to: at },
      ],
      true,
    ],
    [
      "draw writes the active character there",
      { tool: "draw" },
      [
        { kind: "setCursor", at },
        { kind: "typeChar", ch: "█" },
      ],
      false,
    ],
    ["fill floods from there", { tool: "fill" }, [{ kind: "floodFill", at, ch: "█" }], false],
    [
      "erase blanks the cell and goes on while held",
      { tool: "erase" },
      [
        { kind: "setCursor", at },
        { kind: "eraseAt", at },
      ],
      true,
    ],
    ["text stamps its block", { tool: "text" }, [{ kind: "stampBlock", text: "AB", at }], false],
    ["text with no block does nothing", { tool: "text", stampText: "" }, [], false],
    [
      "line sets its start",
      { tool: "line", lineDrawStart: start },
      [
        { kind: "setCursor", at },
        { kind: "setLineDrawStart", at },
      ],
      false,
    ],
    [
      "line with Shift draws from the start",
      { tool: "line", lineDrawStart: start, shiftKey: true },
      [{ kind: "drawLine", from: start, to: at }],
      false,
    ],
    [
      "line with Shift and no start sets one",
      { tool: "line", shiftKey: true },
      [
        { kind: "setCursor", at },
        { kind: "setLineDrawStart", at },
      ],
      false,
    ],
  ])("%s", (_name, change, commands, holds) => {
    expect(pressCommands({ ...context, ...change }, at)).toEqual({ commands, holds });
  });
});
