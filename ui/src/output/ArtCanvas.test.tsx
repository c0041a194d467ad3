import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { RainbowStyle } from "../core";
import { recordingContextOf } from "../test/dom-shims";
import { ArtCanvas } from "./ArtCanvas";

/** The drawn characters with their colours, one text per row of the art. */
function drawn(art: string, rainbow?: RainbowStyle): string[] {
  render(<ArtCanvas art={art} zoom={1} rainbow={rainbow} />);
  const rows = new Map<number, string[]>();
  for (const { text, y, color } of recordingContextOf(document.querySelector("canvas")!)!.texts) {
    rows.set(y, [...(rows.get(y) ?? []), text + color]);
  }
  return [...rows.values()].map((cells) => cells.join(" "));
}

// Three rows of four columns with two spaces, which stay ground colour.
const Art = "ABCD\nE  H\nIJKL";

describe("ArtCanvas colours", () => {
  it.each<[string, RainbowStyle | undefined, string[]]>([
    [
      "grey without a rainbow",
      undefined,
      [
        "A#AAAAAA B#AAAAAA C#AAAAAA D#AAAAAA",
        "E#AAAAAA H#AAAAAA",
        "I#AAAAAA J#AAAAAA K#AAAAAA L#AAAAAA",
      ],
    ],
    [
      "across the columns (horizontal)",
      "horizontal",
      [
        "A#ff0000 B#88ff00 C#0000ff D#ff0088",
        "E#ff0000 H#ff0088",
        "I#ff0000 J#88ff00 K#0000ff L#ff0088",
      ],
    ],
    [
      "down the rows (vertical)",
      "vertical",
      [
        "A#ff0000 B#ff0000 C#ff0000 D#ff0000",
        "E#00ffff H#00ffff",
        "I#ff0088 J#ff0088 K#ff0088 L#ff0088",
      ],
    ],
    [
      "along both (diagonal), halves rounding up",
      "diagonal",
      [
        "A#ff0000 B#ffcc00 C#88ff00 D#00ffff",
        "E#ffcc00 H#0000ff",
        "I#88ff00 J#00ffff K#0000ff L#cc00ff",
      ],
    ],
  ])("colours every character but the spaces %s", (_, rainbow, rows) => {
    expect(drawn(Art, rainbow)).toEqual(rows);
  });

  it("runs a 16-column art from red in the first column to pink in the last", () => {
    const [row] = drawn("ABCDEFGHIJKLMNOP", "horizontal");
    expect(row.split(" ")).toEqual([
      "A#ff0000",
      "B#ff4400",
      "C#ff8800",
      "D#ffcc00",
      "E#ffff00",
      "F#88ff00",
      "G#00ff00",
      "H#00ff88",
      "I#00ffff",
      "J#0088ff",
      "K#0000ff",
      "L#4400ff",
      "M#8800ff",
      "N#cc00ff",
      "O#ff00ff",
      "P#ff0088",
    ]);
  });

  it("colours an art one column wide red throughout", () => {
    expect(drawn("X\nY\nZ", "horizontal")).toEqual(["X#ff0000", "Y#ff0000", "Z#ff0000"]);
  });
});

describe("ArtCanvas redrawing", () => {
  it("redraws only when the art, the zoom or the rainbow style change", () => {
    const { rerender } = render(<ArtCanvas art="AB" zoom={1} />);
    const ctx = recordingContextOf(document.querySelector("canvas")!)!;
    const draws = () => ctx.rects.length;
    expect(draws()).toBe(1);
    rerender(<ArtCanvas art="AB" zoom={1} />);
    expect(draws()).toBe(1);
    const steps: [string, number, RainbowStyle | undefined][] = [
      ["AB", 1.25, undefined],
      ["AB", 1.25, "vertical"],
      ["AC", 1.25, "vertical"],
    ];
    steps.forEach(([art, zoom, rainbow], i) => {
      rerender(<ArtCanvas art={art} zoom={zoom} rainbow={rainbow} />);
      expect(draws()).toBe(i + 2);
    });
    expect(ctx.font).toBe("18px monospace");
  });
});
