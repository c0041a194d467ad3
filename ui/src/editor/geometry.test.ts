import { describe, expect, it } from "vitest";
import { DefaultCellMetrics, pointerToCell } from "./geometry";

describe("pointerToCell", () => {
  it.each([
    { x: 0, y: 0, cell: { row: 0, col: 0 } },
    { x: 8.99, y: 17.99, cell: { row: 0, col: 0 } },
    { x: 9, y: 18, cell: { row: 1, col: 1 } },
    { x: 90.1, y: 37, cell: { row: 2, col: 10 } },
    { x: -0.5, y: -200, cell: { row: 0, col: 0 } },
    { x: -1e9, y: 40, cell: { row: 2, col: 0 } },
    { x: 1e6, y: 1e6, cell: { row: 55555, col: 111111 } },
  ])("($x, $y) is row $cell.row, column $cell.col", ({ x, y, cell }) => {
    expect(pointerToCell(x, y, DefaultCellMetrics)).toEqual(cell);
  });

  it("uses the measured cell", () => {
    expect(pointerToCell(25, 25, { width: 10, height: 20 })).toEqual({ row: 1, col: 2 });
  });
});
