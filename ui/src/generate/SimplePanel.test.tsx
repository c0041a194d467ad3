import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useEffect, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { gate, serveFontPack, type ServedFetch } from "../test/fontPack";
import { generateArt } from "./generation";
import { persistText } from "./persistence";
import { SimplePanel, type EffectsPanelProps, type SimplePanelProps } from "./SimplePanel";

let served: ServedFetch;

beforeEach(() => {
  localStorage.clear();
  served = serveFontPack();
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

/**
 * Holds the text as the main window does: edits come back as the panel's text and are saved, and
 * a new `externalText` from outside (a clear, say) replaces it.
 */
function TextOwner(props: SimplePanelProps) {
  const [text, setText] = useState(props.externalText);
  const [given, setGiven] = useState(props.externalText);
  if (given !== props.externalText) {
    setGiven(props.externalText);
    setText(props.externalText);
  }
  useEffect(() => persistText(text), [text]);
  const { onTextChanged } = props;
  const edit = (next: string) => {
    onTextChanged(next);
    setText(next);
  };
  return <SimplePanel {...props} externalText={text} onTextChanged={edit} />;
}

function renderPanel(overrides: Partial<SimplePanelProps> = {}) {
  const spies = {
    onArtGenerated: vi.fn<(art: string) => void>(),
    onEffectsChanged: vi.fn(),
    onTextChanged: vi.fn(),
    onTransformArt: vi.fn(),
  };
  const props: SimplePanelProps = {
    ...spies,
    selectedFont: null,
    externalText: "Stronger Than All",
    ...overrides,
  };
  const view = render(<TextOwner {...props} />);
  const rerender = (next: Partial<SimplePanelProps>) =>
    view.rerender(<TextOwner {...props} {...next} />);
  return { ...spies, rerender };
}

/** Lets the debounce timer run out and every font read and generation settle. */
async function settle(ms = 150) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const textBox = () => screen.getByLabelText<HTMLTextAreaElement>("Text to generate ASCII art");
const type = (text: string) => fireEvent.change(textBox(), { target: { value: text } });
const lastArt = (spy: { mock: { calls: unknown[][] } }) => spy.mock.calls.at(-1)?.[0];
const suggestions = () =>
  Array.from(document.querySelectorAll(".simple-suggestions button")).map((b) => b.textContent);

async function expected(text: string, options: object = {}) {
  vi.useRealTimers();
  const art = await generateArt(text, options);
  vi.useFakeTimers();
  return art;
}

describe("first start with an empty store", () => {
  it("shows the default text, font and suggestions, and the art 150 ms later", async () => {
    const panel = renderPanel();
    expect(textBox().value).toBe("Stronger Than All");
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Stronger Than All");
    expect(suggestions()).toEqual(["ANSI Shadow", "Graffiti", "Speed"]);
    // The text is the main window's: nothing goes back to it until the user edits.
    expect(panel.onTextChanged).not.toHaveBeenCalled();
    expect(panel.onEffectsChanged).toHaveBeenCalledWith({});

    await settle(149);
    expect(panel.onArtGenerated).not.toHaveBeenCalled();
    await settle(1);
    const art = core().renderText("Stronger Than All", { font: "Stronger Than All", width: 80 });
    expect(panel.onArtGenerated).toHaveBeenCalledExactlyOnceWith(art.ok && art.value);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("saves the three settings at once", () => {
    renderPanel();
    expect(localStorage.getItem("quillon-text")).toBe("Stronger Than All");
    expect(localStorage.getItem("quillon-font")).toBe("Stronger Than All");
    expect(localStorage.getItem("quillon-options")).toBe(
      '{"border":"none","shadow":false,"shadowStyle":"drop","shadowDirection":"right","padding":0,"width":80}',
    );
  });
});

describe("restoring the stored settings", () => {
  it.each([
    [
      "lays the stored options over the defaults; their font key never wins",
      { "quillon-font": "Doom", "quillon-options": '{"border":"double","font":"Big","width":100}' },
      { font: "Doom", border: "double", width: 100, shadow: false },
    ],
    [
      "falls back to all defaults when the options are not JSON",
      { "quillon-font": "Doom", "quillon-options": "{not json" },
      { font: "Stronger Than All", border: "none", width: 80 },
    ],
    [
      "ignores a width or padding the Style tab cannot set",
      { "quillon-options": '{"padding":1000000,"width":5,"border":"round"}' },
      { font: "Stronger Than All", padding: 0, width: 80, border: "round" },
    ],
    [
      "ignores a stored key of the wrong type",
      { "quillon-options": '{"padding":"lots","shadow":true}' },
      { font: "Stronger Than All", padding: 0, shadow: true },
    ],
  ])("%s", (_, stored, options) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    renderPanel();
    const saved = JSON.parse(localStorage.getItem("quillon-options")!);
    expect({ ...saved, font: localStorage.getItem("quillon-font") }).toMatchObject(options);
  });

  it("brings an emptied text back as the default text after a restart", async () => {
    const first = renderPanel();
    type("");
    await settle();
    expect(localStorage.getItem("quillon-text")).toBe("");
    expect(lastArt(first.onArtGenerated)).toBe("");
    cleanup();
    renderPanel({ externalText: "Stronger Than All" });
    expect(textBox().value).toBe("Stronger Than All");
  });
});

describe("generation requests", () => {
  it("generates once, 150 ms after the last of quick keystrokes", async () => {
    const panel = renderPanel();
    await settle();
    panel.onArtGenerated.mockClear();
    for (const text of ["H", "HE", "HEL", "HELL", "HELLO"]) {
      type(text);
      await settle(100);
    }
    expect(panel.onArtGenerated).not.toHaveBeenCalled();
    await settle(50);
    expect(panel.onArtGenerated).toHaveBeenCalledOnce();
    expect(lastArt(panel.onArtGenerated)).toBe(await expected("HELLO"));
    expect(suggestions()).toEqual(["Colossal", "Block", "Doom"]);
  });

  it("drops a slow first-use font's late result once the text is cleared", async () => {
    localStorage.setItem("quillon-font", "Doom");
    const slow = gate();
    served.holds.set("Doom", slow.promise);
    const panel = renderPanel();
    await settle();
    expect(screen.getByRole("status").textContent).toBe("Generating...");
    type("");
    await settle();
    expect(lastArt(panel.onArtGenerated)).toBe("");
    expect(screen.queryByRole("status")).toBeNull();
    slow.open();
    await settle(0);
    expect(panel.onArtGenerated).toHaveBeenCalledOnce();
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("lets only the newest request deliver when an older one finishes later", async () => {
    localStorage.setItem("quillon-font", "Doom");
    const slow = gate();
    served.holds.set("Doom", slow.promise);
    const panel = renderPanel();
    await settle();
    expect(screen.getByRole("status").textContent).toBe("Generating...");
    fireEvent.click(screen.getByRole("button", { name: "Speed" }));
    await settle();
    const speed = await expected("Stronger Than All", { font: "Speed" });
    expect(panel.onArtGenerated).toHaveBeenCalledExactlyOnceWith(speed);
    expect(screen.queryByRole("status")).toBeNull();
    slow.open();
    await settle(0);
    expect(panel.onArtGenerated).toHaveBeenCalledOnce();
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Speed");
  });

  it.each([
    [
      "keeps the art of the letters and warns that the font lacks digits",
      "AREA51",
      "Stronger Than All",
      async () => expected("AREA51"),
      '"Stronger Than All" only supports letters — numbers are ignored',
    ],
    [
      "shows Standard when the font renders nothing",
      "#%",
      "Stronger Than All",
      async () => expected("#%", { font: "Standard" }),
      '"Stronger Than All" does not support these characters',
    ],
    [
      "shows Standard when the font fails",
      "Hi",
      "No Such Font",
      async () => expected("Hi", { font: "Standard" }),
      '"No Such Font" failed — showing Standard',
    ],
  ])("%s", async (_, text, font, art, warning) => {
    localStorage.setItem("quillon-text", text);
    localStorage.setItem("quillon-font", font);
    const panel = renderPanel({ externalText: text });
    await settle();
    expect(lastArt(panel.onArtGenerated)).toBe(await art());
    expect(screen.getByText(warning)).toBeTruthy();
  });

  it("shows the framed blank without a warning when a frame is set", async () => {
    localStorage.setItem("quillon-text", "#%");
    localStorage.setItem("quillon-options", '{"border":"single"}');
    const panel = renderPanel({ externalText: "#%" });
    await settle();
    expect(lastArt(panel.onArtGenerated)).toBe(await expected("#%", { border: "single" }));
    expect(lastArt(panel.onArtGenerated)).toMatch(/^┌─+┐\n│ +│\n/);
    expect(document.querySelector(".simple-warning")).toBeNull();
  });

  it("takes over the main window's text and a font picked on the wall", async () => {
    const panel = renderPanel();
    await settle();
    panel.rerender({ externalText: "Wall", selectedFont: "Big" });
    expect(textBox().value).toBe("Wall");
    await settle();
    expect(lastArt(panel.onArtGenerated)).toBe(await expected("Wall", { font: "Big" }));
    expect(localStorage.getItem("quillon-font")).toBe("Big");
  });
});

describe("art delivered some other way", () => {
  /** An FX tab with the greets and a transform, as buttons. */
  function DirectArt(props: EffectsPanelProps) {
    return (
      <div>
        <button onClick={() => props.setGreetsInput("Alpha, Beta")}>names</button>
        <button onClick={props.onGenerateGreets}>greets</button>
        <button onClick={() => props.onTransformArt((art) => art + "!")}>transform</button>
      </div>
    );
  }

  it.each<[string, (panel: ReturnType<typeof renderPanel>) => void]>([
    [
      "a greets block",
      (panel) => {
        fireEvent.click(screen.getByText("greets"));
        expect(lastArt(panel.onArtGenerated)).toContain("GREETINGS GO OUT TO:");
      },
    ],
    [
      "a transform",
      (panel) => {
        fireEvent.click(screen.getByText("transform"));
        expect(panel.onTransformArt).toHaveBeenCalledOnce();
      },
    ],
  ])("is not replaced by a generation started before %s", async (_name, deliver) => {
    localStorage.setItem("quillon-font", "Doom");
    const slow = gate();
    served.holds.set("Doom", slow.promise);
    const panel = renderPanel({ effectsPanel: DirectArt });
    fireEvent.click(screen.getByRole("button", { name: "FX" }));
    fireEvent.click(screen.getByText("names"));
    await settle();
    expect(screen.getByRole("status").textContent).toBe("Generating...");
    const calls = panel.onArtGenerated.mock.calls.length;
    deliver(panel);
    const delivered = panel.onArtGenerated.mock.calls.length;
    expect(delivered - calls).toBeLessThanOrEqual(1);
    slow.open();
    await settle(300);
    expect(panel.onArtGenerated.mock.calls.length).toBe(delivered);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("is not replaced by a generation started before a batch result", async () => {
    localStorage.setItem("quillon-text", "Hi");
    localStorage.setItem("quillon-font", "Doom");
    const slow = gate();
    served.holds.set("Doom", slow.promise);
    const panel = renderPanel({ externalText: "Hi" });
    await settle();
    expect(screen.getByRole("status").textContent).toBe("Generating...");
    fireEvent.click(screen.getByRole("button", { name: "Toggle batch font mode" }));
    fireEvent.click(screen.getByRole("button", { name: "Utility font category" }));
    fireEvent.click(screen.getByRole("option", { name: "Font: Big" }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Generate All" })));
    await settle(0);
    const batch = lastArt(panel.onArtGenerated);
    expect(batch).toContain("Big");
    const delivered = panel.onArtGenerated.mock.calls.length;
    slow.open();
    await settle(300);
    expect(panel.onArtGenerated.mock.calls.length).toBe(delivered);
    expect(lastArt(panel.onArtGenerated)).toBe(batch);
  });
});

describe("batch mode", () => {
  it("renders the text in every selected font, in the order they were picked", async () => {
    localStorage.setItem("quillon-text", "Hi");
    const panel = renderPanel({ externalText: "Hi" });
    await settle();
    fireEvent.click(screen.getByRole("button", { name: "Toggle batch font mode" }));
    fireEvent.click(screen.getByRole("button", { name: "Hardcore font category" }));
    fireEvent.click(screen.getByRole("option", { name: "Font: Doom" }));
    fireEvent.click(screen.getByRole("button", { name: "Utility font category" }));
    fireEvent.click(screen.getByRole("option", { name: "Font: Big" }));
    expect(screen.getByText("2 selected")).toBeTruthy();
    expect(document.querySelector(".font-picker-current")!.textContent).toBe("Stronger Than All");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Generate All" })));
    await settle(0);
    const doom = await expected("Hi", { font: "Doom" });
    const big = await expected("Hi", { font: "Big" });
    expect(lastArt(panel.onArtGenerated)).toBe(`--- Doom ---\n${doom}\n\n--- Big ---\n${big}`);
  });
});

describe("font hover preview", () => {
  it("shows Abc in the font under the pointer and drops it on leaving", async () => {
    renderPanel();
    const button = screen.getByRole("option", { name: "Font: Rammstein" });
    fireEvent.mouseEnter(button);
    await settle(0);
    const preview = document.querySelector(".font-preview pre")!;
    expect(preview.textContent).toBe(core().renderFontPreview("Rammstein", {}));
    fireEvent.mouseLeave(button);
    expect(document.querySelector(".font-preview")).toBeNull();
  });

  it("never shows a late preview of a font the pointer has left", async () => {
    const slow = gate();
    served.holds.set("Bloody", slow.promise);
    renderPanel();
    fireEvent.mouseEnter(screen.getByRole("option", { name: "Font: Bloody" }));
    fireEvent.mouseLeave(screen.getByRole("option", { name: "Font: Bloody" }));
    fireEvent.mouseEnter(screen.getByRole("option", { name: "Font: Graffiti" }));
    slow.open();
    await settle(0);
    expect(document.querySelector(".font-preview pre")!.textContent).toBe(
      core().renderFontPreview("Graffiti", {}),
    );
  });
});
