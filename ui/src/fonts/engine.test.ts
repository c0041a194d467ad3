import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { serveFontPack } from "../test/fontPack";
import { engineDefaults, loadFont, text } from "./engine";
import { ensureFontLoaded } from "./loader";

beforeAll(async () => {
  serveFontPack();
  await ensureFontLoaded("Standard");
});

afterEach(() => {
  engineDefaults.fetchFontIfMissing = true;
});

const helloStandard = [
  "  _   _      _ _       ",
  " | | | | ___| | | ___  ",
  " | |_| |/ _ \\ | |/ _ \\ ",
  " |  _  |  __/ | | (_) |",
  " |_| |_|\\___|_|_|\\___/ ",
  "                       ",
].join("\n");

describe("text", () => {
  it.each([
    ["a record", { font: "Standard" }],
    ["a font name", "Standard"],
    ["nothing (the default font)", undefined],
  ])("renders with options given as %s", async (_, options) => {
    expect(await text("Hello", options)).toBe(helloStandard);
  });

  it("converts its input to a string", async () => {
    expect(await text(42, "Standard")).toBe(await text("42", "Standard"));
  });

  it("hands the result to a callback given as the second argument", async () => {
    const callback = vi.fn();
    expect(await text("Hello", callback)).toBe(helloStandard);
    expect(callback).toHaveBeenCalledExactlyOnceWith(null, helloStandard);
  });

  it("reports a failure to the callback and completes with the empty string", async () => {
    const callback = vi.fn();
    expect(await text("Hi", { font: "Missing" }, callback)).toBe("");
    expect(callback).toHaveBeenCalledOnce();
    expect(callback.mock.calls[0][0].message).toBe("Network response was not ok: 404");
  });

  it("rejects without a callback", async () => {
    await expect(text("Hi", "Missing")).rejects.toThrow("Network response was not ok: 404");
  });

  it("calls the callback a second time with the error the callback itself threw", async () => {
    const calls: (string | null)[] = [];
    const result = await text("Hi", "Standard", (error) => {
      calls.push(error ? error.message : null);
      if (!error) throw new Error("decoration failed");
    });
    expect(result).toBe("");
    expect(calls).toEqual([null, "decoration failed"]);
  });
});

describe("loadFont", () => {
  it("answers a cached font's options", async () => {
    const options = await loadFont("Standard");
    expect(options).toMatchObject({ hardBlank: "$", height: 6, fullLayout: 24463 });
  });

  it("fails without fetching when fetching is off", async () => {
    engineDefaults.fetchFontIfMissing = false;
    await expect(loadFont("Doom")).rejects.toThrow("Font is not loaded: Doom");
  });

  it("reports an answer that is not a font as the parser's error", async () => {
    vi.stubGlobal("fetch", async () => new Response("<!doctype html><html></html>"));
    await expect(loadFont("Doom")).rejects.toThrow("FIGlet header contains invalid values.");
    serveFontPack();
  });
});
