// What jsdom lacks and the views touch: a 2-D context that records what is drawn.
import type { ArtContext } from "../output/drawArt";

export interface DrawnText {
  text: string;
  x: number;
  y: number;
  color: string;
}

/** A canvas context that keeps every fillText with its colour; "M" is 8.4 px wide per 14 px. */
export class RecordingContext implements ArtContext {
  font = "10px sans-serif";
  fillStyle: string | CanvasGradient | CanvasPattern = "#000";
  textBaseline: CanvasTextBaseline = "alphabetic";
  transform: number[] = [];
  rects: { color: string; w: number; h: number }[] = [];
  texts: DrawnText[] = [];

  setTransform(...args: unknown[]) {
    this.transform = args as number[];
  }
  fillRect(_x: number, _y: number, w: number, h: number) {
    this.rects.push({ color: String(this.fillStyle), w, h });
  }
  fillText(text: string, x: number, y: number) {
    this.texts.push({ text, x, y, color: String(this.fillStyle) });
  }
  measureText(text: string) {
    const size = Number(/(\d+(?:\.\d+)?)px/.exec(this.font)?.[1] ?? 10);
    return { width: text.length * size * 0.6 } as TextMetrics;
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
