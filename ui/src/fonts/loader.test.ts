import { beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { generateSimpleArt } from "../generate/generation";
import { startFreshCore } from "../test/coreInstance";
import { gate, serveFontPack, type ServedFetch } from "../test/fontPack";
import { ensureFontLoaded, preloadFonts, renderFontPreview } from "./loader";

let served: ServedFetch;

beforeEach(async () => {
  vi.unstubAllGlobals();
  await startFreshCore();
  served = serveFontPack();
});

describe("ensureFontLoaded", () => {
  it("reads a font once and then answers from the loaded set", async () => {
    expect(await ensureFontLoaded("Standard")).toBe(true);
    expect(served.reads).toEqual(["Standard"]);
    expect(await ensureFontLoaded("Standard")).toBe(true);
    expect(served.reads).toEqual(["Standard"]);
  });

  it("loads Standard for an id without a font file, and the id still fails to render", async () => {
    expect(await ensureFontLoaded("ANSI Compact")).toBe(true);
    expect(served.reads).toEqual(["Standard"]);
    expect(core().renderText("Hi", { font: "ANSI Compact" })).toEqual({
      ok: false,
      error: "Font is not loaded: ANSI Compact",
    });
  });

  it.each([
    ["a text the parser rejects", "not a font"],
    ["a failed read", 500],
  ])("falls back to Standard after %s, and tries the font again next time", async (_, answer) => {
    served.overrides.set("Doom", answer);
    expect(await ensureFontLoaded("Doom")).toBe(true);
    expect(served.reads).toEqual(["Doom", "Standard"]);
    expect(core().isFontLoaded("Doom")).toBe(false);
    served.overrides.delete("Doom");
    expect(await ensureFontLoaded("Doom")).toBe(true);
    expect(served.reads).toEqual(["Doom", "Standard", "Doom"]);
  });

  it("answers false when Standard itself cannot be read", async () => {
    served.overrides.set("Standard", 404);
    expect(await ensureFontLoaded("Standard")).toBe(false);
    expect(await ensureFontLoaded("Nonexistent")).toBe(false);
  });
});

describe("preloadFonts", () => {
  // A generation can start before, while or after the file comes in: the font is read once and
  // parsed before the generation needs it or by the generation itself.
  it.each([
    ["before the file comes in", "before"],
    ["after the file came in", "after"],
  ])("reads the font once for a generation that starts %s", async (_, when) => {
    const slow = gate();
    served.holds.set("Doom", slow.promise);
    const preloading = preloadFonts("Doom", ["Doom"]);
    let generating: Promise<unknown> | undefined;
    if (when === "before") generating = generateSimpleArt("Hi", { font: "Doom" });
    slow.open();
    await preloading;
    expect(core().isFontLoaded("Doom")).toBe(true);
    generating ??= generateSimpleArt("Hi", { font: "Doom" });
    expect(await generating).toEqual({
      art: expect.stringContaining("|"),
      warning: undefined,
    });
    expect(served.reads).toEqual(["Doom"]);
  });

  it("reads again once the first read has been used", async () => {
    await preloadFonts("Doom", ["Doom"]);
    await startFreshCore();
    await generateSimpleArt("Hi", { font: "Doom" });
    expect(served.reads).toEqual(["Doom", "Doom"]);
  });
});

describe("renderFontPreview", () => {
  it("renders Abc in the font", async () => {
    expect(await renderFontPreview("Standard")).toBe(
      [
        "     _    _          ",
        "    / \\  | |__   ___ ",
        "   / _ \\ | '_ \\ / __|",
        "  / ___ \\| |_) | (__ ",
        " /_/   \\_\\_.__/ \\___|",
        "                     ",
      ].join("\n"),
    );
  });

  it("shows the id itself when the font cannot render", async () => {
    expect(await renderFontPreview("Not A Font")).toBe("Not A Font");
  });
});
