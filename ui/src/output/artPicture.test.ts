import { describe, expect, it } from "vitest";
import { RecordingContext } from "../test/dom-shims";
import { artPicture, type PictureCanvas } from "./artPicture";

/** A canvas that records the drawing and gives `dataUrl` (or throws it) for its picture. */
function pictureCanvas(dataUrl: string | Error = "data:image/png;base64,AAAA", withContext = true) {
  const ctx = new RecordingContext();
  const canvas: PictureCanvas & { ctx: RecordingContext } = {
    width: 300,
    height: 150,
    style: { width: "", height: "" },
    ctx,
    getContext: () => (withContext ? ctx : null),
    toDataURL: () => {
      if (dataUrl instanceof Error) throw dataUrl;
      return dataUrl;
    },
  };
  return canvas;
}

const lines = (count: number, line = "X") => Array.from({ length: count }, () => line).join("\n");
const Advice = "Zoom out, or export the art as text.";

describe("artPicture", () => {
  // "M" is 8.4 px wide at 14 px in the recorder: 9 x 18 px cells at zoom 1.
  it.each([
    ["two lines at 100 %", "A B\nCD", 1, 1, [27, 36]],
    ["on a display of ratio 2", "A B\nCD", 1, 2, [54, 72]],
    ["at 25 %", "A B\nCD", 0.25, 1, [9, 10]],
    ["at 400 %", "AB", 4, 1, [68, 70]],
    ["the tallest picture at 100 %", lines(1820), 1, 1, [9, 32760]],
  ])("makes the picture of %s", (_, art, zoom, ratio, [width, height]) => {
    const canvas = pictureCanvas();
    const picture = artPicture(art, zoom, undefined, ratio, () => canvas);
    expect(picture).toEqual({ ok: true, dataUrl: "data:image/png;base64,AAAA" });
    expect([canvas.width, canvas.height]).toEqual([width, height]);
    expect(canvas.ctx.texts.length).toBeGreaterThan(0);
  });

  it("draws the rainbow's colours, not the plain ink", () => {
    const canvas = pictureCanvas();
    artPicture("ABCD", 1, "horizontal", 1, () => canvas);
    const colours = canvas.ctx.texts.map((text) => text.color);
    expect(colours[0]).toBe("#ff0000");
    expect(new Set(colours).size).toBe(4);
  });

  it.each([
    [
      "a side over 32,767 px",
      lines(1821),
      1,
      1,
      "The picture would be 9 x 32,778 px, but a picture's side can be at most 32,767 px and its area 268,435,456 pixels. " +
        Advice,
    ],
    [
      "a side over the limit on a display of ratio 2",
      lines(911),
      1,
      2,
      "The picture would be 18 x 32,796 px, but a picture's side can be at most 32,767 px and its area 268,435,456 pixels. " +
        Advice,
    ],
    [
      "an area over 268,435,456 pixels",
      lines(1000, "X".repeat(3640)),
      1,
      1,
      "The picture would be 32,760 x 18,000 px, but a picture's side can be at most 32,767 px and its area 268,435,456 pixels. " +
        Advice,
    ],
    ["an empty art", "", 1, 1, "There is no art to make a picture of."],
  ])("refuses %s with the sizes, drawing nothing", (_, art, zoom, ratio, message) => {
    const canvas = pictureCanvas();
    expect(artPicture(art, zoom, undefined, ratio, () => canvas)).toEqual({ ok: false, message });
    expect([canvas.width, canvas.height]).toEqual([300, 150]);
    expect(canvas.ctx.texts).toEqual([]);
  });

  it.each([
    ["gives no PNG data", pictureCanvas("data:,")],
    ["throws when asked for its data", pictureCanvas(new Error("out of memory"))],
  ])("says so when the canvas %s", (_, canvas) => {
    expect(artPicture("A B\nCD", 1, undefined, 1, () => canvas)).toEqual({
      ok: false,
      message: `The picture of 27 x 36 px could not be made here. ${Advice}`,
    });
  });

  it("says so when the window cannot draw", () => {
    const canvas = pictureCanvas(undefined, false);
    expect(artPicture("AB", 1, undefined, 1, () => canvas)).toEqual({
      ok: false,
      message: "This window cannot draw pictures.",
    });
  });
});
