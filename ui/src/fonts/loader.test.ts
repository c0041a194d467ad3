import { beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { serveFontPack, type ServedFetch } from "../test/fontPack";
import { ensureFontLoaded, renderFontPreview } from "./loader";

let served: ServedFetch;

beforeEach(() => {
  vi.unstubAllGlobals();
  core().forgetLoadedFonts();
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
