// The preview's raster image of the art. A canvas has a largest size, and an art of thousands of
// lines is far taller, so the canvas covers only the cells in view (and, once the view moves, a
// margin around them) inside a frame as large as the whole art; scrolling draws the cells that
// come into view. It redraws when the art, the zoom or the rainbow style change, or when cells
// outside what it holds come into view. The art's text is there too, for assistive technology.
import { memo, useCallback, useId, useLayoutEffect, useMemo, useRef } from "react";
import type { RainbowStyle } from "../core";
import {
  artGrid,
  drawCells,
  measureCells,
  type ArtGrid,
  type CanvasSurface,
  type CellMetrics,
  type CellRange,
} from "./drawArt";

export interface ArtCanvasProps {
  art: string;
  zoom: number;
  rainbow?: RainbowStyle;
  /** The scrolling ancestor (a selector) when it is not the frame's parent. */
  scrollArea?: string;
  /** A picture behind a view that holds the text itself: hidden from assistive technology. */
  decorative?: boolean;
}

interface Drawn {
  grid: ArtGrid;
  zoom: number;
  rainbow?: RainbowStyle;
  metrics: CellMetrics;
  range: CellRange;
}

const clamp = (n: number, max: number) => Math.min(Math.max(n, 0), max);

/** Sets a size only where it changed, so that an unchanged frame asks for no new layout. */
function setSize(style: CSSStyleDeclaration, width: number, height: number): void {
  if (style.width !== `${width}px`) style.width = `${width}px`;
  if (style.height !== `${height}px`) style.height = `${height}px`;
}

/**
 * The cells of the frame that its scroll area shows, widened by half a view on every side. A
 * scroll area without a size (not laid out yet) is taken as the window's size from the top-left.
 */
function cellsInView(
  frame: HTMLElement,
  scroller: HTMLElement | null,
  grid: ArtGrid,
  { cellWidth, cellHeight }: CellMetrics,
) {
  let [left, top, width, height] = [0, 0, window.innerWidth, window.innerHeight];
  if (scroller && scroller.clientWidth > 0 && scroller.clientHeight > 0) {
    const f = frame.getBoundingClientRect();
    const s = scroller.getBoundingClientRect();
    [width, height] = [scroller.clientWidth, scroller.clientHeight];
    left = s.left + scroller.clientLeft - f.left;
    top = s.top + scroller.clientTop - f.top;
  }
  const view = {
    left: clamp(Math.floor(left / cellWidth), grid.columns),
    right: clamp(Math.ceil((left + width) / cellWidth), grid.columns),
    top: clamp(Math.floor(top / cellHeight), grid.rows),
    bottom: clamp(Math.ceil((top + height) / cellHeight), grid.rows),
  };
  const [marginX, marginY] = [Math.ceil(width / cellWidth / 2), Math.ceil(height / cellHeight / 2)];
  const widened = {
    left: clamp(view.left - marginX, grid.columns),
    right: clamp(view.right + marginX, grid.columns),
    top: clamp(view.top - marginY, grid.rows),
    bottom: clamp(view.bottom + marginY, grid.rows),
  };
  return { view, widened };
}

const holds = (outer: CellRange, inner: CellRange) =>
  outer.left <= inner.left &&
  outer.top <= inner.top &&
  outer.right >= inner.right &&
  outer.bottom >= inner.bottom;

const scrollerOf = (frame: HTMLElement | null, scrollArea: string | undefined) =>
  (scrollArea ? frame?.closest<HTMLElement>(scrollArea) : frame?.parentElement) ?? null;

function ArtCanvasView({ art, zoom, rainbow, scrollArea, decorative }: ArtCanvasProps) {
  const frame = useRef<HTMLDivElement | null>(null);
  const canvas = useRef<HTMLCanvasElement | null>(null);
  const drawn = useRef<Drawn | null>(null);
  const grid = useMemo(() => artGrid(art), [art]);
  const textId = useId();

  const draw = useCallback(() => {
    const [box, surface] = [frame.current, canvas.current];
    const ctx = surface?.getContext("2d");
    if (!box || !surface || !ctx) return;
    const last = drawn.current;
    const same = last && last.grid === grid && last.zoom === zoom && last.rainbow === rainbow;
    const metrics = same ? last.metrics : measureCells(ctx, zoom);
    // The frame takes the art's size first, so that the view is read at the scroll position
    // that size allows rather than at one the browser is about to clamp.
    setSize(box.style, grid.columns * metrics.cellWidth, grid.rows * metrics.cellHeight);
    const { view, widened } = cellsInView(box, scrollerOf(box, scrollArea), grid, metrics);
    if (same && holds(last.range, view)) return;

    // What a drawing costs grows with the canvas's area: its backing store is made anew for a
    // new size, and every drawing is handed to the screen whole. A new art, zoom or colouring is
    // therefore drawn over the cells in view alone; the margin around them is drawn once the
    // view moves.
    const range = same ? widened : view;
    surface.style.left = `${range.left * metrics.cellWidth}px`;
    surface.style.top = `${range.top * metrics.cellHeight}px`;
    drawCells(
      surface as CanvasSurface,
      grid,
      range,
      metrics,
      rainbow,
      window.devicePixelRatio || 1,
    );
    drawn.current = { grid, zoom, rainbow, metrics, range };
  }, [grid, zoom, rainbow, scrollArea]);

  // Drawn before the browser paints, so a new art reaches the screen in the frame of its commit.
  useLayoutEffect(draw, [draw]);

  useLayoutEffect(() => {
    const scroller = scrollerOf(frame.current, scrollArea);
    if (!scroller) return;
    scroller.addEventListener("scroll", draw, { passive: true });
    const resized = typeof ResizeObserver === "function" ? new ResizeObserver(draw) : null;
    resized?.observe(scroller);
    return () => {
      scroller.removeEventListener("scroll", draw);
      resized?.disconnect();
    };
  }, [draw, scrollArea]);

  if (decorative) {
    return (
      <div className="art-frame" ref={frame} aria-hidden="true">
        <canvas ref={canvas} className="art-backdrop" style={{ imageRendering: "pixelated" }} />
      </div>
    );
  }
  return (
    <div className="art-frame" ref={frame}>
      <canvas
        ref={canvas}
        className="art-canvas"
        role="img"
        aria-label={`ASCII art, ${grid.columns} x ${grid.rows} chars`}
        aria-describedby={textId}
        style={{ imageRendering: "pixelated" }}
      />
      <pre id={textId} className="visually-hidden">
        {art}
      </pre>
    </div>
  );
}

export const ArtCanvas = memo(ArtCanvasView);
