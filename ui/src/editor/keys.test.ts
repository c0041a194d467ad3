import { describe, expect, it } from "vitest";
import type { EditorToolId } from "../core";
import { isCharacterKey, routeKey, type KeyCommand } from "./keys";

type Modifiers = "" | "ctrl" | "meta" | "shift" | "ctrl+shift";

interface Case {
  key: string;
  mods?: Modifiers;
  tool?: EditorToolId;
  selection?: boolean;
  command: KeyCommand;
  prevent: boolean;
}

const none: KeyCommand = { kind: "none" };

// Which rule takes a key, in the order the rules are tried.
const cases: Case[] = [
  // 1. Ctrl or Cmd commands, whatever the tool and selection
  { key: "z", mods: "ctrl", command: { kind: "undo" }, prevent: true },
  { key: "z", mods: "meta", command: { kind: "undo" }, prevent: true },
  { key: "Z", mods: "ctrl+shift", command: { kind: "redo" }, prevent: true },
  { key: "y", mods: "ctrl", command: { kind: "redo" }, prevent: true },
  { key: "Y", mods: "ctrl+shift", command: none, prevent: false },
  {
    key: "c",
    mods: "ctrl",
    selection: true,
    tool: "select",
    command: { kind: "copy" },
    prevent: false,
  },
  { key: "c", mods: "ctrl", command: none, prevent: false },
  { key: "C", mods: "ctrl+shift", selection: true, tool: "select", command: none, prevent: false },
  {
    key: "x",
    mods: "ctrl",
    selection: true,
    tool: "select",
    command: { kind: "cut" },
    prevent: true,
  },
  { key: "x", mods: "ctrl", command: none, prevent: true },
  { key: "v", mods: "ctrl", command: none, prevent: false },
  { key: "a", mods: "ctrl", command: none, prevent: false },
  { key: "a", mods: "ctrl", tool: "select", selection: true, command: none, prevent: false },
  { key: "Enter", mods: "ctrl", command: none, prevent: false },
  // 2. the select tool's selection
  {
    key: "Delete",
    tool: "select",
    selection: true,
    command: { kind: "clearSelection" },
    prevent: true,
  },
  {
    key: "Backspace",
    tool: "select",
    selection: true,
    command: { kind: "clearSelection" },
    prevent: true,
  },
  {
    key: "#",
    tool: "select",
    selection: true,
    command: { kind: "fillSelection", ch: "#" },
    prevent: true,
  },
  {
    key: " ",
    tool: "select",
    selection: true,
    command: { kind: "fillSelection", ch: " " },
    prevent: true,
  },
  {
    key: "A",
    mods: "shift",
    tool: "select",
    selection: true,
    command: { kind: "fillSelection", ch: "A" },
    prevent: true,
  },
  {
    key: "ArrowLeft",
    tool: "select",
    selection: true,
    command: { kind: "move", dRow: 0, dCol: -1 },
    prevent: true,
  },
  { key: "Escape", tool: "select", selection: true, command: { kind: "escape" }, prevent: false },
  // 3. cursor keys and the rest
  { key: "ArrowUp", command: { kind: "move", dRow: -1, dCol: 0 }, prevent: true },
  { key: "ArrowDown", tool: "line", command: { kind: "move", dRow: 1, dCol: 0 }, prevent: true },
  { key: "ArrowRight", tool: "fill", command: { kind: "move", dRow: 0, dCol: 1 }, prevent: true },
  { key: "Home", command: { kind: "home" }, prevent: true },
  { key: "End", tool: "erase", command: { kind: "end" }, prevent: true },
  { key: "Delete", command: { kind: "delete" }, prevent: true },
  { key: "Delete", tool: "select", command: { kind: "delete" }, prevent: true },
  { key: "Backspace", tool: "text", command: { kind: "backspace" }, prevent: true },
  { key: "Escape", command: { kind: "escape" }, prevent: false },
  { key: "a", command: { kind: "type", ch: "a" }, prevent: true },
  { key: "█", command: { kind: "type", ch: "█" }, prevent: true },
  { key: " ", command: { kind: "type", ch: " " }, prevent: true },
  { key: "a", tool: "fill", command: none, prevent: false },
  { key: "a", tool: "select", command: none, prevent: false },
  { key: "a", tool: "erase", command: none, prevent: false },
  { key: "a", tool: "text", command: none, prevent: false },
  { key: "a", tool: "line", command: none, prevent: false },
  { key: "Enter", command: none, prevent: false },
  { key: "Tab", command: none, prevent: false },
  { key: "PageDown", command: none, prevent: false },
  { key: "F5", command: none, prevent: false },
  { key: "Shift", mods: "shift", command: none, prevent: false },
  { key: "Dead", command: none, prevent: false },
];

describe("routeKey", () => {
  it.each(cases)(
    "$mods $key with $tool, selection $selection",
    ({ key, mods = "", tool = "draw", selection = false, command, prevent }) => {
      const press = {
        key,
        ctrlKey: mods.includes("ctrl"),
        metaKey: mods === "meta",
        shiftKey: mods.includes("shift"),
      };
      expect(routeKey(press, { tool, hasSelection: selection })).toEqual({
        command,
        preventDefault: prevent,
      });
    },
  );
});

describe("isCharacterKey", () => {
  it.each([
    ["a", true],
    ["#", true],
    [" ", true],
    ["█", true],
    ["é", true],
    ["Enter", false],
    ["Tab", false],
    ["", false],
    ["\uD83D", false],
    ["\u0007", false],
  ])("%j is a character key: %s", (key, expected) => {
    expect(isCharacterKey(key)).toBe(expected);
  });
});
