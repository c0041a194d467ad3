import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { CharacterEditor } from "./CharacterEditor";

// The preview's cells at 100 %: "M" is 8.4 pixels wide at 14 px in the test canvas, so cells are
// 9 by 18 pixels, from the page's corner (there is no layout).
const at = (row: number, col: number) => ({ clientX: col * 9 + 2, clientY: row * 18 + 2 });

function open(initialArt = "ABC\nDEF") {
  const onArtChanged = vi.fn();
  const onExitEdit = vi.fn();
  render(
    <CharacterEditor initialArt={initialArt} onArtChanged={onArtChanged} onExitEdit={onExitEdit} />,
  );
  return { onArtChanged, onExitEdit };
}

const grid = () => byLabel("ASCII art editor canvas");
// By accessible name through its aria-label: role queries are slow over the palette's buttons.
function byLabel(name: string): HTMLElement {
  const found = document.querySelector<HTMLElement>(`[aria-label=${JSON.stringify(name)}]`);
  if (!found) throw new Error(`no control labelled ${name}`);
  return found;
}
const status = () => document.querySelector(".editor-status")!.textContent;
const position = () => document.querySelector(".editor-position")!.textContent;
const rows = () => [...document.querySelectorAll(".editor-row")].map((row) => row.textContent);
const type = (text: string) => [...text].forEach((key) => fireEvent.keyDown(grid(), { key }));

describe("CharacterEditor", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("reports once on opening and once per burst of changes, 50 ms after the last", () => {
    const { onArtChanged } = open();
    act(() => vi.advanceTimersByTime(49));
    expect(onArtChanged).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onArtChanged.mock.calls).toEqual([["ABC\nDEF"]]);
    type("xy");
    act(() => vi.advanceTimersByTime(40));
    type("z");
    fireEvent.keyDown(grid(), { key: "ArrowDown" });
    act(() => vi.advanceTimersByTime(49));
    expect(onArtChanged).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(1));
    expect(onArtChanged.mock.calls).toEqual([["ABC\nDEF"], ["xyz\nDEF"]]);
    // Cursor moves, selections and tools are no changes of the art.
    fireEvent.click(byLabel("Select (rectangle selection)"));
    fireEvent.keyDown(grid(), { key: "ArrowLeft" });
    act(() => vi.advanceTimersByTime(200));
    expect(onArtChanged).toHaveBeenCalledTimes(2);
  });

  it.each([
    ["Done", () => fireEvent.click(byLabel("Done editing"))],
    ["Escape", () => fireEvent.keyDown(grid(), { key: "Escape" })],
  ])("delivers the waiting report before leaving with %s", (_, leave) => {
    const { onArtChanged, onExitEdit } = open("");
    const order: string[] = [];
    onArtChanged.mockImplementation((art: string) => order.push(`art ${art}`));
    onExitEdit.mockImplementation(() => order.push("exit"));
    type("Q");
    leave();
    expect(order).toEqual(["art Q", "exit"]);
    act(() => vi.advanceTimersByTime(100));
    expect(order).toEqual(["art Q", "exit"]);
  });

  it("shows an empty buffer as 1 x 1 at Ln 1 Col 1", () => {
    open("");
    expect(status()).toMatch(/1 x 1$/);
    expect(position()).toBe("Ln 1 Col 1");
    expect(rows()).toEqual([" "]);
  });

  it.each([
    ["Select (rectangle selection)", "Tool: SELECT"],
    ["Draw (type characters)", "Tool: DRAW"],
    ["Fill (flood fill region)", "Tool: FILL (Click to flood fill with '*')"],
    ["Erase (replace with space)", "Tool: ERASE"],
    ["Text (stamp text block)", "Tool: TEXT (Type text in toolbar, click to place)"],
    ["Line (box-drawing lines)", "Tool: LINE (Shift+Click to set points)"],
  ])("shows the hint of %s", (tool, hint) => {
    open();
    fireEvent.click(byLabel(tool));
    expect(status()).toBe(`${hint}3 x 2`);
    expect(byLabel(tool).getAttribute("aria-pressed")).toBe("true");
    expect(document.activeElement).toBe(grid());
  });

  it("hints at filling and clearing while the select tool has a selection", () => {
    open();
    fireEvent.click(byLabel("Select (rectangle selection)"));
    fireEvent.mouseDown(grid(), at(0, 0));
    fireEvent.mouseMove(grid(), at(1, 1));
    fireEvent.mouseUp(window);
    expect(status()).toBe("Tool: SELECT (Type to fill, Del to clear)3 x 2");
    fireEvent.keyDown(grid(), { key: "#" });
    expect(rows()).toEqual(["##C", "##F"]);
    expect(status()).toBe("Tool: SELECT3 x 2");
  });

  it("answers the page's copy command with the selection's text, and leaves it alone without one", () => {
    open();
    const copy = () => {
      const clipboardData = { setData: vi.fn() };
      const notCancelled = fireEvent.copy(grid(), { clipboardData });
      return { notCancelled, set: clipboardData.setData.mock.calls };
    };
    expect(copy()).toEqual({ notCancelled: true, set: [] });
    fireEvent.click(byLabel("Select (rectangle selection)"));
    fireEvent.mouseDown(grid(), at(0, 1));
    fireEvent.mouseMove(grid(), at(1, 2));
    expect(copy()).toEqual({ notCancelled: false, set: [["text/plain", "BC\nEF"]] });
  });

  it("keeps Undo and Redo disabled while their stacks are empty", () => {
    open();
    expect(byLabel("Undo")).toHaveProperty("disabled", true);
    expect(byLabel("Redo")).toHaveProperty("disabled", true);
    type("k");
    expect(byLabel("Undo")).toHaveProperty("disabled", false);
    fireEvent.click(byLabel("Undo"));
    expect(rows()).toEqual(["ABC", "DEF"]);
    expect(byLabel("Undo")).toHaveProperty("disabled", true);
    expect(byLabel("Redo")).toHaveProperty("disabled", false);
  });

  it("shows the active character for the draw, fill and erase tools and the stamp box for text", () => {
    open();
    const box = () => screen.queryByTitle("Active character")?.textContent;
    expect(box()).toBe("*");
    fireEvent.click(byLabel("Erase (replace with space)"));
    expect(box()).toBe("␣");
    fireEvent.click(byLabel("Select (rectangle selection)"));
    expect(box()).toBeUndefined();
    fireEvent.click(byLabel("Text (stamp text block)"));
    const stamp = screen.getByLabelText("Stamp text input");
    expect(stamp.getAttribute("placeholder")).toBe("Stamp text...");
    fireEvent.change(stamp, { target: { value: "ab\ncd" } });
    fireEvent.mouseDown(grid(), at(1, 2));
    expect(rows()).toEqual(["ABC", "DEab", "  cd"]);
  });

  it("hands the grid and the character boxes the preview's ground and ink", () => {
    open();
    const root = document.querySelector<HTMLElement>(".character-editor")!;
    const { ground, ink } = core().previewColours();
    expect([
      root.style.getPropertyValue("--art-ground"),
      root.style.getPropertyValue("--art-ink"),
    ]).toEqual([ground, ink]);
  });
});

describe("CharacterPalette", () => {
  const groupNames = ["Box Drawing", "Block Elements", "Arrows", "Symbols", "Misc"];
  const header = (name: string) => byLabel(`${name} character group`);
  const expanded = () =>
    groupNames.filter((name) => header(name).getAttribute("aria-expanded") === "true");

  it("opens with Box Drawing, one group at a time, on every showing", () => {
    open();
    fireEvent.click(byLabel("Toggle character palette"));
    expect(expanded()).toEqual(["Box Drawing"]);
    expect(header("Box Drawing").textContent).toBe("Box Drawing▼");
    expect(header("Arrows").textContent).toBe("Arrows▶");
    fireEvent.click(header("Arrows"));
    expect(expanded()).toEqual(["Arrows"]);
    fireEvent.keyDown(header("Misc"), { key: "Enter" });
    expect(expanded()).toEqual(["Misc"]);
    fireEvent.keyDown(header("Misc"), { key: " " });
    expect(expanded()).toEqual([]);
    fireEvent.click(byLabel("Toggle character palette"));
    fireEvent.click(byLabel("Toggle character palette"));
    expect(expanded()).toEqual(["Box Drawing"]);
  });

  it.each([
    ["Box Drawing", 43, "─", "2500", "┊", "250A"],
    ["Block Elements", 14, "█", "2588", "▞", "259E"],
    ["Arrows", 18, "←", "2190", "↖", "2196"],
    ["Symbols", 28, "★", "2605", "⊘", "2298"],
    ["Misc", 20, "·", "00B7", "™", "2122"],
  ])(
    "lists %s: %i characters labelled by code point",
    (name, count, first, firstCode, last, lastCode) => {
      open();
      fireEvent.click(byLabel("Toggle character palette"));
      if (name !== "Box Drawing") fireEvent.click(header(name));
      const group = header(name).parentElement!;
      const chars = [...group.querySelectorAll("button")];
      expect(chars).toHaveLength(count);
      expect(chars[0].getAttribute("aria-label")).toBe(`Character ${first} (U+${firstCode})`);
      expect(chars[0].getAttribute("title")).toBe(`U+${firstCode}`);
      expect(chars[0].textContent).toBe(first);
      expect(chars.at(-1)!.getAttribute("aria-label")).toBe(`Character ${last} (U+${lastCode})`);
    },
  );

  it("types a pick with the draw tool and only takes it as the active character with fill", () => {
    open();
    fireEvent.click(byLabel("Toggle character palette"));
    fireEvent.click(header("Block Elements"));
    fireEvent.click(byLabel("Character █ (U+2588)"));
    expect(rows()).toEqual(["█BC", "DEF"]);
    expect(position()).toBe("Ln 1 Col 2");
    fireEvent.click(byLabel("Fill (flood fill region)"));
    fireEvent.click(byLabel("Character ▓ (U+2593)"));
    expect(rows()).toEqual(["█BC", "DEF"]);
    expect(screen.getByTitle("Active character").textContent).toBe("▓");
    expect(status()).toBe("Tool: FILL (Click to flood fill with '▓')3 x 2");
    expect(document.activeElement).toBe(grid());
  });
});
