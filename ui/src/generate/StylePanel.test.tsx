import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { core } from "../core";
import type { PanelOptions } from "./persistence";
import { StylePanel, type StylePanelProps } from "./StylePanel";

function renderStyle(options: Partial<PanelOptions> = {}, expandedBorderGroup = "Basic") {
  const { effects: _e, ...defaults } = core().defaultGenerationOptions();
  const props: StylePanelProps = {
    options: { ...defaults, ...options },
    updateOption: vi.fn(),
    expandedBorderGroup,
    setExpandedBorderGroup: vi.fn(),
  };
  render(<StylePanel {...props} />);
  return props;
}

const byName = (name: string) => screen.getByRole("button", { name });

describe("StylePanel", () => {
  it("shows the open group's styles by preview, or label when the preview is empty", () => {
    renderStyle({ border: "double" });
    const styles = screen.getAllByRole("button", { name: /^Border style: / });
    expect(styles.map((b) => b.textContent)).toEqual([
      "None",
      "┌─┐",
      "╔═╗",
      "╭─╮",
      "┏━┓",
      "+-+",
      "▄█▄",
    ]);
    expect(byName("Border style: Double").className).toContain("wb-gadget-selected");
    expect(byName("Basic border group").textContent).toBe("Basic▼");
    expect(byName("Scene border group").textContent).toBe("Scene▶");
  });

  it("sets the border and opens one group at a time", () => {
    const props = renderStyle({}, "Scene");
    fireEvent.click(byName("Border style: Shade Hvy"));
    expect(props.updateOption).toHaveBeenCalledWith("border", "shade-heavy");
    fireEvent.click(byName("Decorative border group"));
    expect(props.setExpandedBorderGroup).toHaveBeenLastCalledWith("Decorative");
    fireEvent.click(byName("Scene border group"));
    expect(props.setExpandedBorderGroup).toHaveBeenLastCalledWith(null);
  });

  it.each([
    [
      "custom",
      "6 chars: TL TR BL BR H V",
      "e.g. \\u2554\\u2557\\u255A\\u255D\\u2550\\u2551",
      "customBorderChars",
    ],
    ["wings", "Border Title", "e.g. MY RELEASE", "borderTitle"],
  ])("offers the %s border's own field", (border, label, placeholder, field) => {
    const props = renderStyle({ border });
    const input = screen.getByLabelText<HTMLInputElement>(label);
    expect(input.placeholder).toBe(placeholder);
    fireEvent.change(input, { target: { value: "ABCDEF" } });
    expect(props.updateOption).toHaveBeenCalledWith(field, "ABCDEF");
  });

  it.each([
    ["six emoji, each one character", "😀😁😂🤣😃😄", "😀😁😂🤣😃😄", null],
    ["the first six of seven characters", "╔╗╚╝═║X", "╔╗╚╝═║", null],
    ["three characters, with a note", "abc", "abc", "3 of 6 characters"],
  ])("keeps %s in the custom frame's field", (_, typed, kept, note) => {
    const props = renderStyle({ border: "custom" });
    fireEvent.change(screen.getByLabelText("6 chars: TL TR BL BR H V"), {
      target: { value: typed },
    });
    expect(props.updateOption).toHaveBeenCalledWith("customBorderChars", kept);
    cleanup();
    renderStyle({ border: "custom", customBorderChars: kept });
    const shown = screen.queryByRole("status")?.textContent ?? null;
    expect(note === null ? shown : shown?.slice(0, note.length)).toBe(note);
  });

  it("offers neither field for other borders", () => {
    renderStyle({ border: "single" });
    expect(screen.queryByLabelText("Border Title")).toBeNull();
    expect(screen.queryByLabelText("6 chars: TL TR BL BR H V")).toBeNull();
  });

  it("sets the width and the padding with their sliders", () => {
    const props = renderStyle({ width: 120, padding: 2 });
    expect(screen.getByText("120 cols")).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Width: 120 columns"), { target: { value: "41" } });
    expect(props.updateOption).toHaveBeenCalledWith("width", 41);
    fireEvent.change(screen.getByLabelText("Padding: 2"), { target: { value: "8" } });
    expect(props.updateOption).toHaveBeenCalledWith("padding", 8);
  });

  it("toggles the shadow by click, Enter and Space, and shows its style only while on", () => {
    const off = renderStyle({ shadow: false });
    const box = screen.getByRole("checkbox", { name: "Toggle shadow" });
    fireEvent.click(box);
    fireEvent.keyDown(box, { key: "Enter" });
    fireEvent.keyDown(box, { key: " " });
    expect(vi.mocked(off.updateOption).mock.calls).toEqual([
      ["shadow", true],
      ["shadow", true],
      ["shadow", true],
    ]);
    expect(screen.queryByRole("button", { name: "Shadow style: drop" })).toBeNull();
  });

  it("shows the shadow's style and direction with the current ones selected", () => {
    const props = renderStyle({ shadow: true, shadowStyle: "long", shadowDirection: "both" });
    const selected = screen
      .getAllByRole("button", { name: /^Shadow (style|direction): / })
      .map((b) => [b.textContent, b.className.includes("wb-gadget-selected")]);
    expect(selected).toEqual([
      ["Drop", false],
      ["Long", true],
      ["Block", false],
      ["Gradient", false],
      ["Right", false],
      ["Left", false],
      ["Both", true],
    ]);
    fireEvent.click(byName("Shadow direction: left"));
    expect(props.updateOption).toHaveBeenCalledWith("shadowDirection", "left");
  });
});
