import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { FontPicker, type FontPickerProps } from "./FontPicker";

function renderPicker(overrides: Partial<FontPickerProps> = {}) {
  const props: FontPickerProps = {
    options: { font: "Doom" },
    fontSearch: "",
    setFontSearch: vi.fn(),
    fontPreview: null,
    setFontPreview: vi.fn(),
    expandedCategory: "Legendary",
    setExpandedCategory: vi.fn(),
    filteredCategories: core().filterFontCategories(overrides.fontSearch ?? ""),
    updateOption: vi.fn(),
    handleFontHover: vi.fn(),
    batchMode: false,
    setBatchMode: vi.fn(),
    batchSelected: [],
    toggleBatchFont: vi.fn(),
    onBatchGenerate: vi.fn(),
    ...overrides,
  };
  render(<FontPicker {...props} />);
  return props;
}

const headers = () =>
  screen
    .queryAllByRole("button", { name: / font category$/ })
    .map((h) => [h.firstChild!.textContent, h.querySelector(".count-badge")!.textContent]);
const fontButtons = () => screen.queryAllByRole("option").map((b) => b.textContent);

describe("FontPicker", () => {
  it.each([
    ["fire", [["Legendary", "3"]], ["Fire Font-k", "Fire Font-s", "Caldrith"]],
    ["FIRE", [["Legendary", "3"]], ["Fire Font-k", "Fire Font-s", "Caldrith"]],
    [
      "3d",
      [
        ["3D & Relief", "17"],
        ["Blocky", "1"],
        ["3D Money", "5"],
      ],
      [],
    ],
    ["isometric1", [], []],
    ["cyber", [["Cyber", "12"]], []],
    [
      "flowing",
      [
        ["Cyber", "1"],
        ["Script & Flow", "2"],
        ["Heavy Block", "1"],
      ],
      [],
    ],
  ])("lists what the search %j leaves, opening only the open category", (search, cats, fonts) => {
    renderPicker({ fontSearch: search });
    expect(headers()).toEqual(cats);
    expect(fontButtons()).toEqual(fonts);
    expect(screen.getByLabelText<HTMLInputElement>("Search fonts").value).toBe(search);
  });

  it("marks the current font and chooses a font by click", () => {
    const props = renderPicker();
    expect(screen.getByText("Doom", { selector: "strong" })).toBeTruthy();
    const rammstein = screen.getByRole("option", { name: "Font: Rammstein" });
    expect(rammstein.getAttribute("aria-selected")).toBe("false");
    fireEvent.click(rammstein);
    expect(props.updateOption).toHaveBeenCalledWith("font", "Rammstein");
    fireEvent.mouseEnter(rammstein);
    expect(props.handleFontHover).toHaveBeenCalledWith("Rammstein");
    fireEvent.mouseLeave(rammstein);
    expect(props.setFontPreview).toHaveBeenCalledWith(null);
  });

  it.each([
    ["a click", (h: HTMLElement) => fireEvent.click(h)],
    ["Enter", (h: HTMLElement) => fireEvent.keyDown(h, { key: "Enter" })],
    ["Space", (h: HTMLElement) => fireEvent.keyDown(h, { key: " " })],
  ])("opens and closes a category with %s", (_, press) => {
    const props = renderPicker();
    press(screen.getByRole("button", { name: "Cyber font category" }));
    expect(props.setExpandedCategory).toHaveBeenLastCalledWith("Cyber");
    press(screen.getByRole("button", { name: "Legendary font category" }));
    expect(props.setExpandedCategory).toHaveBeenLastCalledWith(null);
  });

  it("collects fonts in batch mode without changing the current font", () => {
    const props = renderPicker({
      batchMode: true,
      batchSelected: ["Doom", "Bloody"],
      expandedCategory: "Legendary",
    });
    const toggle = screen.getByRole("button", { name: "Toggle batch font mode" });
    expect(toggle.getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByText("2 selected")).toBeTruthy();
    const bloody = screen.getByRole("option", { name: "Font: Bloody" });
    expect([bloody.textContent, bloody.getAttribute("aria-selected")]).toEqual([
      "✓ Bloody",
      "true",
    ]);
    fireEvent.click(bloody);
    expect(props.toggleBatchFont).toHaveBeenCalledWith("Bloody");
    expect(props.updateOption).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Generate All" }));
    expect(props.onBatchGenerate).toHaveBeenCalledOnce();
  });

  it("disables Generate All while nothing is selected", () => {
    renderPicker({ batchMode: true });
    expect(screen.getByText("0 selected")).toBeTruthy();
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Generate All" }).disabled).toBe(
      true,
    );
  });

  it("shows the font wall button only when it can open the wall", () => {
    renderPicker();
    expect(screen.queryByRole("button", { name: "Open font wall viewer" })).toBeNull();
    const onOpenFontWall = vi.fn();
    renderPicker({ onOpenFontWall });
    fireEvent.click(screen.getByRole("button", { name: "Open font wall viewer" }));
    expect(onOpenFontWall).toHaveBeenCalledOnce();
  });

  it("shows a preview box only for a non-empty preview", () => {
    renderPicker({ fontPreview: "" });
    expect(document.querySelector(".font-preview")).toBeNull();
    renderPicker({ fontPreview: " /\\\n/--\\" });
    expect(document.querySelector(".font-preview pre.ascii-output")!.textContent).toBe(
      " /\\\n/--\\",
    );
  });

  it("holds only options in its list box, the category headers standing outside", () => {
    renderPicker({ expandedCategory: "Hardcore" });
    const group = screen.getByRole("group", { name: "Font list" });
    const listbox = screen.getByRole("listbox", { name: "Hardcore fonts" });
    expect(group.contains(listbox)).toBe(true);
    expect(
      Array.from(listbox.children).every((child) => child.getAttribute("role") === "option"),
    ).toBe(true);
    for (const header of screen.getAllByRole("button", { name: / font category$/ })) {
      expect(header.closest("[role=listbox]")).toBeNull();
    }
    const header = screen.getByRole("button", { name: "Hardcore font category" });
    expect(header.getAttribute("aria-controls")).toBe(listbox.id);
    // One tab stop in the list: the chosen font.
    const stops = screen.getAllByRole("option").filter((option) => option.tabIndex === 0);
    expect(stops.map((option) => option.textContent)).toEqual(["Doom"]);
  });

  it("moves the focus among the fonts with the arrows, Home and End", () => {
    renderPicker({ expandedCategory: "Hardcore" });
    const options = screen.getAllByRole("option");
    const last = options.length - 1;
    const doom = options.findIndex((option) => option.textContent === "Doom");
    const steps: [string, number][] = [
      ["ArrowDown", doom + 1],
      ["ArrowRight", doom + 2],
      ["ArrowUp", doom + 1],
      ["ArrowLeft", doom],
      ["Home", 0],
      ["ArrowUp", 0],
      ["End", last],
      ["ArrowDown", last],
      ["Tab", last],
    ];
    options[doom].focus();
    for (const [key, expected] of steps) {
      fireEvent.keyDown(document.activeElement!, { key });
      expect(document.activeElement, key).toBe(options[expected]);
      expect(options.filter((option) => option.tabIndex === 0)).toEqual([options[expected]]);
    }
  });
});
