import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { core, type EffectSettings, type GreetsStyle } from "../core";
import { EffectsPanel } from "./EffectsPanel";
import { greetsArt } from "./greets";

/** The tab over a record it owns, as the Simple panel holds it. */
function Harness({
  initial = {},
  onTransformArt,
  onGenerateGreets = () => {},
}: {
  initial?: EffectSettings;
  onTransformArt?: (transform: (art: string) => string) => void;
  onGenerateGreets?: () => void;
}) {
  const [effects, setEffects] = useState(initial);
  const [greetsInput, setGreetsInput] = useState("");
  const [greetsStyle, setGreetsStyle] = useState<GreetsStyle>("dots");
  return (
    <>
      <EffectsPanel
        effects={effects}
        updateEffect={(key, value) => setEffects((current) => ({ ...current, [key]: value }))}
        greetsInput={greetsInput}
        setGreetsInput={setGreetsInput}
        greetsStyle={greetsStyle}
        setGreetsStyle={setGreetsStyle}
        onGenerateGreets={onGenerateGreets}
        onTransformArt={onTransformArt}
      />
      <output data-testid="record">{JSON.stringify(effects)}</output>
    </>
  );
}

const record = () => JSON.parse(screen.getByTestId("record").textContent!);
const box = (name: string) => screen.getByRole("checkbox", { name });
const selected = () =>
  Array.from(document.querySelectorAll(".effect-parameter .wb-gadget-selected")).map(
    (button) => button.textContent,
  );

describe("effect check boxes", () => {
  it("lists the nine effects in order, each with its description", () => {
    render(<Harness />);
    expect(screen.getAllByRole("checkbox").map((b) => b.getAttribute("aria-label"))).toEqual([
      "Rainbow Gradient",
      "Reflection",
      "Scanlines",
      "Vertical Stretch",
      "Glitch",
      "Outline",
      "PETSCII Mode",
      "1337 Speak",
      "Scroll Text",
    ]);
    expect(box("Glitch").textContent).toContain("Data corruption / displacement");
  });

  it.each([
    ["Reflection", "Reflection depth: 3", "reflectionDepth"],
    ["Glitch", "Glitch intensity: 2", "glitchIntensity"],
  ])("ticking %s shows its slider at the default without writing it", (name, slider, key) => {
    render(<Harness />);
    expect(screen.queryByRole("slider")).toBeNull();
    fireEvent.click(box(name));
    expect(screen.getByRole("slider", { name: slider })).toBeTruthy();
    expect(record()).toEqual({ [name === "Glitch" ? "glitch" : "reflection"]: true });
    expect(record()[key]).toBeUndefined();
  });

  it.each([
    ["Rainbow Gradient", "Rainbow style: vertical", { rainbow: true, rainbowStyle: "vertical" }],
    ["1337 Speak", "Leet speak level 3", { leetSpeak: true, leetLevel: 3 }],
  ])("ticking %s selects no choice until one is made", (name, choice, expected) => {
    render(<Harness />);
    fireEvent.click(box(name));
    expect(selected()).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: choice }));
    expect(record()).toEqual(expected);
    expect(selected()).toHaveLength(1);
  });

  it("unticking keeps the parameters and hides their control; keys tick with Enter and Space", () => {
    render(<Harness initial={{ glitch: true, glitchIntensity: 5 }} />);
    expect(screen.getByRole("slider", { name: "Glitch intensity: 5" })).toBeTruthy();
    fireEvent.keyDown(box("Glitch"), { key: " " });
    expect(record()).toEqual({ glitch: false, glitchIntensity: 5 });
    expect(screen.queryByRole("slider")).toBeNull();
    fireEvent.keyDown(box("Outline"), { key: "Enter" });
    expect(box("Outline").getAttribute("aria-checked")).toBe("true");
  });
});

describe("transforms", () => {
  it("hand the core's transforms to the main window, and do nothing without it", () => {
    const onTransformArt = vi.fn();
    const view = render(<Harness onTransformArt={onTransformArt} />);
    for (const name of ["Mirror horizontal", "Mirror vertical", "Make symmetric"])
      fireEvent.click(screen.getByRole("button", { name }));
    const results = onTransformArt.mock.calls.map(([transform]) => transform("ab\ncd"));
    expect(results).toEqual([
      core().mirrorHorizontal("ab\ncd"),
      core().mirrorVertical("ab\ncd"),
      core().makeSymmetric("ab\ncd"),
    ]);
    view.unmount();
    render(<Harness />);
    expect(() =>
      fireEvent.click(screen.getByRole("button", { name: "Mirror horizontal" })),
    ).not.toThrow();
  });
});

describe("greets", () => {
  it("splits the input at runs of commas and line feeds, trimmed, empty names dropped", () => {
    expect(greetsArt("Alpha, Beta Crew,,\nGamma", "commas", 40)).toBe(
      ">>> GREETZ <<<\nAlpha, Beta Crew, Gamma",
    );
    expect(greetsArt(" ,, ,\n, ", "lined", 40)).toBe("");
    expect(greetsArt(" \n\t ", "dots", 40)).toBeUndefined();
  });

  it.each([
    [
      "dots",
      [
        "─".repeat(40),
        "GREETINGS GO OUT TO:",
        "",
        " ".repeat(7) + "Alpha · Beta Crew · Gamma" + " ".repeat(8),
        "",
        "─".repeat(40),
      ],
    ],
    [
      "boxed",
      [
        "┌" + "─".repeat(19) + "┬" + "─".repeat(19) + "┐",
        "│ " + core().centerText("G R E E T I N G S", 37) + " │",
        "├" + "─".repeat(19) + "┼" + "─".repeat(19) + "┤",
        "│ Alpha             │ Beta Crew         │",
        "│ Gamma             │                   │",
        "└" + "─".repeat(19) + "┴" + "─".repeat(19) + "┘",
      ],
    ],
  ])("lays the names out as %s at width 40", (style, lines) => {
    expect(greetsArt("Alpha, Beta Crew,,\nGamma", style as GreetsStyle, 40)).toBe(lines.join("\n"));
  });

  it("binds the box and the style, and calls the generator", () => {
    const onGenerateGreets = vi.fn();
    render(<Harness onGenerateGreets={onGenerateGreets} />);
    const input = screen.getByLabelText("Greets input: comma-separated group names");
    act(() => fireEvent.change(input, { target: { value: "A, B" } }));
    expect((input as HTMLTextAreaElement).value).toBe("A, B");
    const styles = ["dots", "commas", "lined", "boxed"].map((style) =>
      screen.getByRole("button", { name: `Greets style: ${style}` }),
    );
    expect(styles.map((button) => button.textContent)).toEqual([
      "Dots",
      "Commas",
      "Lined",
      "Boxed",
    ]);
    expect(styles[0].getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(styles[3]);
    expect(styles[3].getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(screen.getByRole("button", { name: "Generate greets section" }));
    expect(onGenerateGreets).toHaveBeenCalledOnce();
  });
});
