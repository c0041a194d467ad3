// A small art shown as text (the font wall's tiles, the Auto Logo previews) whose block and box
// characters are the core's geometry, as in the preview: the text keeps its font, size and colour
// and stays the element's text, the cell graphics in it are transparent, and a canvas inside
// the same element paints them on the text's own cells, so that they join across cells and lines.
import { useLayoutEffect, useMemo, useRef, type ReactNode } from "react";
import { drawCellGraphics, isCellGraphic, type GraphicCell } from "./cellGraphics";

export interface CellGraphicsTextProps {
  art: string;
  className?: string;
}

/** The art as text runs, cell graphics in runs of their own. */
function runsOf(art: string): { text: string; graphic: boolean }[] {
  const runs: { text: string; graphic: boolean }[] = [];
  for (const ch of art) {
    const graphic = ch !== "\n" && isCellGraphic(ch);
    const last = runs.at(-1);
    if (last && last.graphic === graphic) last.text += ch;
    else runs.push({ text: ch, graphic });
  }
  return runs;
}

interface TextLook {
  font: string;
  colour: string;
  lineHeight: number;
  paddingLeft: string;
  paddingTop: string;
}

// Every tile of the wall (and every Auto Logo preview) is styled alike, so the look is read once
// per kind of element rather than once per element: reading a style is the dear part.
const looks = new Map<string, TextLook>();

function lookOf(pre: HTMLPreElement): TextLook {
  const key = `${pre.className}|${pre.parentElement?.className ?? ""}`;
  let look = looks.get(key);
  if (!look) {
    const style = getComputedStyle(pre);
    const fontSize = parseFloat(style.fontSize) || 10;
    look = {
      font: style.font || `${fontSize}px ${style.fontFamily}`,
      colour: style.color,
      lineHeight: parseFloat(style.lineHeight) || 1.2 * fontSize,
      paddingLeft: style.paddingLeft,
      paddingTop: style.paddingTop,
    };
    looks.set(key, look);
  }
  return look;
}

function paint(pre: HTMLPreElement, canvas: HTMLCanvasElement, art: string): void {
  const ctx = canvas.getContext("2d");
  if (!ctx) return;
  const style = lookOf(pre);
  const { lineHeight } = style;
  ctx.font = style.font;
  const advance = ctx.measureText("M").width || 0.6 * lineHeight;
  const lines = art.split("\n").map((line) => Array.from(line));
  const columns = Math.max(...lines.map((line) => line.length));
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.ceil(columns * advance * ratio);
  canvas.height = Math.ceil(lines.length * lineHeight * ratio);
  canvas.style.width = `${canvas.width / ratio}px`;
  canvas.style.height = `${canvas.height / ratio}px`;
  canvas.style.left = style.paddingLeft;
  canvas.style.top = style.paddingTop;
  const cells: GraphicCell[] = [];
  lines.forEach((line, row) =>
    line.forEach((ch, column) => {
      if (isCellGraphic(ch)) cells.push({ ch, column, row, colour: style.colour });
    }),
  );
  const range = { top: 0, bottom: lines.length, left: 0, right: columns };
  drawCellGraphics(ctx, cells, range, advance, lineHeight, ratio);
}

export function CellGraphicsText({ art, className }: CellGraphicsTextProps) {
  const pre = useRef<HTMLPreElement | null>(null);
  const canvas = useRef<HTMLCanvasElement | null>(null);
  const runs = useMemo(() => runsOf(art), [art]);
  const hasGraphics = runs.some((run) => run.graphic);
  // Painted in the next frame's animation callbacks, which run before that frame is painted, so
  // that mounting many tiles at once is not held up by reading each one's style in turn.
  useLayoutEffect(() => {
    if (!hasGraphics) return;
    const frame = requestAnimationFrame(() => {
      if (pre.current && canvas.current) paint(pre.current, canvas.current, art);
    });
    return () => cancelAnimationFrame(frame);
  }, [art, hasGraphics]);
  const text: ReactNode[] = runs.map((run, i) =>
    run.graphic ? (
      <span key={i} className="cell-graphics-run">
        {run.text}
      </span>
    ) : (
      run.text
    ),
  );
  return (
    <pre ref={pre} className={`${className ?? ""} cell-graphics-text`.trim()}>
      {hasGraphics && <canvas ref={canvas} className="cell-graphics-layer" aria-hidden="true" />}
      {text}
    </pre>
  );
}
