// Block and box characters drawn from the core's geometry rather than from the font, so that
// neighbouring cells join: rectangles, shade patterns and a few paths, in device pixels, on the
// cells' edges as the core snaps them.
import { core, type CellGraphic, type CellLineWeights, type CellPath } from "../core";
import type { CellRange } from "./drawArt";

let characters: Set<string> | undefined;
let anyOf: RegExp | undefined;

function known(): Set<string> {
  return (characters ??= new Set(Array.from(core().cellGraphicCharacters())));
}

/** Whether the core draws this character as geometry. */
export function isCellGraphic(ch: string): boolean {
  return known().has(ch);
}

/** The line with every cell graphic blanked, so that the font draws only the rest. */
export function withoutCellGraphics(line: string): string {
  anyOf ??= new RegExp(`[${Array.from(known()).join("")}]`, "gu");
  return line.replace(anyOf, " ");
}

/** The context calls the geometry needs. */
export type GraphicsContext = Pick<
  CanvasRenderingContext2D,
  | "setTransform"
  | "beginPath"
  | "rect"
  | "fill"
  | "moveTo"
  | "lineTo"
  | "arc"
  | "closePath"
  | "stroke"
  | "fillStyle"
  | "strokeStyle"
  | "lineWidth"
  | "lineCap"
> &
  Partial<Pick<CanvasRenderingContext2D, "createPattern">>;

/** One cell to draw: its character, where it is in the art, and its colour. */
export interface GraphicCell {
  ch: string;
  column: number;
  row: number;
  colour: string;
}

// A character's drawing depends only on the cell's size in pixels and the grid's weights, so it
// is asked of the core once per character and size, in a cell at (0, 0), and moved into place.
type Shapes = Map<string, CellGraphic | null>;
const shapes = new Map<string, Map<number, Shapes>>();

/** The shapes of one grid's weights, by cell size (width × 65536 + height). */
function shapesFor(w: CellLineWeights): Map<number, Shapes> {
  const key = `${w.light}/${w.heavy}/${w.dotWidth}x${w.dotHeight}`;
  let bySize = shapes.get(key);
  if (!bySize) {
    if (shapes.size > 16) shapes.clear();
    shapes.set(key, (bySize = new Map()));
  }
  return bySize;
}

function shapeOf(
  bySize: Map<number, Shapes>,
  ch: string,
  width: number,
  height: number,
  w: CellLineWeights,
) {
  const size = width * 65536 + height;
  let known = bySize.get(size);
  if (!known) bySize.set(size, (known = new Map()));
  let shape = known.get(ch);
  if (shape === undefined) known.set(ch, (shape = core().cellGraphic(ch, 0, 0, width, height, w)));
  return shape;
}

function trace(ctx: GraphicsContext, path: CellPath, dx: number, dy: number): void {
  let [x, y] = [path.startX + dx, path.startY + dy];
  ctx.moveTo(x, y);
  for (const step of path.steps) {
    const [toX, toY] = [step.x + dx, step.y + dy];
    if (step.arc) {
      const [cx, cy] = [step.centreX + dx, step.centreY + dy];
      const from = Math.atan2(y - cy, x - cx);
      const to = Math.atan2(toY - cy, toX - cx);
      ctx.arc(cx, cy, step.radius, from, to, !step.clockwise);
    } else {
      ctx.lineTo(toX, toY);
    }
    [x, y] = [toX, toY];
  }
}

interface ShadeArea {
  level: 1 | 2 | 3;
  x: number;
  y: number;
  width: number;
  height: number;
}

// One period of a shade's pattern in one colour, as a canvas pattern; none where the context
// cannot make patterns (then the shade's pixels are drawn as rectangles).
function shadePattern(
  ctx: GraphicsContext,
  level: 1 | 2 | 3,
  colour: string,
  w: CellLineWeights,
  [ox, oy]: [number, number],
): CanvasPattern | null {
  if (!ctx.createPattern || typeof document === "undefined") return null;
  const [pw, ph] = [4 * w.dotWidth, 2 * w.dotHeight];
  const tile = document.createElement("canvas");
  tile.width = pw;
  tile.height = ph;
  const t = tile.getContext("2d");
  if (!t) return null;
  t.fillStyle = colour;
  const rects = core().shadeRects(level, 0, 0, pw, ph, w);
  for (let i = 0; i < rects.length; i += 4)
    t.fillRect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
  const pattern = ctx.createPattern(tile, "repeat");
  // The pattern belongs to the grid, whose origin lies up and left of this canvas's.
  pattern?.setTransform?.(new DOMMatrix([1, 0, 0, 1, -(ox % pw), -(oy % ph)]));
  return pattern;
}

// A shade's pixels over an area depend on the area's size and where it falls in the pattern's
// period, so they are asked of the core once for each, relative to the area's corner.
const shadeCache = new Map<string, number[]>();

function shadeRectsOf(
  level: 1 | 2 | 3,
  gx: number,
  gy: number,
  width: number,
  height: number,
  w: CellLineWeights,
): number[] {
  const [px, py] = [gx % (4 * w.dotWidth), gy % (2 * w.dotHeight)];
  const key = `${level}/${px},${py}/${width}x${height}/${w.dotWidth}x${w.dotHeight}`;
  let rects = shadeCache.get(key);
  if (!rects) {
    if (shadeCache.size > 256) shadeCache.clear();
    const found = core().shadeRects(level, gx, gy, width, height, w);
    rects = found.map((v, i) => (i % 4 === 0 ? v - gx : i % 4 === 1 ? v - gy : v));
    shadeCache.set(key, rects);
  }
  return rects;
}

function drawShades(
  ctx: GraphicsContext,
  areas: ShadeArea[],
  colour: string,
  w: CellLineWeights,
  origin: [number, number],
  patterns: boolean,
): void {
  for (const level of [1, 2, 3] as const) {
    const mine = areas.filter((a) => a.level === level);
    if (mine.length === 0) continue;
    const pattern = patterns ? shadePattern(ctx, level, colour, w, origin) : null;
    ctx.beginPath();
    for (const a of mine) {
      if (pattern) {
        ctx.rect(a.x, a.y, a.width, a.height);
        continue;
      }
      const [gx, gy] = [a.x + origin[0], a.y + origin[1]];
      const rects = shadeRectsOf(level, gx, gy, a.width, a.height, w);
      for (let i = 0; i < rects.length; i += 4)
        ctx.rect(a.x + rects[i], a.y + rects[i + 1], rects[i + 2], rects[i + 3]);
    }
    ctx.fillStyle = pattern ?? colour;
    ctx.fill();
  }
}

/**
 * Draws cell graphics on a canvas whose top-left corner is the range's top-left cell, at the
 * given cell size in layout pixels and device ratio. Leaves the context's transform at identity.
 */
export function drawCellGraphics(
  ctx: GraphicsContext,
  cells: GraphicCell[],
  range: CellRange,
  cellWidth: number,
  cellHeight: number,
  pixelRatio: number,
): void {
  if (cells.length === 0) return;
  const [dw, dh] = [cellWidth * pixelRatio, cellHeight * pixelRatio];
  const xs = core().cellEdges(dw, range.left, range.right - range.left);
  const ys = core().cellEdges(dh, range.top, range.bottom - range.top);
  const origin: [number, number] = [xs[0], ys[0]];
  const weights = core().cellLineWeights(dw, dh);
  const bySize = shapesFor(weights);
  ctx.setTransform(1, 0, 0, 1, 0, 0);

  const byColour = new Map<string, GraphicCell[]>();
  for (const cell of cells) {
    const group = byColour.get(cell.colour);
    if (group) group.push(cell);
    else byColour.set(cell.colour, [cell]);
  }
  // Patterns are made per colour, which pays for one colour; a rainbow's shades are rectangles.
  const patterns = byColour.size === 1;
  for (const [colour, group] of byColour) {
    const shades: ShadeArea[] = [];
    const strokes: [CellPath, number, number][] = [];
    ctx.fillStyle = colour;
    ctx.beginPath();
    for (const { ch, column, row } of group) {
      const [i, j] = [column - range.left, row - range.top];
      const [left, top] = [xs[i] - origin[0], ys[j] - origin[1]];
      const shape = shapeOf(bySize, ch, xs[i + 1] - xs[i], ys[j + 1] - ys[j], weights);
      if (!shape) continue;
      const r = shape.rects;
      for (let k = 0; k < r.length; k += 4)
        ctx.rect(left + r[k], top + r[k + 1], r[k + 2], r[k + 3]);
      for (const s of shape.shades) shades.push({ ...s, x: left + s.x, y: top + s.y });
      for (const p of shape.paths) {
        if (p.strokeWidth > 0) {
          strokes.push([p, left, top]);
        } else {
          trace(ctx, p, left, top);
          ctx.closePath();
        }
      }
    }
    ctx.fill();
    if (strokes.length > 0) {
      ctx.strokeStyle = colour;
      ctx.lineWidth = weights.light;
      ctx.lineCap = "butt";
      ctx.beginPath();
      for (const [p, left, top] of strokes) trace(ctx, p, left, top);
      ctx.stroke();
    }
    drawShades(ctx, shades, colour, weights, origin, patterns);
  }
}
