// Drawing an art block, or a block of its cells, onto a 2-D canvas: one cell per character on a
// dark blue ground, grey characters or the core's rainbow colours, spaces left undrawn. Block and
// box characters are the core's geometry (cellGraphics.ts); everything else comes from the font.
import { core, type QuillonCore, type RainbowStyle } from "../core";
import {
  drawCellGraphics,
  isCellGraphic,
  withoutCellGraphics,
  type GraphicCell,
  type GraphicsContext,
} from "./cellGraphics";

export interface CellMetrics {
  fontSize: number;
  cellWidth: number;
  cellHeight: number;
}

/** The context calls the drawing needs: a real canvas context, or a recorder in tests. */
export type ArtContext = Pick<
  CanvasRenderingContext2D,
  "font" | "fillStyle" | "textBaseline" | "setTransform" | "fillRect" | "fillText" | "measureText"
> &
  GraphicsContext &
  Partial<Pick<CanvasRenderingContext2D, "letterSpacing" | "fontKerning">>;

/** The cells at a zoom: the core's sizes, from "M" as this context's monospace face draws it. */
export function cellMetrics(
  ctx: Pick<ArtContext, "font" | "measureText">,
  zoom: number,
): CellMetrics {
  const fontSize = core().previewFontSize(zoom);
  ctx.font = `${fontSize}px monospace`;
  return core().previewCellSize(fontSize, ctx.measureText("M").width);
}

// The rainbow's colours, asked of the core once per art and style rather than once per cell.
const palettes = new WeakMap<ArtGrid, Map<RainbowStyle, RainbowPalette>>();
type RainbowPalette = ReturnType<QuillonCore["rainbowPalette"]>;

function paletteOf(grid: ArtGrid, style: RainbowStyle): RainbowPalette {
  let byStyle = palettes.get(grid);
  if (!byStyle) palettes.set(grid, (byStyle = new Map()));
  let palette = byStyle.get(style);
  if (!palette)
    byStyle.set(style, (palette = core().rainbowPalette(grid.rows, grid.columns, style)));
  return palette;
}

export interface CanvasSurface {
  width: number;
  height: number;
  style: { width: string; height: string };
  getContext(kind: "2d"): ArtContext | null;
}

// Which characters advance exactly as far as "M", by context and font size. The face behind
// "monospace" does not change while the page runs, so each character is measured once.
const sameAdvance = new WeakMap<ArtContext, Map<number, Map<string, boolean>>>();

/** A test of whether a character takes one cell, in the context's current font and spacing. */
function cellFitter(ctx: ArtContext, fontSize: number): (ch: string) => boolean {
  let bySize = sameAdvance.get(ctx);
  if (!bySize) sameAdvance.set(ctx, (bySize = new Map()));
  let known = bySize.get(fontSize);
  if (!known) bySize.set(fontSize, (known = new Map()));
  const cache = known;
  const advance = ctx.measureText("M").width;
  return (ch) => {
    let fits = cache.get(ch);
    if (fits === undefined) {
      fits = Math.abs(ctx.measureText(ch).width - advance) < 1e-3;
      cache.set(ch, fits);
    }
    return fits;
  };
}

/**
 * Sets the spacing that widens each glyph's advance to the cell. False when the context cannot
 * space letters and the advance is not already the cell's width.
 */
function spaceToCells(ctx: ArtContext, spacing: number): boolean {
  if (ctx.fontKerning !== undefined) ctx.fontKerning = "none";
  if (spacing === 0) return true;
  if (ctx.letterSpacing === undefined) return false;
  ctx.letterSpacing = `${spacing}px`;
  return ctx.letterSpacing !== "0px" && ctx.letterSpacing !== "";
}

/**
 * Gives the canvas its size in layout pixels and its backing store's size. Assigning a size costs
 * a new backing store even when it is the same, so only what changed is assigned; the drawing
 * covers the whole canvas either way.
 */
function resize(canvas: CanvasSurface, width: number, height: number, pixelRatio: number): void {
  const storeWidth = Math.round(width * pixelRatio);
  const storeHeight = Math.round(height * pixelRatio);
  if (canvas.width !== storeWidth) canvas.width = storeWidth;
  if (canvas.height !== storeHeight) canvas.height = storeHeight;
  if (canvas.style.width !== `${width}px`) canvas.style.width = `${width}px`;
  if (canvas.style.height !== `${height}px`) canvas.style.height = `${height}px`;
}

/** An art split into its lines, with its size in cells. */
export interface ArtGrid {
  lines: string[];
  columns: number;
  rows: number;
}

export function artGrid(art: string): ArtGrid {
  const { columns, rows } = core().artSize(art);
  return { lines: art.split("\n"), columns, rows };
}

/** A block of cells: rows `top` up to `bottom` and columns `left` up to `right`, ends excluded. */
export interface CellRange {
  top: number;
  bottom: number;
  left: number;
  right: number;
}

export const wholeGrid = ({ rows, columns }: ArtGrid): CellRange => ({
  top: 0,
  bottom: rows,
  left: 0,
  right: columns,
});

/** The cells at the context's zoom, measured without the spacing a last drawing left set. */
export function measureCells(ctx: ArtContext, zoom: number): CellMetrics {
  if (ctx.letterSpacing !== undefined) ctx.letterSpacing = "0px";
  return cellMetrics(ctx, zoom);
}

/**
 * Draws the cells of `range` on a canvas sized to them: the canvas's top-left corner is the
 * range's top-left cell. The colours are those of the whole art, wherever the range lies.
 */
export function drawCells(
  canvas: CanvasSurface,
  grid: ArtGrid,
  range: CellRange,
  { fontSize, cellWidth, cellHeight }: CellMetrics,
  rainbow: RainbowStyle | undefined,
  pixelRatio = 1,
): void {
  const ctx = canvas.getContext("2d");
  const width = (range.right - range.left) * cellWidth;
  const height = (range.bottom - range.top) * cellHeight;
  if (!ctx || width <= 0 || height <= 0) {
    resize(canvas, 0, 0, 1);
    return;
  }
  resize(canvas, width, height, pixelRatio);

  // Resizing resets the context, so everything the drawing uses is set after it.
  const [x0, y0] = [range.left * cellWidth, range.top * cellHeight];
  ctx.setTransform(pixelRatio, 0, 0, pixelRatio, 0 - x0 * pixelRatio, 0 - y0 * pixelRatio);
  const { ground, ink } = core().previewColours();
  ctx.fillStyle = ground;
  ctx.fillRect(x0, y0, width, height);
  ctx.font = `${fontSize}px monospace`;
  ctx.textBaseline = "top";
  const { lines } = grid;
  const visible = (y: number) => Array.from(lines[y]).slice(range.left, range.right);
  const graphics: GraphicCell[] = [];

  if (rainbow) {
    // Every cell has a colour of its own. Setting a colour costs a parse, so it is set only when
    // it changes.
    const { rowStep, columnStep, colours } = paletteOf(grid, rainbow);
    let colour = "";
    for (let y = range.top; y < range.bottom; y++) {
      visible(y).forEach((ch, i) => {
        if (ch === " ") return;
        const x = range.left + i;
        const next = colours[y * rowStep + x * columnStep];
        if (isCellGraphic(ch)) {
          graphics.push({ ch, column: x, row: y, colour: next });
          return;
        }
        if (next !== colour) ctx.fillStyle = colour = next;
        ctx.fillText(ch, x * cellWidth, y * cellHeight);
      });
    }
    drawCellGraphics(ctx, graphics, range, cellWidth, cellHeight, pixelRatio);
    return;
  }

  // One colour: a line whose characters all have the advance of "M" is drawn in one call, spaced
  // out to the cells, which costs a fraction of drawing it a character at a time. Lines holding
  // anything wider, narrower or combining are drawn a character per cell, and so is everything
  // on a scaled canvas, where spaced glyphs do not land on the cells' pixels.
  ctx.fillStyle = ink;
  const whole = pixelRatio === 1 && spaceToCells(ctx, cellWidth - ctx.measureText("M").width);
  const fits = whole ? cellFitter(ctx, fontSize) : () => false;
  for (let y = range.top; y < range.bottom; y++) {
    const chars = visible(y);
    let blanked = false;
    chars.forEach((ch, i) => {
      if (ch !== " " && isCellGraphic(ch)) {
        graphics.push({ ch, column: range.left + i, row: y, colour: ink });
        blanked = true;
      }
    });
    const line = chars.join("");
    const drawn = (blanked ? withoutCellGraphics(line) : line).replace(/ +$/, "");
    let inOne = true;
    for (const ch of drawn) if (!(inOne = fits(ch))) break;
    if (inOne) {
      if (drawn !== "") ctx.fillText(drawn, x0, y * cellHeight);
      continue;
    }
    let x = range.left;
    for (const ch of drawn) {
      if (ch !== " ") ctx.fillText(ch, x * cellWidth, y * cellHeight);
      x++;
    }
  }
  drawCellGraphics(ctx, graphics, range, cellWidth, cellHeight, pixelRatio);
}

/** Sizes the canvas to the whole art and draws it; an art without cells leaves it empty. */
export function drawArt(
  canvas: CanvasSurface,
  art: string,
  zoom: number,
  rainbow: RainbowStyle | undefined,
  pixelRatio = 1,
): void {
  const grid = artGrid(art);
  const ctx = canvas.getContext("2d");
  if (grid.columns === 0 || grid.rows === 0 || !ctx) {
    resize(canvas, 0, 0, 1);
    return;
  }
  drawCells(canvas, grid, wholeGrid(grid), measureCells(ctx, zoom), rainbow, pixelRatio);
}

/** Draws the printable ASCII characters once on a canvas of its own, as the preview would. */
export function warmUpArtDrawing(): void {
  const canvas = document.createElement("canvas");
  canvas.width = 1;
  canvas.height = 1;
  let line = "";
  for (let code = 0x21; code < 0x7f; code++) line += String.fromCharCode(code);
  drawArt(canvas as CanvasSurface, line, 1, undefined, 1);
}
