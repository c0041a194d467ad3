import { beforeEach, describe, expect, it } from "vitest";
import { callWithFonts, prefetchFontAssets } from "../fonts/fontAssets";
import { startFreshCore } from "../test/coreInstance";
import { serveFontPack, type ServedFetch } from "../test/fontPack";
import { generateArt, generateBatch, generateSimpleArt } from "./generation";

let served: ServedFetch;

beforeEach(async () => {
  await startFreshCore();
  served = serveFontPack();
});

describe("generateArt", () => {
  it("reads the font on first use and renders with the options over the defaults", async () => {
    const art = await generateArt("HELLO", { font: "Standard", border: "single" });
    expect(served.reads).toEqual(["Standard"]);
    expect(art.split("\n")[0]).toBe("┌" + "─".repeat(art.split("\n")[1].length - 2) + "┐");
  });

  it("fails with the engine's error for a font outside the catalogue", async () => {
    await expect(generateArt("Hi", { font: "ANSI Compact" })).rejects.toThrow(
      "Font is not loaded: ANSI Compact",
    );
  });
});

describe("reading fonts ahead", () => {
  it("hands a read started ahead to the font's next use only", async () => {
    prefetchFontAssets(["Doom"]);
    expect(served.reads).toEqual(["Doom"]);
    await generateSimpleArt("Hi", { font: "Doom" });
    expect(served.reads).toEqual(["Doom"]);
    await startFreshCore();
    await generateSimpleArt("Hi", { font: "Doom" });
    expect(served.reads).toEqual(["Doom", "Doom"]);
  });
});

describe("generateSimpleArt", () => {
  it("answers a blank text at once, without reading or waiting", async () => {
    let waited = false;
    const result = await generateSimpleArt(
      " \n\t",
      { font: "Doom" },
      { onWait: () => (waited = true) },
    );
    expect(result).toEqual({ art: "", warning: undefined });
    expect(served.reads).toEqual([]);
    expect(waited).toBe(false);
  });

  it("reads only the requested font when it renders", async () => {
    await generateSimpleArt("Hi", { font: "Doom" });
    expect(served.reads).toEqual(["Doom"]);
  });

  it("gives up when a newer request took over during the wait", async () => {
    expect(await generateSimpleArt("Hi", { font: "Doom" }, { isCurrent: () => false })).toBe(
      undefined,
    );
  });
});

describe("callWithFonts", () => {
  it("fetches what the call missed and calls again until nothing new is missing", async () => {
    const seen: string[][] = [];
    const result = await callWithFonts((texts) => {
      seen.push(Object.keys(texts));
      return { wanted: ["Doom", "Big", "No Such Font"].filter((id) => !(id in texts)) };
    });
    expect(seen).toEqual([[], ["Doom", "Big"]]);
    expect(result!.wanted).toEqual(["No Such Font"]);
  });
});

describe("batch rendering", () => {
  it("joins the entries with an empty line and marks a failing font", async () => {
    const doom = await generateArt("Yo", { font: "Doom" });
    expect(await generateBatch("Yo", {}, ["Doom", "Nope"])).toBe(
      `--- Doom ---\n${doom}\n\n--- Nope --- [error]`,
    );
  });
});
