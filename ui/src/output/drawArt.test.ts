import { describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { RecordingContext, type RecordingOptions } from "../test/dom-shims";
import { artGrid, drawArt, drawCells, type CanvasSurface } from "./drawArt";

function surface(options?: RecordingOptions) {
  const ctx = new RecordingContext(options);
  const canvas: CanvasSurface & { ctx: RecordingContext } = {
    width: 300,
    height: 150,
    style: { width: "", height: "" },
    ctx,
    getContext: () => ctx,
  };
  return canvas;
}

describe("drawArt", () => {
  it("draws 14 px characters in 18 px rows at zoom 1, skipping spaces", () => {
    const canvas = surface();
    drawArt(canvas, "A B\nCD", 1, undefined);
    // "M" measures 8.4 px at 14 px in the recorder, so cells are 9 px wide.
    expect([canvas.width, canvas.height]).toEqual([27, 36]);
    expect(canvas.style).toEqual({ width: "27px", height: "36px" });
    expect(canvas.ctx.rects).toEqual([{ color: "#000033", w: 27, h: 36 }]);
    expect(canvas.ctx.font).toBe("14px monospace");
    expect(canvas.ctx.textBaseline).toBe("top");
    expect(canvas.ctx.texts).toEqual([
      { text: "A", x: 0, y: 0, color: "#AAAAAA" },
      { text: "B", x: 18, y: 0, color: "#AAAAAA" },
      { text: "C", x: 0, y: 18, color: "#AAAAAA" },
      { text: "D", x: 9, y: 18, color: "#AAAAAA" },
    ]);
  });

  it.each([
    [0.25, "4px monospace", 5],
    [1.25, "18px monospace", 23],
    [4, "56px monospace", 70],
  ])("rounds the font size at zoom %s halves up", (zoom, font, rowHeight) => {
    const canvas = surface();
    drawArt(canvas, "X\nX", zoom, undefined);
    expect(canvas.ctx.font).toBe(font);
    expect(canvas.height).toBe(2 * rowHeight);
  });

  it("scales the backing store by the device pixel ratio", () => {
    const canvas = surface();
    drawArt(canvas, "AB", 1, undefined, 2);
    expect([canvas.width, canvas.height]).toEqual([36, 36]);
    expect(canvas.style).toEqual({ width: "18px", height: "18px" });
    expect(canvas.ctx.transform).toEqual([2, 0, 0, 2, 0, 0]);
  });

  it("colours a 16-column art from red to pink with the horizontal rainbow", () => {
    const canvas = surface();
    drawArt(canvas, "ABCDEFGHIJKLMNOP\nA              P", 1, "horizontal");
    const colours = canvas.ctx.texts.map((t) => t.color);
    expect(colours.slice(0, 2)).toEqual(["#ff0000", "#ff4400"]);
    expect(colours[15]).toBe("#ff0088");
    expect(canvas.ctx.texts.slice(16)).toEqual([
      { text: "A", x: 0, y: 18, color: "#ff0000" },
      { text: "P", x: 135, y: 18, color: "#ff0088" },
    ]);
  });

  it.each(["horizontal", "vertical", "diagonal"] as const)(
    "asks the core for the %s rainbow once per art, however often its cells are drawn",
    (style) => {
      const palette = vi.spyOn(core(), "rainbowPalette");
      const perCell = vi.spyOn(core(), "rainbowColor");
      try {
        const grid = artGrid("ABCD\nEF GH\nIJKLMN");
        const metrics = { fontSize: 14, cellWidth: 9, cellHeight: 18 };
        const top = surface();
        const bottom = surface();
        drawCells(top, grid, { top: 0, bottom: 2, left: 0, right: 6 }, metrics, style);
        drawCells(bottom, grid, { top: 2, bottom: 3, left: 0, right: 6 }, metrics, style);
        expect(palette).toHaveBeenCalledTimes(1);
        expect(perCell).not.toHaveBeenCalled();
        // The colours are still the cells' own.
        const drawn = [...top.ctx.texts, ...bottom.ctx.texts];
        for (const { x, y, color } of drawn) {
          expect(color).toBe(core().rainbowColor(y / 18, x / 9, 3, 6, style));
        }
      } finally {
        palette.mockRestore();
        perCell.mockRestore();
      }
    },
  );

  it("counts code points, so box-drawing characters take one cell each", () => {
    const canvas = surface();
    drawArt(canvas, "┌─┐", 1, undefined);
    expect(canvas.width).toBe(27);
    expect(canvas.ctx.texts).toEqual([]);
    // Each drawn in its own cell, and together one line across all three.
    expect(canvas.ctx.shapes).toEqual([
      { color: "#AAAAAA", x: 4, y: 8, w: 5, h: 1 },
      { color: "#AAAAAA", x: 4, y: 9, w: 1, h: 9 },
      { color: "#AAAAAA", x: 9, y: 8, w: 9, h: 1 },
      { color: "#AAAAAA", x: 18, y: 8, w: 5, h: 1 },
      { color: "#AAAAAA", x: 22, y: 9, w: 1, h: 9 },
    ]);
  });

  describe("block and box characters", () => {
    const shapes = (canvas: ReturnType<typeof surface>) =>
      canvas.ctx.shapes.map(({ color, x, y, w, h }) => `${color} ${x},${y} ${w}x${h}`);

    it.each<[string, number, string[]]>([
      // Letters from the font, blocks and lines as the core's rectangles in device pixels.
      ["A█─", 1, ["#AAAAAA 9,0 9x18", "#AAAAAA 18,8 9x1"]],
      // At ratio 1.5 the cells are 13.5 pixels: snapped edges, neither gap nor overlap.
      ["A██", 1.5, ["#AAAAAA 14,0 13x27", "#AAAAAA 27,0 14x27"]],
      ["A▀▄", 2, ["#AAAAAA 18,0 18x18", "#AAAAAA 36,18 18x18"]],
    ])("draws %j at ratio %s", (art, ratio, expected) => {
      const canvas = surface();
      drawArt(canvas, art, 1, undefined, ratio);
      expect(canvas.ctx.texts.map((t) => t.text)).toEqual(["A"]);
      expect(shapes(canvas)).toEqual(expected);
      // The geometry is drawn untransformed, on the backing store's own pixels.
      expect(canvas.ctx.transform).toEqual([1, 0, 0, 1, 0, 0]);
    });

    it("colours each shape with its cell's rainbow colour", () => {
      const canvas = surface();
      drawArt(canvas, "█A█", 1, "horizontal");
      expect(shapes(canvas)).toEqual([
        `${core().rainbowColor(0, 0, 1, 3, "horizontal")} 0,0 9x18`,
        `${core().rainbowColor(0, 2, 1, 3, "horizontal")} 18,0 9x18`,
      ]);
      expect(canvas.ctx.texts).toEqual([
        { text: "A", x: 9, y: 0, color: core().rainbowColor(0, 1, 1, 3, "horizontal") },
      ]);
    });

    it("continues a shade's pattern from one cell into the next", () => {
      const canvas = surface();
      drawArt(canvas, "░░", 1, undefined);
      // The light shade inks every fourth pixel, on alternate rows shifted by two: across the
      // edge at x 9 the rhythm holds (8, then 12).
      const firstRow = canvas.ctx.shapes.filter((r) => r.y === 0).map((r) => r.x);
      const secondRow = canvas.ctx.shapes.filter((r) => r.y === 1).map((r) => r.x);
      expect(firstRow).toEqual([0, 4, 8, 12, 16]);
      expect(secondRow).toEqual([2, 6, 10, 14]);
      // The same pixels in the rainbow's colours, cell by cell.
      const rainbow = surface();
      drawArt(rainbow, "░░", 1, "horizontal");
      const where = ({ x, y, w, h }: { x: number; y: number; w: number; h: number }) =>
        `${x},${y} ${w}x${h}`;
      expect(rainbow.ctx.shapes.map(where).sort()).toEqual(canvas.ctx.shapes.map(where).sort());
      expect(new Set(rainbow.ctx.shapes.map((r) => r.color)).size).toBe(2);
    });

    it("strokes arcs and diagonals with the light line's width", () => {
      const canvas = surface();
      drawArt(canvas, "╭╱", 1, undefined, 2);
      expect(canvas.ctx.strokes).toEqual([{ color: "#AAAAAA", width: 2, moves: 2 }]);
    });

    it("draws a drawn range's cells where the range puts them", () => {
      const canvas = surface();
      const grid = artGrid("██\n██");
      const metrics = { fontSize: 14, cellWidth: 9, cellHeight: 18 };
      drawCells(canvas, grid, { top: 1, bottom: 2, left: 1, right: 2 }, metrics, undefined, 1.5);
      expect(shapes(canvas)).toEqual(["#AAAAAA 0,0 13x27"]);
    });
  });

  it.each(["", "\n\n"])("empties the canvas for an art without cells (%j)", (art) => {
    const canvas = surface();
    drawArt(canvas, art, 1, undefined);
    expect([canvas.width, canvas.height]).toEqual([0, 0]);
    expect(canvas.ctx.texts).toEqual([]);
  });

  // Whatever the number of calls, every character lands at the top-left of its own cell.
  it.each<[string, RecordingOptions, number, number]>([
    ["one call per line of characters as wide as M", {}, 1, 3],
    ["one call per character on a scaled canvas", {}, 2, 6],
    ["one call per character where letters cannot be spaced", { letterSpacing: false }, 1, 6],
    ["a line holding a wider character one character at a time", { advances: { "#": 1.2 } }, 1, 5],
    ["a line holding a combining mark one character at a time", { advances: { "#": 0 } }, 1, 5],
    [
      "one call per line where the advance is the cell's",
      { em: 9 / 14, letterSpacing: false },
      1,
      3,
    ],
  ])("draws %s", (_, options, ratio, calls) => {
    const canvas = surface(options);
    drawArt(canvas, "AB  \n  \nC#D\n E", 1, undefined, ratio);
    expect(canvas.ctx.calls).toBe(calls);
    expect(canvas.ctx.texts.map(({ text, x, y }) => `${text}@${x},${y}`)).toEqual([
      "A@0,0",
      "B@9,0",
      "C@0,36",
      "#@9,36",
      "D@18,36",
      "E@9,54",
    ]);
    expect(canvas.ctx.texts.every((t) => t.color === "#AAAAAA")).toBe(true);
  });

  it("measures each drawing's cells afresh, whatever spacing the last drawing left set", () => {
    const canvas = surface({ em: 0.5 });
    drawArt(canvas, "AB", 0.75, undefined);
    expect([canvas.width, canvas.ctx.letterSpacing]).toEqual([12, "0.5px"]);
    drawArt(canvas, "AB", 1, undefined);
    expect(canvas.width).toBe(14);
    expect(canvas.ctx.texts.slice(-2).map((t) => t.x)).toEqual([0, 7]);
  });

  it("assigns the canvas only the sizes that changed", () => {
    const assigned: string[] = [];
    const canvas = surface();
    const sizes = { width: 0, height: 0 };
    for (const key of ["width", "height"] as const) {
      Object.defineProperty(canvas, key, {
        get: () => sizes[key],
        set: (value: number) => {
          assigned.push(`${key}=${value}`);
          sizes[key] = value;
        },
      });
    }
    drawArt(canvas, "AB\nCD", 1, undefined);
    drawArt(canvas, "EF\nGH", 1, undefined);
    drawArt(canvas, "EFG\nHIJ", 1, undefined);
    expect(assigned).toEqual(["width=18", "height=36", "width=27"]);
    expect(canvas.ctx.rects).toHaveLength(3);
  });
});
