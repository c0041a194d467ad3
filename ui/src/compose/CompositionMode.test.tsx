// The main window in Composition mode, with the real panel: the art across mode switches and the
// rainbow that the Simple panel last reported.
import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { MainWindow } from "../app/MainWindow";
import {
  chooseTab as tab,
  drawnColours,
  FakeEffects,
  settleFor,
  setUpMainWindowTests,
} from "../test/mainWindow";
import { CompositionPanel } from "./CompositionPanel";

// Renders read and parse real fonts; on a loaded machine one test takes seconds.
vi.setConfig({ testTimeout: 30000 });

setUpMainWindowTests();

const settle = (ms = 200) => settleFor(ms);
const sizeText = () => document.querySelector(".preview-size")?.textContent;
const headers = () =>
  screen
    .getAllByRole("button", { name: /^Segment \d+: / })
    .map((h) => h.getAttribute("aria-label"));

describe("Composition mode in the main window", () => {
  it("keeps the last art until the panel reports, and the composition across a switch", async () => {
    render(<MainWindow compositionPanel={CompositionPanel} />);
    await settle();
    const simple = sizeText();
    tab("Composition");
    await settle(199);
    expect(sizeText()).toBe(simple);
    await settle(1);
    const composed = sizeText();
    expect(composed).not.toBe(simple);

    fireEvent.click(screen.getByRole("button", { name: "Template selector" }));
    fireEvent.click(screen.getByRole("button", { name: "Load template: Cracktro" }));
    await settle();
    expect(headers()).toHaveLength(3);
    fireEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    const cracktro = sizeText();
    fireEvent.click(screen.getByRole("button", { name: "Expand sidebar" }));
    const cracktroHeaders = headers();
    expect(cracktroHeaders).toHaveLength(3);
    await settle();
    expect(sizeText()).toBe(cracktro);
    expect(sizeText()).not.toBe(composed);

    tab("Simple");
    tab("Composition");
    expect(headers()).toEqual(cracktroHeaders);
  });

  it("colours the composition with the rainbow the Simple panel last reported", async () => {
    render(<MainWindow compositionPanel={CompositionPanel} effectsPanel={FakeEffects} />);
    fireEvent.click(screen.getByRole("button", { name: "FX" }));
    fireEvent.click(screen.getByText("rainbow"));
    await settle();
    tab("Composition");
    await settle();
    const colours = new Set(drawnColours());
    expect(colours.has("#ff0000")).toBe(true);
    expect(colours.size).toBeGreaterThan(3);
  });
});
