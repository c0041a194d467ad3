// What the interface hands the core arrives as it was sent: options are read by key and type
// (a value of another type counts as absent), texts of any length and script cross intact, and
// results come back as { ok, value } or { ok, error }.
import { beforeAll, describe, expect, it, vi } from "vitest";
import { serveFontPack } from "../test/fontPack";
import { readFontAsset } from "../fonts/fontAssets";
import { ensureFontLoaded } from "../fonts/loader";
import { core, type GenerationOptions, type PartialGenerationOptions } from ".";

// Longer than the room kept for a short option, past ASCII, with a zero inside.
const longName = "Ünïcödé\u0000" + "x".repeat(200) + "→";

beforeAll(async () => {
  serveFontPack();
  await ensureFontLoaded("Standard");
});

describe("options read by key and type", () => {
  const defaults = () => core().defaultGenerationOptions();
  const merged = (partial: unknown) =>
    core().mergeOptions(undefined as never, partial as PartialGenerationOptions);

  it.each<[string, unknown, (options: GenerationOptions) => unknown, unknown]>([
    ["a string", { font: "Big" }, (o) => o.font, "Big"],
    ["a long string with a zero inside", { font: longName }, (o) => o.font, longName],
    ["an empty string", { borderTitle: "" }, (o) => o.borderTitle, ""],
    ["a number for a string", { font: 42 }, (o) => o.font, "default"],
    ["null for a string", { font: null }, (o) => o.font, "default"],
    ["a whole number", { width: 20 }, (o) => o.width, 20],
    ["a fraction, cut to a whole number", { width: 12.7 }, (o) => o.width, 12],
    ["a negative number", { padding: -3 }, (o) => o.padding, -3],
    ["a string for a number", { width: "20" }, (o) => o.width, "default"],
    ["a number out of range", { width: 3e9 }, (o) => o.width, "default"],
    ["NaN", { width: NaN }, (o) => o.width, "default"],
    ["true", { shadow: true }, (o) => o.shadow, true],
    ["false over a true base", { shadow: false }, (o) => o.shadow, false],
    ["a number for a boolean", { shadow: 1 }, (o) => o.shadow, "default"],
    ["a nested object", { effects: { outline: true, leetLevel: 2 } }, (o) => o.effects, "nested"],
    // Read together, these strings overflow the room kept for them, so they are read again.
    [
      "several strings, long together, around other values",
      {
        font: longName,
        horizontalLayout: 7,
        verticalLayout: "full",
        width: 30,
        borderTitle: "",
        shadowStyle: "→".repeat(100),
        shadowDirection: null,
        border: longName + "!",
      },
      (o) => [o.font, o.verticalLayout, o.width, o.borderTitle, o.shadowStyle, o.border],
      [longName, "full", 30, "", "→".repeat(100), longName + "!"],
    ],
  ])("%s", (_, partial, pick, expected) => {
    const base = core().mergeOptions(defaults(), { shadow: true });
    const got = pick(core().mergeOptions(base, partial as PartialGenerationOptions));
    if (expected === "default") expect(got).toEqual(pick(base));
    else if (expected === "nested") {
      expect(got).toMatchObject({ outline: true, leetLevel: 2 });
    } else expect(got).toEqual(expected);
  });

  it.each([undefined, null, "not an object", 7])("reads nothing from %s", (partial) => {
    expect(merged(partial)).toEqual(defaults());
  });
});

describe("texts and results", () => {
  const standard = { font: "Standard", verticalLayout: "full" };

  it("returns the art as the value of an ok result", () => {
    const result = core().renderText("Hi", standard);
    expect(result.ok).toBe(true);
    expect(result.ok && result.value.split("\n")).toHaveLength(6);
  });

  it.each([
    ["a short name", longName],
    // Tens of kilobytes of three-byte characters, some split where the text is cut to decode it.
    ["a name of 90 kB", "€".repeat(30000)],
  ])("returns the error with %s as it was given", (_, name) => {
    expect(core().renderText("Hi", { font: name })).toEqual({
      ok: false,
      error: "Font is not loaded: " + name,
    });
  });

  it.each([
    ["a short input past ASCII", 2, "äÖü", "ä😀Öü"],
    ["a long input past ASCII", 150, "äÖü", "ä😀Öü"],
    // An answer of a few hundred kilobytes, decoded in pieces.
    ["a long ASCII input", 3000, "Hi", "Hi"],
  ])("draws %s as its lines stacked", (_, lines, drawn, line) => {
    // The font has no glyph for the emoji, a pair of UTF-16 code units, so it draws nothing.
    const one = core().renderText(drawn, standard);
    if (!one.ok) throw new Error(one.error);
    const many = core().renderText(Array(lines).fill(line).join("\n"), standard);
    expect(many).toEqual({ ok: true, value: Array(lines).fill(one.value).join("\n") });
  });

  // In Node a TextDecoder once given { stream: true } leaves its fast path for good, and every
  // later answer decoded by it takes several times as long.
  it("decodes a long answer past ASCII without the decoder's stream option", () => {
    const decode = vi.spyOn(TextDecoder.prototype, "decode");
    try {
      expect(core().renderText("Hi", { font: "a€😀".repeat(20000) })).toMatchObject({ ok: false });
      expect(decode).toHaveBeenCalled();
      expect(decode.mock.calls.filter(([, options]) => options?.stream)).toEqual([]);
    } finally {
      decode.mockRestore();
    }
  });
});

describe("results of every size, one after another", () => {
  // Each row of a full-width render is the glyph's row repeated once per letter: rows from a few
  // bytes to past 4 kB, made and freed in turn, must each come back whole.
  it("draws each width the same, whatever was drawn before", () => {
    const full = { font: "Standard", horizontalLayout: "full" };
    const draw = (letters: number) => {
      const result = core().renderText("W".repeat(letters), full);
      if (!result.ok) throw new Error(result.error);
      return result.value;
    };
    const glyph = draw(1).split("\n");
    const widths = Array.from({ length: 45 }, (_, i) => 1 + i * 3);
    for (const letters of [...widths, ...widths.reverse()]) {
      expect(draw(letters).split("\n")).toEqual(glyph.map((row) => row.repeat(letters)));
    }
  });
});

describe("renderText and generateArt called without embind", () => {
  const text = "Hello world";
  const render = (options: unknown) => core().renderText(text, options as never);

  // Each pair must draw alike: the options are read by key and type in JavaScript, where a value
  // of another type counts as absent, as the bindings read every other call's options.
  it.each<[string, unknown, unknown]>([
    ["no options", undefined, {}],
    ["null options", null, {}],
    ["a number for options", 7, {}],
    ["a string for options", "font", {}],
    ["a number for the font", { font: 42 }, { font: "Standard" }],
    ["an empty font", { font: "" }, { font: "Standard" }],
    ["a string for the width", { width: "20" }, {}],
    ["a fraction for the width", { width: 20.9 }, { width: 20 }],
    ["a width out of range", { width: 3e9 }, {}],
    ["NaN for the width", { width: NaN }, {}],
    ["a number for a layout", { horizontalLayout: 3, verticalLayout: null }, {}],
    ["a layout past ASCII", { horizontalLayout: "fülł", width: 20 }, { width: 20 }],
  ])("reads %s as its plain equivalent", (_, options, plain) => {
    expect(render(options)).toEqual(render(plain));
  });

  it("tells the options apart when they differ", () => {
    const drawn = [{}, { width: 20 }, { horizontalLayout: "full" }, { font: "Nope" }].map(render);
    expect(new Set(drawn.map((result) => JSON.stringify(result))).size).toBe(4);
  });

  // The text and the option names share one room in the module's memory, which grows for a long
  // text and is used again by the calls after it.
  it("reads each call's text and font apart, after a long text and a short one", () => {
    const short = core().renderText("Hi", { font: "Standard", width: 80 });
    const long = core().renderText("é".repeat(3000), { font: "Standard", width: 200 });
    expect(long.ok && long.value.length).toBeGreaterThan(3000);
    expect(core().renderText("Hi", { font: "Standard", width: 80 })).toEqual(short);
    expect(core().renderText("Hi", { font: longName })).toEqual({
      ok: false,
      error: "Font is not loaded: " + longName,
    });
  });

  it.each([undefined, 5, { length: 2 }, new Uint8Array([72, 105])])(
    "refuses %s as the text",
    (input) => {
      expect(() => core().renderText(input as never, {})).toThrow(TypeError);
      expect(() => core().generateArt(input as never, {}, {})).toThrow(TypeError);
    },
  );

  it("answers with the fonts it missed, then draws once they are given", async () => {
    const missed = core().generateArt("Hi", { font: "Banner" }, {});
    expect(missed).toMatchObject({ ok: false, wanted: ["Banner"] });
    const banner = (await readFontAsset("Banner"))!;
    const drawn = core().generateArt("Hi", { font: "Banner" }, { Banner: banner });
    expect(drawn).toMatchObject({ ok: true, wanted: [] });
    expect(core().generateArt("Hi", { font: "Banner" }, {})).toEqual(drawn);
  });
});
