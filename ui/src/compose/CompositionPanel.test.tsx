import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core, type Composition } from "../core";
import { startFreshCore } from "../test/coreInstance";
import { gate, serveFontPack, type ServedFetch } from "../test/fontPack";
import { renderComposition } from "./composition";
import { CompositionErrorText, CompositionPanel } from "./CompositionPanel";

let served: ServedFetch;

// Renders read and parse real fonts; on a loaded machine one test takes seconds.
vi.setConfig({ testTimeout: 30000 });

beforeEach(async () => {
  served = serveFontPack();
  // Every test starts with no font read, so a held read really holds its render.
  await startFreshCore();
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function renderPanel() {
  const onArtGenerated = vi.fn<(art: string) => void>();
  const view = render(<CompositionPanel onArtGenerated={onArtGenerated} />);
  return { onArtGenerated, unmount: view.unmount };
}

/** Lets the render timer run out and every font read and render settle. */
async function settle(ms = 200) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const button = (name: string) => screen.getByRole("button", { name });
const click = (name: string) => fireEvent.click(button(name));
const headers = () =>
  screen
    .getAllByRole("button", { name: /^Segment \d+: / })
    .map((h) => [h.getAttribute("aria-label"), h.getAttribute("aria-expanded")]);
const textField = (n: number) => screen.getByLabelText<HTMLInputElement>(`Segment ${n} text`);
const type = (n: number, text: string) =>
  fireEvent.change(textField(n), { target: { value: text } });
const warnings = () =>
  Array.from(document.querySelectorAll(".compose-warning")).map((w) => w.textContent);

async function loadTemplate(name: string) {
  click("Template selector");
  click(`Load template: ${name}`);
}

async function expected(composition: Partial<Composition>) {
  vi.useRealTimers();
  const art = await renderComposition({ ...core().initialComposition(), ...composition });
  vi.useFakeTimers();
  return art;
}

describe("the render schedule", () => {
  it("hands over Title over Subtitle 200 ms after the panel appears", async () => {
    const panel = renderPanel();
    await settle(199);
    expect(panel.onArtGenerated).not.toHaveBeenCalled();
    await settle(1);
    expect(panel.onArtGenerated).toHaveBeenCalledExactlyOnceWith(await expected({}));
    const lines = panel.onArtGenerated.mock.calls[0][0].split("\n");
    expect(lines.filter((line) => /^─+$/.test(line))).toHaveLength(1);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("renders once for three changes within 200 ms, with all three in", async () => {
    const panel = renderPanel();
    await settle();
    panel.onArtGenerated.mockClear();
    const reads = vi.spyOn(core(), "compositionFontsToRead");
    click("Alignment: Left");
    await settle(90);
    fireEvent.change(screen.getByLabelText("Separator style"), { target: { value: "blank" } });
    await settle(90);
    type(1, "AB");
    await settle(199);
    expect(panel.onArtGenerated).not.toHaveBeenCalled();
    await settle(1);
    expect(reads).toHaveBeenCalledOnce();
    const [first, second] = core().initialComposition().segments;
    expect(panel.onArtGenerated).toHaveBeenCalledExactlyOnceWith(
      await expected({
        alignment: "left",
        separator: "blank",
        segments: [{ ...first, text: "AB" }, second],
      }),
    );
  });

  it("hands over no art for blank texts at once, and a render still reading never arrives", async () => {
    const held = gate();
    served.holds.set("Small", held.promise);
    const panel = renderPanel();
    await settle();
    expect(screen.getByRole("status").textContent).toBe("Generating...");
    type(1, "  ");
    fireEvent.click(button("Segment 2: Subtitle"));
    type(2, "");
    await settle();
    expect(panel.onArtGenerated.mock.calls).toEqual([[""]]);
    expect(screen.queryByRole("status")).toBeNull();
    held.open();
    await settle(1000);
    expect(panel.onArtGenerated.mock.calls).toEqual([[""]]);
  });

  it("hands over the error line for a failed render and keeps the warnings", async () => {
    const panel = renderPanel();
    await loadTemplate("FILE_ID.DIZ");
    await settle();
    const shown = warnings();
    expect(shown).toContain("Warning: Contains non-ASCII characters (ASCII only required)");
    vi.spyOn(core(), "renderComposition").mockReturnValueOnce({
      ok: false,
      error: "Font is not loaded: Calvin S",
      wanted: [],
    });
    type(1, "Other");
    await settle();
    expect(panel.onArtGenerated).toHaveBeenLastCalledWith(CompositionErrorText);
    expect(warnings()).toEqual(shown);
    expect(screen.queryByRole("status")).toBeNull();
    type(1, "Again");
    await settle();
    expect(panel.onArtGenerated.mock.lastCall![0]).toContain("\n");
  });

  it("delivers nothing once the panel is gone", async () => {
    const held = gate();
    served.holds.set("Small", held.promise);
    const panel = renderPanel();
    await settle();
    panel.unmount();
    held.open();
    await settle(1000);
    expect(panel.onArtGenerated).not.toHaveBeenCalled();
  });
});

describe("templates and their limits", () => {
  it("checks FILE_ID.DIZ after each render and forgets the limits with NFO Header", async () => {
    renderPanel();
    await settle();
    expect(warnings()).toEqual([]);
    await loadTemplate("FILE_ID.DIZ");
    expect(screen.queryByRole("button", { name: "Load template: NFO Header" })).toBeNull();
    expect(warnings()).toEqual([]);
    await settle();
    const ascii = "Warning: Contains non-ASCII characters (ASCII only required)";
    // Stick Letters draws "v1.0 - Description" wider than the 45 columns.
    expect(warnings()).toEqual(["Warning: Width 63 exceeds max 45 chars", ascii]);
    fireEvent.click(button("Segment 2: v1.0 - Description"));
    type(2, "v1");
    await settle();
    expect(warnings()).toEqual([ascii]);
    type(2, "A much longer description line");
    await settle();
    expect(warnings()).toEqual([
      expect.stringMatching(/^Warning: Width \d+ exceeds max 45 chars$/),
      ascii,
    ]);
    await loadTemplate("NFO Header");
    expect(warnings()).toEqual([]);
    await settle();
    expect(warnings()).toEqual([]);
  });
});

describe("segment rows", () => {
  it("opens only the first row, and a row added later starts closed at the end", async () => {
    renderPanel();
    expect(headers()).toEqual([
      ["Segment 1: Title", "true"],
      ["Segment 2: Subtitle", "false"],
    ]);
    click("Add new segment");
    expect(headers().at(-1)).toEqual(["Segment 3: empty", "false"]);
    expect(screen.getAllByText("(empty)")).toHaveLength(1);
  });

  it("keeps a row's open state when its segment moves, and shows buttons only where they act", async () => {
    renderPanel();
    const row = (n: number) => button(`Segment ${n}: ${n === 1 ? "Subtitle" : "Title"}`);
    fireEvent.click(screen.getAllByRole("button", { name: "Move segment down" })[0]);
    expect(headers()).toEqual([
      ["Segment 1: Subtitle", "false"],
      ["Segment 2: Title", "true"],
    ]);
    expect(textField(2).value).toBe("Title");
    expect(row(1).parentElement!.querySelectorAll(".segment-button")).toHaveLength(2);
    expect(row(2).parentElement!.querySelector("[aria-label='Move segment down']")).toBeNull();
    fireEvent.click(screen.getAllByRole("button", { name: "Remove segment" })[0]);
    expect(headers()).toEqual([["Segment 1: Title", "true"]]);
    expect(screen.queryByRole("button", { name: "Remove segment" })).toBeNull();
    expect(screen.queryByRole("button", { name: /Move segment/ })).toBeNull();
  });

  it("opens the first row of a loaded template and closes the others", async () => {
    renderPanel();
    fireEvent.click(button("Segment 2: Subtitle"));
    await loadTemplate("Cracktro");
    expect(headers()).toEqual([
      ["Segment 1: CRACKED BY", "true"],
      ["Segment 2: GROUP", "false"],
      ["Segment 3: Game Name (c) Publisher", "false"],
    ]);
  });

  it("toggles from its header button and its row but not from the row's other buttons", () => {
    renderPanel();
    const header = button("Segment 2: Subtitle");
    // No control inside another: the move and remove buttons sit beside the toggle.
    expect(header.querySelector("button, [role=button]")).toBeNull();
    fireEvent.click(header);
    expect(header.getAttribute("aria-expanded")).toBe("true");
    fireEvent.click(header.parentElement!.querySelector(".segment-indicator")!);
    expect(header.getAttribute("aria-expanded")).toBe("false");
    fireEvent.click(header.parentElement!.querySelector("[aria-label='Move segment up']")!);
    expect(button("Segment 1: Subtitle").getAttribute("aria-expanded")).toBe("false");
  });
});
