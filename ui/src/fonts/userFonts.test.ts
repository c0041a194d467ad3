import { readFileSync } from "node:fs";
import path from "node:path";
import { zipSync } from "fflate";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { startFreshCore } from "../test/coreInstance";
import { fontPackDir } from "../../build/assets";
import {
  addFontFile,
  isUserFont,
  lastFontMessage,
  removeUserFont,
  restoreUserFonts,
  UserFontsKey,
} from "./userFonts";

// A height-1 font whose glyphs are their character, "A" drawn with a Latin-1 byte; no German
// glyphs, as in the C64 collection.
function fontBytes(): Uint8Array {
  const rows = ["flf2a$ 1 1 2 -1 0"];
  for (let code = 32; code < 127; code += 1) {
    const cell =
      code === 65 ? "\xe9" : code === 64 || code === 32 ? "$" : String.fromCharCode(code);
    rows.push(cell + "@@");
  }
  return Uint8Array.from([...(rows.join("\n") + "\n")].map((c) => c.charCodeAt(0)));
}

beforeEach(async () => {
  vi.unstubAllGlobals();
  window.localStorage.clear();
  await startFreshCore();
});

describe("fonts added from files", () => {
  it("render under a distinct id, say what was mended, and are kept for the next run", async () => {
    const added = await addFontFile("Standard.flf", fontBytes());
    expect(added.ok).toBe(true);
    expect(added.id).toBe("Standard (2)");
    expect(lastFontMessage()).toBe(
      'Added "Standard" (this font is not UTF-8; its bytes were read as Latin-1; ' +
        "this font has no glyphs for Ä Ö Ü ä ö ü ß).",
    );
    expect(core().renderText("AB", { font: "Standard (2)" })).toEqual({ ok: true, value: "éB" });
    expect(core().filterFontCategories("")[0].name).toBe("My Fonts");
    expect(
      core()
        .fontWallTiles("my fonts")
        .map((tile) => tile.fontId),
    ).toEqual(["Standard (2)"]);
    expect(core().catalogueFonts()[0].id).toBe("Standard (2)");

    // A new run: the core starts empty and the store brings the font back under its id.
    const stored = window.localStorage.getItem(UserFontsKey);
    return startFreshCore().then(() => {
      expect(isUserFont("Standard (2)")).toBe(false);
      window.localStorage.setItem(UserFontsKey, stored!);
      restoreUserFonts();
      expect(core().renderText("AB", { font: "Standard (2)" })).toEqual({ ok: true, value: "éB" });
    });
  });

  it("are read from zip archives and refused with what is wrong", async () => {
    const zipped = zipSync({ "mine.tlf": fontBytes() });
    expect(await addFontFile("mine.zip", zipped)).toMatchObject({ ok: true, id: "mine" });
    expect(await addFontFile("broken.zip", zipped.subarray(0, 40))).toEqual({
      ok: false,
      message:
        '"broken.zip" was not added: the zip archive is damaged or uses a method that cannot be read.',
    });
    expect(await addFontFile("page.flf", new TextEncoder().encode("<html></html>\n"))).toEqual({
      ok: false,
      message: '"page.flf" was not added: FIGlet header contains invalid values.',
    });
    const huge = new Uint8Array(300 * 1024);
    huge.set(fontBytes());
    expect((await addFontFile("huge.flf", huge)).message).toBe(
      '"huge.flf" was not added: The font file is 300 KiB; a font of at most 256 KiB can be kept.',
    );
    expect(core().userFonts()).toEqual([{ id: "mine", label: "mine" }]);
  });

  it("are removed from every list and from the store, and a render with them then fails", async () => {
    await addFontFile("mine.flf", fontBytes());
    removeUserFont("mine");
    expect(core().userFonts()).toEqual([]);
    expect(core().filterFontCategories("")[0].name).toBe("Legendary");
    expect(JSON.parse(window.localStorage.getItem(UserFontsKey)!)).toEqual([]);
    expect(core().renderText("A", { font: "mine" }).ok).toBe(false);
  });

  it("never take a built-in font's place: removing or restoring under its id changes nothing", async () => {
    const standardFont = readFileSync(path.join(fontPackDir(), "Standard.flf"), "utf8");
    expect(core().parseFont("Standard", standardFont, true).ok).toBe(true);
    const standard = core().renderText("ok", { font: "Standard" });
    expect(standard.ok).toBe(true);
    core().removeUserFont("Standard");
    expect(core().renderText("ok", { font: "Standard" })).toEqual(standard);
    expect(core().restoreUserFont("Standard", "Standard", fontBytes())).toEqual({
      ok: false,
      error: "'Standard' is the id of a built-in font",
    });
    expect(core().renderText("ok", { font: "Standard" })).toEqual(standard);
    expect(core().userFonts()).toEqual([]);
  });
});
