// What jsdom lacks and the views touch: a 2-D context that records what is drawn.
import type { ArtContext } from "../output/drawArt";

export interface DrawnText {
  text: string;
  x: number;
  y: number;
  color: string;
}

export interface RecordingOptions {
  /** Advances in em for particular characters. */
  advances?: Record<string, number>;
  /** The advance in em of every other character. */
  em?: number;
  /** False for a context without letter spacing, as in older engines. */
  letterSpacing?: boolean;
}

/**
 * A canvas context that keeps every character drawn, where it lands and its colour; "M" is
 * 8.4 px wide per 14 px. A text drawn in one call is laid out the way a browser does it: each
 * character after the one before, widened by the letter spacing. `calls` counts the calls.
 */
export class RecordingContext implements ArtContext {
  font = "10px sans-serif";
  fillStyle: string | CanvasGradient | CanvasPattern = "#000";
  textBaseline: CanvasTextBaseline = "alphabetic";
  letterSpacing?: string;
  fontKerning?: CanvasFontKerning = "auto";
  transform: number[] = [];
  rects: { color: string; w: number; h: number }[] = [];
  /** What the geometry of block and box characters filled and stroked, in device pixels. */
  shapes: { color: string; x: number; y: number; w: number; h: number }[] = [];
  strokes: { color: string; width: number; moves: number }[] = [];
  strokeStyle: string | CanvasGradient | CanvasPattern = "#000";
  lineWidth = 1;
  lineCap: CanvasLineCap = "butt";
  private pending: { x: number; y: number; w: number; h: number }[] = [];
  private moves = 0;
  texts: DrawnText[] = [];
  calls = 0;
  private readonly advances: Record<string, number>;
  private readonly em: number;

  constructor({ advances = {}, em = 0.6, letterSpacing = true }: RecordingOptions = {}) {
    this.advances = advances;
    this.em = em;
    if (letterSpacing) this.letterSpacing = "0px";
  }

  private advance(ch: string): number {
    const size = Number(/(\d+(?:\.\d+)?)px/.exec(this.font)?.[1] ?? 10);
    const spacing = Number.parseFloat(this.letterSpacing ?? "0");
    return size * (this.advances[ch] ?? this.em) + spacing;
  }

  setTransform(...args: unknown[]) {
    this.transform = args as number[];
  }
  beginPath() {
    this.pending = [];
    this.moves = 0;
  }
  rect(x: number, y: number, w: number, h: number) {
    this.pending.push({ x, y, w, h });
  }
  moveTo() {
    this.moves++;
  }
  lineTo() {}
  arc() {}
  closePath() {}
  fill() {
    const color = String(this.fillStyle);
    this.shapes.push(...this.pending.map((r) => ({ color, ...r })));
  }
  stroke() {
    this.strokes.push({
      color: String(this.strokeStyle),
      width: this.lineWidth,
      moves: this.moves,
    });
  }
  fillRect(_x: number, _y: number, w: number, h: number) {
    this.rects.push({ color: String(this.fillStyle), w, h });
  }
  fillText(text: string, x: number, y: number) {
    this.calls++;
    let at = x;
    for (const ch of text) {
      // Rounded to a thousandth of a pixel, as sums of fractional advances drift.
      if (ch !== " ")
        this.texts.push({
          text: ch,
          x: Math.round(at * 1000) / 1000,
          y,
          color: String(this.fillStyle),
        });
      at += this.advance(ch);
    }
  }
  measureText(text: string) {
    let width = 0;
    for (const ch of text) width += this.advance(ch);
    return { width } as TextMetrics;
  }
}

const contexts = new WeakMap<HTMLCanvasElement, RecordingContext>();

export function recordingContextOf(canvas: HTMLCanvasElement): RecordingContext | undefined {
  return contexts.get(canvas);
}

Object.defineProperty(HTMLCanvasElement.prototype, "getContext", {
  configurable: true,
  value(this: HTMLCanvasElement) {
    let ctx = contexts.get(this);
    if (!ctx) {
      ctx = new RecordingContext();
      contexts.set(this, ctx);
    }
    return ctx;
  },
});

Object.defineProperty(HTMLCanvasElement.prototype, "toDataURL", {
  configurable: true,
  value() {
    return "data:image/png;base64,iVBORw0KGgo=";
  },
});
