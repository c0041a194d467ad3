import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { core, type MoodPreset } from "../core";
import { MoodSelector } from "./MoodSelector";

const names = core()
  .moodPresets()
  .map((mood) => mood.name);

/** The row with the chosen mood held as the Simple panel holds it; `chosen` records each choice. */
function renderRow(initial: string | null = null) {
  const chosen = vi.fn<(mood: MoodPreset) => void>();
  function Holder() {
    const [active, setActive] = useState(initial);
    return (
      <MoodSelector
        activeMood={active}
        onSelect={(mood) => {
          chosen(mood);
          setActive(mood.id);
        }}
      />
    );
  }
  render(<Holder />);
  return chosen;
}

const radios = () => screen.getAllByRole("radio");
const tabStops = () => radios().filter((radio) => radio.tabIndex === 0);
const nameOf = (radio: Element) => radio.textContent!.slice(2);

describe("the mood row's keys", () => {
  it.each([
    [null, names[0]],
    ["gothic", "Gothic Dark"],
  ])("holds one tab stop, on the chosen mood (%s) or else the first", (active, stop) => {
    renderRow(active);
    expect(tabStops().map(nameOf)).toEqual([stop]);
  });

  it.each([
    ["ArrowRight", 0, 1],
    ["ArrowDown", 2, 3],
    ["ArrowLeft", 3, 2],
    ["ArrowUp", 1, 0],
    ["Home", 5, 0],
    ["End", 2, names.length - 1],
  ])("%s from mood %i moves the focus to mood %i and chooses it", (key, from, to) => {
    const chosen = renderRow(core().moodPresets()[from].id);
    fireEvent.keyDown(radios()[from], { key });
    expect(document.activeElement).toBe(radios()[to]);
    expect(chosen.mock.calls.map(([mood]) => mood.name)).toEqual([names[to]]);
    expect(radios()[to].getAttribute("aria-checked")).toBe("true");
    expect(tabStops().map(nameOf)).toEqual([names[to]]);
  });

  it.each([
    ["ArrowLeft at the first", 0, { key: "ArrowLeft" }],
    ["ArrowRight at the last", names.length - 1, { key: "ArrowRight" }],
    ["Tab", 2, { key: "Tab" }],
    ["Alt+ArrowRight", 2, { key: "ArrowRight", altKey: true }],
  ])("%s chooses nothing anew", (_, from, init) => {
    const chosen = renderRow(core().moodPresets()[from].id);
    fireEvent.keyDown(radios()[from], init);
    expect(chosen).not.toHaveBeenCalled();
  });
});
