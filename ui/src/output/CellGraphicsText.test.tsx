import { render, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { recordingContextOf } from "../test/dom-shims";
import { CellGraphicsText } from "./CellGraphicsText";

describe("CellGraphicsText", () => {
  it("keeps the art as its text and paints only the block and box characters", async () => {
    const art = "╔═╗ A\n█▀█ B";
    const { container } = render(<CellGraphicsText className="ascii-output" art={art} />);
    const pre = container.querySelector("pre")!;
    expect(pre.textContent).toBe(art);
    expect(pre.className).toBe("ascii-output cell-graphics-text");
    // The geometry's characters are hidden in the text, the letters and spaces are not.
    const hidden = Array.from(pre.querySelectorAll(".cell-graphics-run")).map((s) => s.textContent);
    expect(hidden).toEqual(["╔═╗", "█▀█"]);
    const canvas = pre.querySelector("canvas")!;
    expect(canvas.getAttribute("aria-hidden")).toBe("true");
    // Six cells painted: the frame's three and the blocks' three, each at least one rectangle.
    await waitFor(() => expect(recordingContextOf(canvas)?.shapes.length).toBeGreaterThan(0));
    const ctx = recordingContextOf(canvas)!;
    expect(new Set(ctx.shapes.map((r) => Math.floor(r.y / 12))).size).toBe(2);
    expect(ctx.shapes.length).toBeGreaterThanOrEqual(6);
  });

  it("is plain text when there is nothing to paint", () => {
    const { container } = render(<CellGraphicsText art={"AB\nC"} />);
    const pre = container.querySelector("pre")!;
    expect(pre.textContent).toBe("AB\nC");
    expect(pre.querySelector("canvas")).toBeNull();
    expect(pre.querySelector(".cell-graphics-run")).toBeNull();
  });
});
