import { describe, expect, it } from "vitest";
import { rovingTarget, type Orientation } from "./rovingFocus";

describe("rovingTarget", () => {
  it.each<[string, number, number, Orientation | "both", number | null]>([
    ["ArrowDown", 0, 3, "vertical", 1],
    ["ArrowDown", 2, 3, "vertical", 2],
    ["ArrowUp", 0, 3, "vertical", 0],
    ["ArrowRight", 0, 3, "vertical", null],
    ["ArrowRight", 0, 2, "horizontal", 1],
    ["ArrowLeft", 1, 2, "horizontal", 0],
    ["ArrowDown", 0, 2, "horizontal", null],
    ["ArrowLeft", 4, 9, "both", 3],
    ["ArrowDown", 4, 9, "both", 5],
    ["Home", 4, 9, "both", 0],
    ["End", 4, 9, "vertical", 8],
    ["Enter", 4, 9, "both", null],
    ["ArrowDown", 0, 0, "both", null],
  ])("moves %s from %i of %i (%s) to %s", (key, index, count, orientation, expected) => {
    expect(rovingTarget(key, index, count, orientation)).toBe(expected);
  });
});
