// Where cells lie on the grid: the cell under a pointer and the size of one cell.
import { measureCells } from "../output/drawArt";

export interface CellMetrics {
  width: number;
  height: number;
}

/** Until the grid's cells have been measured: the preview's cells at 100 % in common faces. */
export const DefaultCellMetrics: CellMetrics = { width: 9, height: 18 };

export const GridFont = "14px 'IBM Plex Mono', 'Consolas', monospace";

/**
 * The cell under a point given in pixels from the top-left corner of the first cell. Negative
 * coordinates give 0; there is no upper bound, since writes may grow the buffer there.
 */
export function pointerToCell(x: number, y: number, metrics: CellMetrics) {
  return {
    row: Math.max(0, Math.floor(y / metrics.height)),
    col: Math.max(0, Math.floor(x / metrics.width)),
  };
}

/**
 * The preview's cell at 100 %, as its canvas measures "M" in this page's monospace face, so that
 * the editor and the preview show an art in the same proportions.
 */
export function measureCell(): CellMetrics {
  const ctx = document.createElement("canvas").getContext("2d");
  if (!ctx) return DefaultCellMetrics;
  const { cellWidth, cellHeight } = measureCells(ctx, 1);
  return { width: cellWidth, height: cellHeight };
}
