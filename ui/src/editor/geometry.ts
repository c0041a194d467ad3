// Where cells lie on the grid: the cell under a pointer and the size of one cell.

export interface CellMetrics {
  width: number;
  height: number;
}

/** Until the grid's font has been measured. */
export const DefaultCellMetrics: CellMetrics = { width: 8.4, height: 16 };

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

/** Lays out a hidden run of 100 "X" in the grid's font and takes one cell from it. */
export function measureCell(host: HTMLElement): CellMetrics {
  const probe = document.createElement("span");
  probe.textContent = "X".repeat(100);
  probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font:${GridFont};line-height:normal`;
  host.appendChild(probe);
  const rect = probe.getBoundingClientRect();
  probe.remove();
  // A width of 0 (no layout, as in a detached or hidden view) would put every cell at one spot.
  return {
    width: rect.width / 100 || DefaultCellMetrics.width,
    height: rect.height || DefaultCellMetrics.height,
  };
}
