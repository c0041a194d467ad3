import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useEffect, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { recordingContextOf } from "../test/dom-shims";
import { PreviewPanel, type CharacterEditorProps } from "./PreviewPanel";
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

/** An editor that reports its text whenever it changes, as the real one does after its delay. */
function FakeEditor({ initialArt, onArtChanged, onExitEdit }: CharacterEditorProps) {
  const [text, setText] = useState(initialArt);
  useEffect(() => onArtChanged(text), [text, onArtChanged]);
  return (
    <div role="application" aria-label="Character editor">
      <textarea aria-label="Cells" value={text} onChange={(e) => setText(e.target.value)} />
      <button onClick={onExitEdit}>Done</button>
    </div>
  );
}

describe("PreviewPanel's notices", () => {
  it("shows a save lost on every path as an alert, until the next save starts", () => {
    let tell: (message: string | null) => void = () => {};
    const stop = vi.fn();
    vi.spyOn(save, "onSaveFailure").mockImplementation((listener) => {
      tell = listener;
      return stop;
    });
    const { unmount } = render(<PreviewPanel art="AB" onClear={() => {}} />);
    expect(screen.queryByRole("alert")).toBeNull();
    const message =
      "Not saved: ascii-art.txt could not be written (EROFS), nor downloaded (EACCES).";
    act(() => tell(message));
    expect(screen.getByRole("alert").textContent).toBe(message);
    act(() => tell(null));
    expect(screen.queryByRole("alert")).toBeNull();
    unmount();
    expect(stop).toHaveBeenCalled();
  });

  it("says once that the display was restarted, and takes the mark off the address", () => {
    window.history.replaceState(null, "", "/index.html#display-restarted");
    render(<PreviewPanel art="AB" onClear={() => {}} />);
    expect(screen.getByRole("status").textContent).toContain("The display was restarted");
    expect(window.location.hash).toBe("");
    fireEvent.click(button("OK"));
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("says nothing of a restart on an ordinary start", () => {
    window.history.replaceState(null, "", "/index.html");
    render(<PreviewPanel art="AB" onClear={() => {}} />);
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("PreviewPanel with the character editor", () => {
  const editor = () => screen.queryByRole("application", { name: "Character editor" });
  const cells = () => screen.getByLabelText<HTMLTextAreaElement>("Cells");
  const edit = (text: string) => fireEvent.change(cells(), { target: { value: text } });
  const sizeText = () => document.querySelector(".preview-size")!.textContent;

  function renderWithEditor(art: string | null = "GEN") {
    const onClear = vi.fn();
    const view = render(<PreviewPanel art={art} onClear={onClear} characterEditor={FakeEditor} />);
    const rerender = (next: string | null) =>
      view.rerender(<PreviewPanel art={next} onClear={onClear} characterEditor={FakeEditor} />);
    return { onClear, rerender };
  }

  it("offers Edit only when an editor is wired in", () => {
    render(<PreviewPanel art="A" onClear={() => {}} />);
    expect(screen.queryByRole("button", { name: "Edit ASCII art" })).toBeNull();
  });

  it("shows and exports the edited art after the editor is left, until Clear", () => {
    const { onClear, rerender } = renderWithEditor();
    fireEvent.click(button("Edit ASCII art"));
    expect(screen.queryByRole("button", { name: "Copy ASCII art to clipboard" })).toBeNull();
    expect(cells().value).toBe("GEN");
    edit("EDITED\nART");
    fireEvent.click(screen.getByText("Done"));
    expect(editor()).toBeNull();
    expect(sizeText()).toBe("6 x 2 chars");
    rerender("NEW GENERATED ART");
    expect(sizeText()).toBe("6 x 2 chars");
    fireEvent.click(button("Export as text file"));
    expect(save.saveText).toHaveBeenCalledWith("ascii-art.txt", "EDITED\nART", "text/plain");
    fireEvent.click(button("Clear ASCII art"));
    expect(onClear).toHaveBeenCalledOnce();
    expect(sizeText()).toBe("17 x 1 chars");
  });

  it("starts every edit from the generated art, not from earlier edits", () => {
    renderWithEditor();
    fireEvent.click(button("Edit ASCII art"));
    edit("FIRST EDIT");
    fireEvent.click(screen.getByText("Done"));
    fireEvent.click(button("Edit ASCII art"));
    expect(cells().value).toBe("GEN");
  });

  it("keeps an edited art while the generated art is cleared from outside", () => {
    const { rerender } = renderWithEditor();
    fireEvent.click(button("Edit ASCII art"));
    edit("KEPT");
    rerender(null);
    expect(cells().value).toBe("KEPT");
    fireEvent.click(screen.getByText("Done"));
    expect(sizeText()).toBe("4 x 1 chars");
  });

  it("shows the toolbar for an emptied art, where Edit first switches editing off", () => {
    renderWithEditor();
    fireEvent.click(button("Edit ASCII art"));
    edit("");
    expect(editor()).toBeNull();
    expect(sizeText()).toBe("0 x 1 chars");
    expect(document.querySelector("canvas")).toBeNull();
    fireEvent.click(button("Edit ASCII art"));
    expect(editor()).toBeNull();
    fireEvent.click(button("Edit ASCII art"));
    expect(cells().value).toBe("GEN");
  });
});

describe("PreviewPanel with an art opened from a file", () => {
  const sizeText = () => document.querySelector(".preview-size")!.textContent;
  const file = (name: string, bytes: number[]) => ({ name, bytes: Uint8Array.from(bytes) });

  it("shows, edits and exports the opened art instead of the generated one, until Clear", async () => {
    const onClear = vi.fn();
    const view = render(<PreviewPanel art="GEN" onClear={onClear} characterEditor={FakeEditor} />);
    const dropped = file("logo.nfo", [0xc9, 0xcd, 0xbb, 0x0d, 0x0a, 0xc8, 0xcd, 0xbc]);
    view.rerender(
      <PreviewPanel
        art="GEN"
        onClear={onClear}
        characterEditor={FakeEditor}
        droppedArt={dropped}
      />,
    );
    await waitFor(() => expect(sizeText()).toBe("3 x 2 chars"));
    view.rerender(
      <PreviewPanel
        art="NEW"
        onClear={onClear}
        characterEditor={FakeEditor}
        droppedArt={dropped}
      />,
    );
    fireEvent.click(button("Export as text file"));
    expect(save.saveText).toHaveBeenCalledWith("ascii-art.txt", "╔═╗\n╚═╝", "text/plain");
    fireEvent.click(button("Edit ASCII art"));
    expect(screen.getByLabelText<HTMLTextAreaElement>("Cells").value).toBe("╔═╗\n╚═╝");
    fireEvent.click(screen.getByText("Done"));
    fireEvent.click(button("Clear ASCII art"));
    expect(onClear).toHaveBeenCalledOnce();
    expect(sizeText()).toBe("3 x 1 chars");
  });

  it("says why a file was not opened and keeps the art", async () => {
    const view = render(<PreviewPanel art="GEN" onClear={() => {}} />);
    view.rerender(
      <PreviewPanel
        art="GEN"
        onClear={() => {}}
        droppedArt={file("huge.txt", new Array(1024 * 1024 + 1).fill(0x41))}
      />,
    );
    expect((await screen.findByRole("alert")).textContent).toBe(
      '"huge.txt" was not opened: The file is larger than 1 MiB, more than an art file holds.',
    );
    expect(sizeText()).toBe("3 x 1 chars");
  });
});
