// The ".png" picture: the whole art drawn on a canvas of its own, exactly as the preview draws
// it. Browsers make canvases only up to a size; beyond it a canvas stays blank or gives no data,
// so a picture that large is refused with the reason rather than saved broken or not at all.
import type { RainbowStyle } from "../core";
import { artGrid, drawCells, measureCells, wholeGrid, type CanvasSurface } from "./drawArt";

/** The longest side, in pixels, of a canvas every engine the program runs in can make. */
export const MaxPictureSide = 32767;
/** The most pixels such a canvas may hold. */
export const MaxPictureArea = 16384 * 16384;

export type Picture = { ok: true; dataUrl: string } | { ok: false; message: string };

export interface PictureCanvas extends CanvasSurface {
  toDataURL(type: string): string;
}

const count = (n: number) => n.toLocaleString("en-US");
const Advice = "Zoom out, or export the art as text.";

export function artPicture(
  art: string,
  zoom: number,
  rainbow: RainbowStyle | undefined,
  pixelRatio: number,
  makeCanvas: () => PictureCanvas = () => document.createElement("canvas"),
): Picture {
  const grid = artGrid(art);
  if (grid.columns === 0 || grid.rows === 0) {
    return { ok: false, message: "There is no art to make a picture of." };
  }
  const canvas = makeCanvas();
  const ctx = canvas.getContext("2d");
  if (!ctx) return { ok: false, message: "This window cannot draw pictures." };
  const metrics = measureCells(ctx, zoom);
  const width = Math.round(grid.columns * metrics.cellWidth * pixelRatio);
  const height = Math.round(grid.rows * metrics.cellHeight * pixelRatio);
  const size = `${count(width)} x ${count(height)} px`;
  if (Math.max(width, height) > MaxPictureSide || width * height > MaxPictureArea) {
    return {
      ok: false,
      message:
        `The picture would be ${size}, but a picture's side can be at most ` +
        `${count(MaxPictureSide)} px and its area ${count(MaxPictureArea)} pixels. ${Advice}`,
    };
  }
  drawCells(canvas, grid, wholeGrid(grid), metrics, rainbow, pixelRatio);
  let dataUrl = "";
  try {
    dataUrl = canvas.toDataURL("image/png");
  } catch {
    // A canvas the engine could not make, or no memory for its data: said below.
  }
  if (!dataUrl.startsWith("data:image/png")) {
    return { ok: false, message: `The picture of ${size} could not be made here. ${Advice}` };
  }
  return { ok: true, dataUrl };
}
