import { describe, expect, it } from "vitest";
import { core, type Composition } from "../core";
import {
  addSegment,
  insertMotif,
  insertSeparator,
  moveSegment,
  removeSegment,
  setCompositionField,
  templateToLoad,
  updateSegment,
} from "./composition";
import { motifGroups, separatorGroups, templateGroups } from "./tables";

const ids = (c: Composition) => c.segments.map((s) => s.id);

function threeSegments(): Composition {
  const c = core().initialComposition();
  return addSegment(c);
}

describe("panel operations", () => {
  it.each([
    ["the first down", 0, 1, [1, 0, 2]],
    ["the last up", 2, -1, [0, 2, 1]],
    ["the first up: nothing", 0, -1, [0, 1, 2]],
    ["the last down: nothing", 2, 1, [0, 1, 2]],
  ] as const)("moves %s", (_, index, delta, order) => {
    const c = threeSegments();
    const moved = moveSegment(c, c.segments[index].id, delta);
    expect(ids(moved)).toEqual(order.map((i) => c.segments[i].id));
    if (order.every((i, at) => i === at)) expect(moved).toBe(c);
  });

  it("leaves the very same composition for an unknown id", () => {
    const c = threeSegments();
    expect(moveSegment(c, "seg-999999", 1)).toBe(c);
    expect(removeSegment(c, "seg-999999")).toBe(c);
  });

  it("removes, updates and sets fields without touching the value it was given", () => {
    const c = threeSegments();
    const [first, second] = c.segments;
    expect(ids(removeSegment(c, second.id))).toEqual([first.id, c.segments[2].id]);
    const updated = updateSegment(c, second.id, { text: "NEW", shadow: true });
    expect(updated.segments[1]).toEqual({ ...second, text: "NEW", shadow: true });
    expect(updated.segments[0]).toBe(first);
    expect(setCompositionField(c, "outerPadding", 3).outerPadding).toBe(3);
    expect(c.segments[1].text).toBe("Subtitle");
    expect(c.outerPadding).toBe(0);
  });

  it("appends blank segments, and decorations in the plain font, each with a fresh id", () => {
    const c = core().initialComposition();
    expect(c.segments.map((s) => [s.text, s.font])).toEqual([
      ["Title", "Stronger Than All"],
      ["Subtitle", "Small"],
    ]);
    const wave = separatorGroups()
      .flatMap((g) => g.entries)
      .find((s) => s.name === "Wave")!;
    const skull = motifGroups()
      .flatMap((g) => g.entries)
      .find((m) => m.name === "Skull")!;
    const grown = insertMotif(insertSeparator(addSegment(c), wave), skull);
    expect(grown.segments.slice(2).map((s) => [s.text, s.font, s.border, s.shadow])).toEqual([
      ["", "Stronger Than All", "none", false],
      ["~".repeat(40), "plain", "none", false],
      [skull.lines.join("\n"), "plain", "none", false],
    ]);
    expect(new Set(ids(grown)).size).toBe(5);
  });
});

describe("templates", () => {
  it("are grouped BBS, Scene, Retro in table order", () => {
    expect(templateGroups().map((g) => [g.category, g.entries.map((t) => t.id)])).toEqual([
      ["BBS", ["file-id-diz", "bbs-header"]],
      ["Scene", ["nfo-header", "cracktro", "release-info", "demoscene-invite", "ascii-colly"]],
      ["Retro", ["c64-intro"]],
    ]);
  });

  it("give fresh segment ids on every load, and constraints only for FILE_ID.DIZ", () => {
    const seen = new Set(ids(core().initialComposition()));
    for (const group of templateGroups()) {
      for (const template of group.entries) {
        const loaded = templateToLoad(template.id);
        for (const id of ids(loaded.composition)) {
          expect(id).toMatch(/^seg-\d+$/);
          expect(seen.has(id)).toBe(false);
          seen.add(id);
        }
        expect(loaded.constraints).toEqual(
          template.id === "file-id-diz"
            ? { maxWidth: 45, maxLines: 10, asciiOnly: true }
            : undefined,
        );
      }
    }
    const again = templateToLoad("file-id-diz");
    expect(ids(again.composition).some((id) => seen.has(id))).toBe(false);
  });

  it("checks art against the limits in the order width, lines, ascii", () => {
    const limits = templateToLoad("file-id-diz").constraints!;
    const art = Array.from({ length: 12 }, () => "x".repeat(46)).join("\n");
    expect(core().checkConstraints(art, limits)).toEqual([
      { type: "width", message: "Width 46 exceeds max 45 chars" },
      { type: "lines", message: "12 lines exceeds max 10" },
    ]);
    expect(
      core()
        .checkConstraints("─", limits)
        .map((w) => w.type),
    ).toEqual(["ascii"]);
    expect(core().checkConstraints("x".repeat(45), limits)).toEqual([]);
  });
});
