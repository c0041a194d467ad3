// What the tests of the whole main window share: a fresh store, the font pack served, fake timers,
// and stand-ins for the panels the window is handed.
import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import type { EffectsPanelProps } from "../generate/SimplePanel";
import { recordingContextOf } from "./dom-shims";
import { serveFontPack } from "./fontPack";

/** Each test starts with an empty store, the font pack served and the timers faked. */
export function setUpMainWindowTests() {
  beforeEach(() => {
    localStorage.clear();
    serveFontPack();
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });
}

/** Lets `ms` of fake time pass and every font read and render settle. */
export async function settleFor(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

/** An FX tab with just what these tests need: the rainbow, its vertical style and a transform. */
export function FakeEffects({ effects, updateEffect, onTransformArt }: EffectsPanelProps) {
  return (
    <div>
      <button
        aria-pressed={effects.rainbow === true}
        onClick={() => updateEffect("rainbow", !effects.rainbow)}
      >
        rainbow
      </button>
      <button onClick={() => updateEffect("rainbowStyle", "vertical")}>vertical</button>
      <button onClick={() => onTransformArt((art) => art.toLowerCase() + "!")}>transform</button>
    </div>
  );
}

/** The colours the preview's canvas drew its characters in, in drawing order. */
export const drawnColours = () =>
  recordingContextOf(document.querySelector("canvas")!)!.texts.map((text) => text.color);

export const chooseTab = (name: string) => fireEvent.click(screen.getByRole("tab", { name }));
