// Work is not lost by the way it is left: the composition across a mode switch, a collapse and a
// reload, with one level of undo for a template load and a removal; the text, art, edited art
// and effects across a Clear, brought back by Ctrl+Z.
import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { CompositionPanel } from "../compose/CompositionPanel";
import type { CharacterEditorProps } from "../output/PreviewPanel";
import { chooseTab, FakeEffects, settleFor, setUpMainWindowTests } from "../test/mainWindow";
import { MainWindow } from "./MainWindow";

// Renders read and parse real fonts; on a loaded machine one test takes seconds.
vi.setConfig({ testTimeout: 30000 });

setUpMainWindowTests();

function FakeEditor({ onArtChanged, onExitEdit }: CharacterEditorProps) {
  return (
    <div className="character-editor">
      <button onClick={() => onArtChanged("EDITED")}>edit</button>
      <button onClick={onExitEdit}>Done</button>
    </div>
  );
}

let view: ReturnType<typeof render>;
const start = () => {
  view = render(
    <MainWindow
      compositionPanel={CompositionPanel}
      effectsPanel={FakeEffects}
      characterEditor={FakeEditor}
    />,
  );
};
const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const segmentTexts = () =>
  screen
    .getAllByRole("button", { name: /^Segment \d+: / })
    .map((h) => h.getAttribute("aria-label")!.replace(/^Segment \d+: /, ""));
const undoButton = () => screen.getByRole("button", { name: "Undo" }) as HTMLButtonElement;
const textBox = () => screen.getByLabelText<HTMLTextAreaElement>("Text to generate ASCII art");
const sizeText = () => document.querySelector(".preview-size")?.textContent ?? "no art";

const steps: Record<string, () => void> = {
  edit: () =>
    void fireEvent.change(screen.getByLabelText("Segment 1 text"), {
      target: { value: "Edited" },
    }),
  collapse: () => void click("Collapse sidebar"),
  expand: () => void click("Expand sidebar"),
  "switch away and back": () => {
    chooseTab("Simple");
    chooseTab("Composition");
  },
  reload: () => {
    view.unmount();
    start();
    chooseTab("Composition");
  },
  "template load": () => {
    click("Template selector");
    click("Load template: Cracktro");
  },
  remove: () => void fireEvent.click(screen.getAllByRole("button", { name: "Remove segment" })[0]),
  undo: () => void fireEvent.click(undoButton()),
  "Ctrl+Z on the panel": () =>
    void fireEvent.keyDown(screen.getByRole("button", { name: /^Segment 1: / }), {
      key: "z",
      ctrlKey: true,
    }),
};

const Cracktro = ["CRACKED BY", "GROUP", "Game Name (c) Publisher"];

describe("the composition across the ways it is left", () => {
  it.each<[string, string[], string[], boolean]>([
    ["edit, collapse, expand", ["edit", "collapse", "expand"], ["Edited", "Subtitle"], false],
    ["edit, Simple and back", ["edit", "switch away and back"], ["Edited", "Subtitle"], false],
    ["edit, reload", ["edit", "reload"], ["Edited", "Subtitle"], false],
    ["edit, template load", ["edit", "template load"], Cracktro, true],
    ["edit, template load, undo", ["edit", "template load", "undo"], ["Edited", "Subtitle"], false],
    [
      "edit, template load, undo twice",
      ["edit", "template load", "undo", "undo"],
      ["Edited", "Subtitle"],
      false,
    ],
    [
      "template load, collapse, expand, undo",
      ["template load", "collapse", "expand", "undo"],
      ["Title", "Subtitle"],
      false,
    ],
    ["template load, reload: no undo", ["template load", "reload"], Cracktro, false],
    [
      "template load, edit: the edit is kept",
      ["template load", "edit"],
      ["Edited", ...Cracktro.slice(1)],
      false,
    ],
    ["remove, Ctrl+Z", ["remove", "Ctrl+Z on the panel"], ["Title", "Subtitle"], false],
    ["remove, reload", ["remove", "reload"], ["Subtitle"], false],
  ])("%s", async (_name, order, expected, canUndo) => {
    start();
    chooseTab("Composition");
    for (const step of order) steps[step]();
    expect(segmentTexts()).toEqual(expected);
    expect(undoButton().disabled).toBe(!canUndo);
    await settleFor(200);
    // What is shown is what is stored, so the next start shows it again.
    const stored = JSON.parse(localStorage.getItem("quillon-composition")!);
    expect(stored.segments.map((s: { text: string }) => s.text)).toEqual(expected);
  });

  it.each([
    ["not JSON", "{segments"],
    ["a font that does not exist", '{"segments":[{"text":"Hi","font":"Nope"}]}'],
    ["no segments", '{"segments":[]}'],
  ])("starts from the default composition when the stored one is %s", (_name, stored) => {
    localStorage.setItem("quillon-composition", stored);
    start();
    chooseTab("Composition");
    expect(segmentTexts()).toEqual(["Title", "Subtitle"]);
  });

  it("restores a stored composition it can hold", () => {
    localStorage.setItem(
      "quillon-composition",
      '{"segments":[{"text":"Hi","font":"Small"}],"alignment":"left"}',
    );
    start();
    chooseTab("Composition");
    expect(segmentTexts()).toEqual(["Hi"]);
    expect(screen.getByRole("button", { name: "Alignment: Left" }).className).toContain(
      "wb-gadget-selected",
    );
  });
});

describe("a template's limits across a reload", () => {
  const warnings = () =>
    screen.queryAllByText(/^Warning: /).map((w) => w.textContent!.replace(/^Warning: /, ""));
  const loadTemplate = (name: string) => {
    click("Template selector");
    click(`Load template: ${name}`);
  };
  const typeLongLine = () =>
    void fireEvent.change(screen.getByLabelText("Segment 1 text"), {
      target: { value: "A TITLE FAR TOO LONG FOR A DIZ" },
    });
  const storedLimits = () => JSON.parse(localStorage.getItem("quillon-composition")!).constraints;

  it.each<[string, string[], RegExp[]]>([
    [
      "FILE_ID.DIZ, a long line, reload",
      ["FILE_ID.DIZ"],
      [/^Width \d+ exceeds max 45 chars$/, /^Contains non-ASCII characters/],
    ],
    ["FILE_ID.DIZ then NFO Header, reload", ["FILE_ID.DIZ", "NFO Header"], []],
  ])("%s", async (_name, templates, expected) => {
    start();
    chooseTab("Composition");
    templates.forEach(loadTemplate);
    typeLongLine();
    await settleFor(200);
    const before = warnings();
    expect(before).toHaveLength(expected.length);
    before.forEach((text, i) => expect(text).toMatch(expected[i]));

    steps.reload();
    expect(warnings()).toEqual([]);
    await settleFor(200);
    expect(warnings()).toEqual(before);
    // The next edit is checked against the same limits.
    fireEvent.change(screen.getByLabelText("Segment 1 text"), { target: { value: "OK" } });
    await settleFor(200);
    const after = warnings();
    expect(after).toHaveLength(expected.length);
    after.forEach((text, i) => expect(text).toMatch(expected[i]));
  });

  it("stores the limits inside the composition's own value", async () => {
    start();
    chooseTab("Composition");
    loadTemplate("FILE_ID.DIZ");
    await settleFor(200);
    expect(storedLimits()).toEqual({ maxWidth: 45, maxLines: 10, asciiOnly: true });
    loadTemplate("Cracktro");
    await settleFor(200);
    expect(storedLimits()).toBeUndefined();
  });

  it.each([
    ["limits that are no object", '"45"', ["Title", "Subtitle"]],
    ["a width limit that is not whole", '{"maxWidth":4.5}', ["Title", "Subtitle"]],
    ["a width limit of 3", '{"maxWidth":3}', ["Hi"]],
  ])("reads a stored value with %s as the core does", async (_name, limits, segments) => {
    localStorage.setItem(
      "quillon-composition",
      `{"segments":[{"text":"Hi","font":"Small"}],"constraints":${limits}}`,
    );
    start();
    chooseTab("Composition");
    expect(segmentTexts()).toEqual(segments);
    await settleFor(200);
    expect(warnings()).toEqual(
      segments[0] === "Hi" ? [expect.stringMatching(/^Width \d+ exceeds max 3 chars$/)] : [],
    );
  });
});

describe("Ctrl+Z after a Clear", () => {
  const undoKey = (target: Element | Window = document.body) =>
    fireEvent.keyDown(target, { key: "z", ctrlKey: true });
  const clearButton = () => click("Clear ASCII art");
  const clearShortcut = () =>
    void fireEvent.keyDown(window, { key: "C", ctrlKey: true, shiftKey: true });
  const rainbowTicked = () => screen.getByText("rainbow").getAttribute("aria-pressed");

  async function startWithRainbow() {
    localStorage.setItem("quillon-text", "HI");
    start();
    click("FX");
    fireEvent.click(screen.getByText("rainbow"));
    await settleFor(150);
    return sizeText();
  }

  it.each([
    ["the Clear button", clearButton],
    ["Ctrl+Shift+C", clearShortcut],
  ])("brings back the text, its art and the effects after %s", async (_name, clear) => {
    const before = await startWithRainbow();
    clear();
    await settleFor(150);
    expect([textBox().value, sizeText(), rainbowTicked()]).toEqual(["", "no art", "false"]);
    expect(undoKey()).toBe(false);
    expect([textBox().value, sizeText(), rainbowTicked()]).toEqual(["HI", before, "true"]);
    await settleFor(150);
    expect(localStorage.getItem("quillon-text")).toBe("HI");
    // Undo twice: one level, the second press does nothing and passes through.
    expect(undoKey()).toBe(true);
    expect(textBox().value).toBe("HI");
  });

  it("brings back art the generation would not make again: a transform", async () => {
    await startWithRainbow();
    fireEvent.click(screen.getByText("transform"));
    const transformed = document.querySelector("canvas");
    expect(transformed).not.toBeNull();
    const size = sizeText();
    clearButton();
    undoKey();
    await settleFor(300);
    expect(sizeText()).toBe(size);
  });

  it("brings back the edited art the Clear button dropped", async () => {
    await startWithRainbow();
    click("Edit ASCII art");
    fireEvent.click(screen.getByText("edit"));
    fireEvent.click(screen.getByText("Done"));
    expect(sizeText()).toBe("6 x 1 chars");
    clearButton();
    undoKey();
    expect(sizeText()).toBe("6 x 1 chars");
  });

  it.each<[string, () => void]>([
    ["in the text box, whose own undo it is", () => void undoKey(textBox())],
    [
      "after typing a new text",
      () => {
        fireEvent.change(textBox(), { target: { value: "NEW" } });
        undoKey();
      },
    ],
  ])("does nothing %s", async (_name, act) => {
    await startWithRainbow();
    clearButton();
    const typed = textBox().value;
    act();
    expect(textBox().value).not.toBe("HI");
    expect(typed).toBe("");
  });
});
