import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { core } from "../core";
import type { CharacterEditorProps } from "../output/PreviewPanel";
import { recordingContextOf } from "../test/dom-shims";
import { drawnColours, FakeEffects, settleFor, setUpMainWindowTests } from "../test/mainWindow";
import { MainWindow, type FontWallProps } from "./MainWindow";
import { shortcutFor } from "./shortcuts";

setUpMainWindowTests();

const settle = (ms = 150) => settleFor(ms);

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
    fireEvent.click(screen.getByRole("button", { name: "Open font wall viewer" }));
    fireEvent.click(screen.getByText("pick Big"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Big");
  });

  it("applies a font picked on the wall once: a font chosen later survives a new Simple panel", async () => {
    render(<MainWindow fontWall={FakeWall} />);
    fireEvent.click(screen.getByRole("button", { name: "Open font wall viewer" }));
    fireEvent.click(screen.getByText("pick Big"));
    fireEvent.click(screen.getByRole("option", { name: "Font: Rammstein" }));
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Rammstein");
    press("S");
    fireEvent.click(screen.getByRole("button", { name: "Expand sidebar" }));
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Rammstein");
  });

  it("offers no font wall button while there is no font wall", () => {
    render(<MainWindow />);
    expect(screen.queryByRole("button", { name: "Open font wall viewer" })).toBeNull();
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

  it("moves among the mode tabs with the arrows, Home and End, one tab holding the tab stop", () => {
    const Composition = () => <div>composition panel</div>;
    render(<MainWindow compositionPanel={Composition} />);
    const tab = (name: string) => screen.getByRole("tab", { name });
    const state = () =>
      ["Simple", "Composition"].map((name) => [
        tab(name).getAttribute("aria-selected"),
        tab(name).tabIndex,
      ]);
    const simple = [
      ["true", 0],
      ["false", -1],
    ];
    const composition = [
      ["false", -1],
      ["true", 0],
    ];
    expect(screen.getByRole("tabpanel").getAttribute("aria-labelledby")).toBe(tab("Simple").id);
    expect(state()).toEqual(simple);
    const steps: [string, string, (string | number)[][], string][] = [
      ["Simple", "ArrowLeft", simple, "Simple"],
      ["Simple", "ArrowRight", composition, "Composition"],
      ["Composition", "ArrowRight", composition, "Composition"],
      ["Composition", "Home", simple, "Simple"],
      ["Simple", "End", composition, "Composition"],
      ["Composition", "ArrowDown", composition, "Composition"],
      ["Composition", "ArrowLeft", simple, "Simple"],
    ];
    for (const [from, key, expected, focused] of steps) {
      tab(from).focus();
      fireEvent.keyDown(tab(from), { key });
      expect(state(), `${key} on ${from}`).toEqual(expected);
      expect(document.activeElement).toBe(tab(focused));
    }
    expect(textBox()).not.toBeNull();
  });
});

describe("MainWindow with the FX tab", () => {
  const colours = () => new Set(drawnColours());

  async function start() {
    render(<MainWindow effectsPanel={FakeEffects} />);
    fireEvent.click(screen.getByRole("button", { name: "FX" }));
    await settle();
  }

  it("colours the preview with the reported rainbow until Clear", async () => {
    await start();
    expect(colours()).toEqual(new Set(["#AAAAAA"]));
    fireEvent.click(screen.getByText("rainbow"));
    await settle();
    expect(colours().has("#ff0000")).toBe(true);
    fireEvent.click(screen.getByText("vertical"));
    await settle();
    press("C");
    fireEvent.change(textBox()!, { target: { value: "AB" } });
    await settle();
    // The clear took the rainbow off in the panel as in the preview: the tick and the colours agree.
    expect(colours()).toEqual(new Set(["#AAAAAA"]));
    expect(screen.getByText("rainbow").getAttribute("aria-pressed")).toBe("false");
  });

  it("transforms the current art in place, and does nothing without art", async () => {
    localStorage.setItem("quillon-text", "HI");
    localStorage.setItem("quillon-font", "Mini");
    await start();
    fireEvent.click(screen.getByText("transform"));
    const drawn = recordingContextOf(document.querySelector("canvas")!)!.texts;
    expect(drawn.at(-1)!.text).toBe("!");
    press("C");
    fireEvent.click(screen.getByText("transform"));
    expect(screen.getByText("Type something to generate ASCII art")).toBeTruthy();
  });
});

/** An editor that reports every change at once and leaves on "Done". */
function FakeEditor({ initialArt, onArtChanged, onExitEdit }: CharacterEditorProps) {
  return (
    <div role="application" aria-label="Character editor">
      <span>{initialArt}</span>
      <button onClick={() => onArtChanged("EDITED")}>edit</button>
      <button onClick={onExitEdit}>Done</button>
    </div>
  );
}

describe("MainWindow with the character editor", () => {
  const sizeText = () => document.querySelector(".preview-size")?.textContent;

  it("keeps the edited art and an open editor through Ctrl+Shift+C", async () => {
    render(<MainWindow characterEditor={FakeEditor} />);
    await settle();
    fireEvent.click(screen.getByRole("button", { name: "Edit ASCII art" }));
    fireEvent.click(screen.getByText("edit"));
    press("C");
    expect(textBox()!.value).toBe("");
    expect(screen.getByRole("application", { name: "Character editor" })).toBeTruthy();
    fireEvent.click(screen.getByText("Done"));
    expect(sizeText()).toBe("6 x 1 chars");
    fireEvent.click(screen.getByRole("button", { name: "Clear ASCII art" }));
    expect(screen.getByText("Type something to generate ASCII art")).toBeTruthy();
  });
});

describe("shortcutFor", () => {
  it.each([
    [{ ctrlKey: true, shiftKey: true, key: "C" }, "clear"],
    [{ ctrlKey: true, shiftKey: true, key: "F" }, "toggleFontWall"],
    [{ ctrlKey: true, shiftKey: true, key: "S" }, "toggleSidebar"],
    // Caps Lock with Shift gives the lower-case letter.
    [{ ctrlKey: true, shiftKey: true, key: "c" }, "clear"],
    [{ ctrlKey: true, shiftKey: true, key: "s" }, "toggleSidebar"],
    [{ ctrlKey: true, shiftKey: true, key: "X" }, undefined],
    [{ ctrlKey: true, shiftKey: false, key: "C" }, undefined],
    [{ ctrlKey: false, shiftKey: true, key: "C" }, undefined],
  ])("maps %j to %s", (event, action) => {
    expect(shortcutFor(event)).toBe(action);
  });

  it("puts the focus on the strip when the sidebar is collapsed from inside it", () => {
    render(<MainWindow />);
    fireEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Expand sidebar" }));
  });

  it("lets other keys through untouched", () => {
    render(<MainWindow />);
    expect(press("X")).toBe(true);
  });
});

describe("the preview's rainbow style", () => {
  it.each([
    [{}, undefined],
    [{ rainbow: false, rainbowStyle: "vertical" }, undefined],
    [{ rainbow: true }, "horizontal"],
    [{ rainbow: true, rainbowStyle: "diagonal" }, "diagonal"],
  ])("derives the preview's style from %j", (effects, style) => {
    expect(core().rainbowEffectOf(effects)).toBe(style);
  });
});
