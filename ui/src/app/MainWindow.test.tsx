import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { serveFontPack } from "../test/fontPack";
import { MainWindow, rainbowEffectOf, type FontWallProps } from "./MainWindow";
import { shortcutFor } from "./shortcuts";

beforeEach(() => {
  localStorage.clear();
  serveFontPack();
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

async function settle(ms = 150) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const textBox = () => screen.queryByLabelText<HTMLTextAreaElement>("Text to generate ASCII art");
const press = (key: string, target: Element | Window = window) =>
  fireEvent.keyDown(target, { key, ctrlKey: true, shiftKey: true });

function FakeWall({ text, onSelectFont, onClose }: FontWallProps) {
  return (
    <div role="dialog" aria-label="Font wall">
      <span>{text}</span>
      <button onClick={() => onSelectFont("Big")}>pick Big</button>
      <button onClick={onClose}>close</button>
    </div>
  );
}

describe("MainWindow", () => {
  it("starts in Simple mode with the sidebar open and the art of the default text", async () => {
    render(<MainWindow />);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Quillon");
    expect(screen.getByText("Demoscene ASCII Art Generator by Orbelle")).toBeTruthy();
    expect(screen.getByText("Ctrl+Shift: C=Clear F=Fonts S=Sidebar")).toBeTruthy();
    expect(screen.getByRole("navigation", { name: "Controls" })).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Simple" }).getAttribute("aria-selected")).toBe("true");
    expect(textBox()!.value).toBe("Stronger Than All");
    expect(screen.getByText("Type something to generate ASCII art")).toBeTruthy();
    await settle();
    expect(document.querySelector("canvas")).not.toBeNull();
  });

  it("reads the stored text at start", () => {
    localStorage.setItem("quillon-text", "GREETS");
    render(<MainWindow />);
    expect(textBox()!.value).toBe("GREETS");
  });

  it("clears art and text with Ctrl+Shift+C, also from inside the text box", async () => {
    render(<MainWindow />);
    await settle();
    const event = press("C", textBox()!);
    expect(event).toBe(false); // default prevented
    expect(textBox()!.value).toBe("");
    expect(screen.getByText("Type something to generate ASCII art")).toBeTruthy();
    await settle();
    expect(localStorage.getItem("quillon-text")).toBe("");
    expect(screen.getByText("Type something to generate ASCII art")).toBeTruthy();
  });

  it("collapses and expands the sidebar, rebuilding the Simple panel", async () => {
    render(<MainWindow />);
    await settle();
    press("S");
    expect(screen.queryByRole("navigation", { name: "Controls" })).toBeNull();
    expect(document.querySelector("canvas")).not.toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Expand sidebar" }));
    expect(textBox()!.value).toBe("Stronger Than All");
    fireEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    expect(screen.getByRole("button", { name: "Expand sidebar" }).textContent).toBe("▶");
  });

  it("toggles the font wall and applies a font picked on it", async () => {
    render(<MainWindow fontWall={FakeWall} />);
    press("F");
    expect(screen.getByRole("dialog", { name: "Font wall" }).textContent).toContain(
      "Stronger Than All",
    );
    press("F");
    expect(screen.queryByRole("dialog")).toBeNull();
    press("F");
    fireEvent.click(screen.getByText("pick Big"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Big");
  });

  it("shows only the active mode's panel", () => {
    const Composition = () => <div>composition panel</div>;
    render(<MainWindow compositionPanel={Composition} />);
    fireEvent.click(screen.getByRole("tab", { name: "Composition" }));
    expect(screen.getByText("composition panel")).toBeTruthy();
    expect(textBox()).toBeNull();
    fireEvent.click(screen.getByRole("tab", { name: "Simple" }));
    expect(screen.queryByText("composition panel")).toBeNull();
  });
});

describe("shortcutFor", () => {
  it.each([
    [{ ctrlKey: true, shiftKey: true, key: "C" }, "clear"],
    [{ ctrlKey: true, shiftKey: true, key: "F" }, "toggleFontWall"],
    [{ ctrlKey: true, shiftKey: true, key: "S" }, "toggleSidebar"],
    [{ ctrlKey: true, shiftKey: true, key: "X" }, undefined],
    [{ ctrlKey: true, shiftKey: false, key: "C" }, undefined],
    [{ ctrlKey: false, shiftKey: true, key: "C" }, undefined],
  ])("maps %j to %s", (event, action) => {
    expect(shortcutFor(event)).toBe(action);
  });

  it("lets other keys through untouched", () => {
    render(<MainWindow />);
    expect(press("X")).toBe(true);
  });
});

describe("rainbowEffectOf", () => {
  it.each([
    [{}, undefined],
    [{ rainbow: false, rainbowStyle: "vertical" }, undefined],
    [{ rainbow: true }, "horizontal"],
    [{ rainbow: true, rainbowStyle: "diagonal" }, "diagonal"],
  ])("derives the preview's style from %j", (effects, style) => {
    expect(rainbowEffectOf(effects)).toBe(style);
  });
});
