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
>;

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
    canvas.width = 0;
    canvas.height = 0;
    canvas.style.width = "0px";
    canvas.style.height = "0px";
    return;
  }
  const { cellWidth, cellHeight } = cellMetrics(ctx, zoom);
  const width = columns * cellWidth;
  const height = rows * cellHeight;
  canvas.width = Math.round(width * pixelRatio);
  canvas.height = Math.round(height * pixelRatio);
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;

  // Resizing resets the context, so the font is set again after it.
  const fontSize = Math.round(BaseFontSize * zoom);
  ctx.setTransform(pixelRatio, 0, 0, pixelRatio, 0, 0);
  ctx.fillStyle = PreviewGround;
  ctx.fillRect(0, 0, width, height);
  ctx.font = `${fontSize}px monospace`;
  ctx.textBaseline = "top";
  // Setting a colour costs a parse, so it is set only when it changes.
  let colour = PreviewInk;
  ctx.fillStyle = colour;
  art.split("\n").forEach((line, y) => {
    Array.from(line).forEach((ch, x) => {
      if (ch === " ") return;
      const next = rainbow ? core().rainbowColor(y, x, rows, columns, rainbow) : PreviewInk;
      if (next !== colour) ctx.fillStyle = colour = next;
      ctx.fillText(ch, x * cellWidth, y * cellHeight);
    });
  });
}
