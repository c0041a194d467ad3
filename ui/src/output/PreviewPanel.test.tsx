import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { recordingContextOf } from "../test/dom-shims";
import { PreviewPanel } from "./PreviewPanel";
import * as save from "./save";

beforeEach(() => {
  vi.spyOn(save, "saveText").mockResolvedValue();
  vi.spyOn(save, "saveImage").mockResolvedValue();
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

const button = (name: string) => screen.getByRole("button", { name });

describe("PreviewPanel", () => {
  it.each([null, ""])("shows the placeholder without a toolbar for art %j", (art) => {
    render(<PreviewPanel art={art} onClear={() => {}} />);
    expect(screen.getByText(">_")).toBeTruthy();
    expect(screen.getByText("Type something to generate ASCII art")).toBeTruthy();
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("reports the size of the longest line and the number of lines", () => {
    const art = ["x".repeat(12), "y".repeat(40), "z"].join("\n");
    render(<PreviewPanel art={art} onClear={() => {}} />);
    expect(screen.getByText("40 x 3 chars")).toBeTruthy();
  });

  it("zooms in quarter steps between 25 % and 400 %", () => {
    render(<PreviewPanel art="A" onClear={() => {}} />);
    const zoom = () => document.querySelector(".preview-zoom")!.textContent;
    const seen = [zoom()];
    for (let i = 0; i < 4; i++) {
      fireEvent.click(button("Zoom out"));
      seen.push(zoom());
    }
    expect(seen).toEqual(["100%", "75%", "50%", "25%", "25%"]);
    for (let i = 0; i < 15; i++) fireEvent.click(button("Zoom in"));
    expect(zoom()).toBe("400%");
    fireEvent.click(button("Zoom in"));
    expect(zoom()).toBe("400%");
  });

  it("draws the art with the rainbow style it is given", () => {
    const { rerender } = render(<PreviewPanel art="AB" onClear={() => {}} />);
    const canvas = document.querySelector("canvas")!;
    expect(recordingContextOf(canvas)!.texts.map((t) => t.color)).toEqual(["#AAAAAA", "#AAAAAA"]);
    rerender(<PreviewPanel art="AB" onClear={() => {}} rainbowEffect="horizontal" />);
    expect(
      recordingContextOf(canvas)!
        .texts.slice(-2)
        .map((t) => t.color),
    ).toEqual(["#ff0000", "#ff0088"]);
  });

  it("shows Copied! for two seconds after a successful copy", async () => {
    vi.useFakeTimers();
    const copy = vi.spyOn(save, "copyToClipboard").mockResolvedValue(true);
    render(<PreviewPanel art="ART" onClear={() => {}} />);
    await act(async () => fireEvent.click(button("Copy ASCII art to clipboard")));
    expect(copy).toHaveBeenCalledWith("ART");
    expect(button("Copy ASCII art to clipboard").textContent).toBe("Copied!");
    expect(button("Copy ASCII art to clipboard").className).toContain("wb-gadget-selected");
    act(() => vi.advanceTimersByTime(1999));
    expect(button("Copy ASCII art to clipboard").textContent).toBe("Copied!");
    act(() => vi.advanceTimersByTime(1));
    expect(button("Copy ASCII art to clipboard").textContent).toBe("Copy");
  });

  it("shows nothing when the copy fails", async () => {
    vi.spyOn(save, "copyToClipboard").mockResolvedValue(false);
    render(<PreviewPanel art="ART" onClear={() => {}} />);
    await act(async () => fireEvent.click(button("Copy ASCII art to clipboard")));
    expect(button("Copy ASCII art to clipboard").textContent).toBe("Copy");
  });

  it("exports text and HTML under their default names", () => {
    render(<PreviewPanel art={"a<b\n&c"} onClear={() => {}} />);
    fireEvent.click(button("Export as text file"));
    fireEvent.click(button("Export as HTML file"));
    expect(save.saveText).toHaveBeenNthCalledWith(1, "ascii-art.txt", "a<b\n&c", "text/plain");
    expect(save.saveText).toHaveBeenNthCalledWith(
      2,
      "ascii-art.html",
      core().buildHtml("a<b\n&c"),
      "text/html",
    );
    expect(vi.mocked(save.saveText).mock.calls[1][1]).toContain("<pre>a&lt;b\n&amp;c</pre>");
  });

  it("offers the five ANSI themes and closes the menu once the file is saved", async () => {
    render(<PreviewPanel art="abc" onClear={() => {}} />);
    const ans = button("Export as ANSI file");
    expect(ans.getAttribute("aria-expanded")).toBe("false");
    fireEvent.click(ans);
    expect(ans.getAttribute("aria-expanded")).toBe("true");
    const themes = screen.getAllByRole("menuitem");
    expect(themes.map((t) => [t.textContent, t.getAttribute("aria-label")])).toEqual([
      ["C64 Blue", "Export ANSI with C64 Blue theme"],
      ["Amiga Copper", "Export ANSI with Amiga Copper theme"],
      ["Matrix Green", "Export ANSI with Matrix Green theme"],
      ["Neon Pink", "Export ANSI with Neon Pink theme"],
      ["Ice Blue", "Export ANSI with Ice Blue theme"],
    ]);
    await act(async () => fireEvent.click(themes[0]));
    const e = "\u001b";
    expect(save.saveText).toHaveBeenCalledWith(
      "ascii-art.ans",
      `${e}[48;5;17m${e}[38;5;69ma${e}[48;5;17m${e}[38;5;69mb${e}[48;5;17m${e}[38;5;69mc${e}[0m`,
      "text/plain",
    );
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("saves the canvas as a PNG", () => {
    render(<PreviewPanel art="A" onClear={() => {}} />);
    fireEvent.click(button("Export as PNG image"));
    expect(save.saveImage).toHaveBeenCalledWith(
      "ascii-art.png",
      "data:image/png;base64,iVBORw0KGgo=",
    );
  });

  it("clears through onClear, and has no Clear button without it", () => {
    const onClear = vi.fn();
    const { rerender } = render(<PreviewPanel art="A" onClear={onClear} />);
    const clear = button("Clear ASCII art");
    expect(clear.textContent).toBe("Clear");
    fireEvent.click(clear);
    expect(onClear).toHaveBeenCalledOnce();
    rerender(<PreviewPanel art="A" />);
    expect(screen.queryByRole("button", { name: "Clear ASCII art" })).toBeNull();
  });
});
