import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core, type EffectSettings } from "../core";
import { startFreshCore } from "../test/coreInstance";
import { gate, serveFontPack, type ServedFetch } from "../test/fontPack";
import { autoLogoPreviews } from "./AutoLogo";
import { EffectsPanel } from "./EffectsPanel";
import { generateArt } from "./generation";
import { SimplePanel, type SimplePanelProps } from "./SimplePanel";

// The panel re-renders its whole column per click: slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

let served: ServedFetch;

beforeEach(async () => {
  await startFreshCore();
  localStorage.clear();
  served = serveFontPack();
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const StartOptions = {
  border: "double",
  shadow: false,
  shadowStyle: "long",
  shadowDirection: "left",
  padding: 3,
  width: 100,
};

function renderPanel(overrides: Partial<SimplePanelProps> = {}) {
  localStorage.setItem("quillon-font", "Doom");
  localStorage.setItem("quillon-options", JSON.stringify(StartOptions));
  const spies = {
    onArtGenerated: vi.fn<(art: string) => void>(),
    onEffectsChanged: vi.fn<(effects: EffectSettings) => void>(),
    onTextChanged: vi.fn(),
    onTransformArt: vi.fn(),
  };
  const props: SimplePanelProps = {
    ...spies,
    selectedFont: null,
    externalText: "Hi",
    effectsPanel: EffectsPanel,
    ...overrides,
  };
  const view = render(<SimplePanel {...props} />);
  const rerender = (next: Partial<SimplePanelProps>) =>
    view.rerender(<SimplePanel {...props} {...next} />);
  return { ...spies, rerender };
}

/** The panel's look as it saves and reports it. */
function look(panel: ReturnType<typeof renderPanel>) {
  return {
    font: localStorage.getItem("quillon-font"),
    ...JSON.parse(localStorage.getItem("quillon-options")!),
    effects: panel.onEffectsChanged.mock.calls.at(-1)?.[0],
  };
}

const activeMood = () =>
  screen
    .getAllByRole("radio")
    .filter((radio) => radio.getAttribute("aria-checked") === "true")
    .map((radio) => radio.getAttribute("aria-label"));

const moodButton = (name: string) =>
  screen.getByRole("radio", { name: new RegExp(`^Mood: ${name} - `) });
const click = (element: Element) => act(() => fireEvent.click(element));

async function tickReflection() {
  await click(screen.getByRole("button", { name: "FX" }));
  await click(screen.getByRole("checkbox", { name: "Reflection" }));
}

/** The preview the core makes of the style's art for `sample`. */
const art = async (sample: string, name: string) =>
  core().autoLogoPreview(await generateArt(sample, core().autoLogoPreviewOptions(name)!), name);

// First in the file: the engine keeps every font it parsed for the whole run, so "Colossal" can
// fail only before any test has rendered it.
describe("an Auto Logo preview whose font fails", () => {
  it("shows the style whose font fails as its name in brackets, the others unaffected", async () => {
    served.overrides.set("Colossal", 404);
    const previews = await autoLogoPreviews("Hi");
    expect(previews["Heavy Block"]).toBe("[Heavy Block]");
    expect(previews["3D Double"]).toBe(await art("Hi", "3D Double"));
  });
});

describe("the mood row", () => {
  it("offers the eight moods in order with their icons, tooltips and accessible labels", () => {
    renderPanel();
    const group = screen.getByRole("radiogroup", { name: "Mood presets" });
    const radios = within(group).getAllByRole("radio");
    expect(radios.map((radio) => radio.textContent)).toEqual([
      ">>Cyberpunk",
      "C>Retro C64",
      "}{Gothic Dark",
      "**Neon Glow",
      "##Industrial",
      ">_Oldskool BBS",
      "--Minimal Clean",
      "~~Psychedelic",
    ]);
    expect(radios[3].getAttribute("title")).toBe("Bright city lights");
    expect(radios[3].getAttribute("aria-label")).toBe("Mood: Neon Glow - Bright city lights");
    expect(activeMood()).toEqual([]);
  });

  it.each(
    core()
      .moodPresets()
      .map((mood) => [mood.name, mood] as const),
  )(
    "%s sets font, frame, shadow, padding and the effects whole, and keeps the rest",
    async (name, mood) => {
      const panel = renderPanel();
      await tickReflection();
      await click(moodButton(name));
      expect(look(panel)).toEqual({
        font: mood.font,
        border: mood.border,
        shadow: mood.shadow,
        padding: mood.padding,
        shadowStyle: "long",
        shadowDirection: "left",
        width: 100,
        effects: mood.effects,
      });
      expect(activeMood()).toEqual([`Mood: ${name} - ${mood.description}`]);
      expect(moodButton(name).className).toContain("wb-gadget-selected");
    },
  );
});

describe("the end of a mood", () => {
  it.each([
    [
      "an option set by hand",
      async () => {
        await click(screen.getByRole("button", { name: "Style" }));
        await click(screen.getByRole("checkbox", { name: "Toggle shadow" }));
      },
    ],
    [
      "an effect ticked by hand",
      async () => {
        await click(screen.getByRole("button", { name: "FX" }));
        await click(screen.getByRole("checkbox", { name: "Scanlines" }));
      },
    ],
    [
      "a slider moved by hand",
      async () => {
        await click(screen.getByRole("button", { name: "FX" }));
        const slider = screen.getByRole("slider", { name: "Glitch intensity: 2" });
        act(() => fireEvent.change(slider, { target: { value: "4" } }));
      },
    ],
  ])("comes with %s, which keeps the rest of the mood's look", async (_, change) => {
    const panel = renderPanel();
    await click(moodButton("Cyberpunk"));
    await change();
    expect(activeMood()).toEqual([]);
    expect(look(panel)).toMatchObject({ font: "Cyberlarge", border: "circuit", padding: 1 });
  });

  it("comes with Use, which keeps the padding, takes the style's look and closes the list", async () => {
    const panel = renderPanel();
    await click(moodButton("Neon Glow"));
    await click(screen.getByRole("button", { name: "Auto Logo" }));
    expect(screen.getByRole("button", { name: "Close Auto Logo" })).toBeTruthy();
    await click(screen.getByRole("button", { name: "Use Heavy Block" }));
    expect(activeMood()).toEqual([]);
    expect(look(panel)).toEqual({
      ...StartOptions,
      font: "Colossal",
      border: "block",
      shadow: true,
      padding: 1,
      effects: {},
    });
    expect(screen.queryByRole("list", { name: "Auto Logo styles" })).toBeNull();
    expect(screen.getByRole("button", { name: "Auto Logo" })).toBeTruthy();
  });
});

describe("a font chosen while a mood is active or not", () => {
  const chooseSuggestion = () => click(screen.getByRole("button", { name: "Graffiti" }));
  const chooseOnWall = (panel: ReturnType<typeof renderPanel>) =>
    act(() => panel.rerender({ selectedFont: "Graffiti" }));

  it.each([
    ["a suggestion", chooseSuggestion],
    ["the font wall", chooseOnWall],
  ])("from %s resets the look to the defaults with the font after a mood", async (_, choose) => {
    const panel = renderPanel({ externalText: "Hello" });
    await click(moodButton("Cyberpunk"));
    await choose(panel);
    const { effects: _none, ...defaults } = core().defaultGenerationOptions();
    expect(look(panel)).toEqual({
      font: "Graffiti",
      border: defaults.border,
      shadow: defaults.shadow,
      shadowStyle: defaults.shadowStyle,
      shadowDirection: defaults.shadowDirection,
      padding: 0,
      width: 80,
      effects: {},
    });
    expect(activeMood()).toEqual([]);
  });

  it.each([
    ["a suggestion", chooseSuggestion],
    ["the font wall", chooseOnWall],
  ])("from %s changes only the font without a mood", async (_, choose) => {
    const panel = renderPanel({ externalText: "Hello" });
    await tickReflection();
    await choose(panel);
    expect(look(panel)).toEqual({
      ...StartOptions,
      font: "Graffiti",
      effects: { reflection: true },
    });
  });
});

describe("Auto Logo previews", () => {
  it.each([
    ["  Stronger Than All  ", "Stronger Tha"],
    ["", "Logo"],
    [" \n\t ", "Logo"],
  ])("render %j as %j, the first 4 lines of each style", async (text, sample) => {
    const previews = await autoLogoPreviews(text);
    expect(Object.keys(previews)).toEqual(
      core()
        .autoLogoStyles()
        .map((style) => style.name),
    );
    for (const name of Object.keys(previews)) {
      expect(previews[name]).toBe(await art(sample, name));
      expect(previews[name].split("\n").length).toBeLessThanOrEqual(4);
    }
  });

  it("renders the styles one after the other, not side by side", async () => {
    const first = gate();
    served.holds.set("Colossal", first.promise);
    const pending = autoLogoPreviews("Hi");
    await vi.waitFor(() => expect(served.reads).toContain("Colossal"));
    expect(served.reads).not.toContain("Fraktur");
    first.open();
    await pending;
    const order = ["Colossal", "3D-ASCII", "Graffiti", "Speed", "Fraktur"];
    expect(served.reads.filter((id) => order.includes(id))).toEqual(order);
  });
});
