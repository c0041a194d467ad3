// Drawing an art block onto a 2-D canvas: one cell per character on a dark blue ground, grey
// characters or the core's rainbow colours, spaces left undrawn.
import { core, type RainbowStyle } from "../core";

export const PreviewGround = "#000033";
export const PreviewInk = "#AAAAAA";
const BaseFontSize = 14;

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
  Partial<Pick<CanvasRenderingContext2D, "letterSpacing" | "fontKerning">>;

export function cellMetrics(ctx: Pick<ArtContext, "font" | "measureText">, zoom: number) {
  // Halves round up: 3.5 px becomes 4 and 17.5 px becomes 18.
  const fontSize = Math.round(BaseFontSize * zoom);
  ctx.font = `${fontSize}px monospace`;
  return {
    fontSize,
    cellWidth: Math.ceil(ctx.measureText("M").width),
    cellHeight: Math.ceil(1.25 * fontSize),
  } satisfies CellMetrics;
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

/** Sizes the canvas to the art and draws it; an art without cells leaves the canvas empty. */
export function drawArt(
  canvas: CanvasSurface,
  art: string,
  zoom: number,
  rainbow: RainbowStyle | undefined,
  pixelRatio = 1,
): void {
  const { columns, rows } = core().artSize(art);
  const ctx = canvas.getContext("2d");
  if (columns === 0 || rows === 0 || !ctx) {
    resize(canvas, 0, 0, 1);
    return;
  }
  // A canvas that keeps its size keeps its context's state too: the spacing of the last drawing
  // must not widen "M" here.
  if (ctx.letterSpacing !== undefined) ctx.letterSpacing = "0px";
  const { fontSize, cellWidth, cellHeight } = cellMetrics(ctx, zoom);
  const width = columns * cellWidth;
  const height = rows * cellHeight;
  resize(canvas, width, height, pixelRatio);

  // Resizing resets the context, so everything the drawing uses is set after it.
  ctx.setTransform(pixelRatio, 0, 0, pixelRatio, 0, 0);
  ctx.fillStyle = PreviewGround;
  ctx.fillRect(0, 0, width, height);
  ctx.font = `${fontSize}px monospace`;
  ctx.textBaseline = "top";
  const lines = art.split("\n");

  if (rainbow) {
    // Every cell has a colour of its own. Setting a colour costs a parse, so it is set only when
    // it changes.
    let colour = "";
    lines.forEach((line, y) => {
      Array.from(line).forEach((ch, x) => {
        if (ch === " ") return;
        const next = core().rainbowColor(y, x, rows, columns, rainbow);
        if (next !== colour) ctx.fillStyle = colour = next;
        ctx.fillText(ch, x * cellWidth, y * cellHeight);
      });
    });
    return;
  }

  // One colour: a line whose characters all have the advance of "M" is drawn in one call, spaced
  // out to the cells, which costs a fraction of drawing it a character at a time. Lines holding
  // anything wider, narrower or combining are drawn a character per cell, and so is everything
  // on a scaled canvas, where spaced glyphs do not land on the cells' pixels.
  ctx.fillStyle = PreviewInk;
  const whole = pixelRatio === 1 && spaceToCells(ctx, cellWidth - ctx.measureText("M").width);
  const fits = whole ? cellFitter(ctx, fontSize) : () => false;
  lines.forEach((line, y) => {
    const drawn = line.replace(/ +$/, "");
    let inOne = true;
    for (const ch of drawn) if (!(inOne = fits(ch))) break;
    if (inOne) {
      if (drawn !== "") ctx.fillText(drawn, 0, y * cellHeight);
      return;
    }
    let x = 0;
    for (const ch of drawn) {
      if (ch !== " ") ctx.fillText(ch, x * cellWidth, y * cellHeight);
      x++;
    }
  });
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
