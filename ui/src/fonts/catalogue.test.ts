import { describe, expect, it } from "vitest";
import { core, type CatalogueFont } from "../core";

const ids = (fonts: CatalogueFont[]) => fonts.map((font) => font.id);

describe("the catalogue as the core hands it over", () => {
  it("lists 21 categories of fonts, each font with an id, a label and one to three tags", () => {
    const categories = core().fontCategories();
    expect(categories).toHaveLength(21);
    for (const { name, fonts } of categories) {
      expect(typeof name).toBe("string");
      expect(fonts.length).toBeGreaterThan(0);
      for (const font of fonts) {
        expect(Object.keys(font)).toEqual(["id", "label", "tags"]);
        expect(font.id).not.toBe("");
        expect(font.label).not.toBe("");
        expect(font.tags.length).toBeGreaterThanOrEqual(1);
        expect(font.tags.length).toBeLessThanOrEqual(3);
        for (const tag of font.tags) expect(tag).toBe(tag.toLowerCase());
      }
    }
    const listed = categories.flatMap((category) => ids(category.fonts));
    expect(listed.filter((id) => id === "Caligraphy")).toHaveLength(2);
    expect(new Set(listed)).toEqual(new Set(ids(core().catalogueFonts())));
  });

  it.each<[string, [string, string[]][]]>([
    ["fire", [["Legendary", ["Fire Font-k", "Fire Font-s", "Caldrith"]]]],
    ["isometric1", []],
  ])("filters by %j", (query, expected) => {
    const filtered = core().filterFontCategories(query);
    expect(filtered.map((category) => [category.name, ids(category.fonts)])).toEqual(expected);
  });

  it("gives the whole catalogue for an empty search", () => {
    expect(core().filterFontCategories("")).toEqual(core().fontCategories());
  });
});
