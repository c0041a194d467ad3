// The options' and the composition's fields are described once, in the core's tables
// (core/generate/option_fields.h, core/compose/composition_fields.h): the record types, the
// conversions, the FX tab and the Composition panel follow them, and a row that a face lacks is
// reported.
import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import {
  declaredMembers,
  fieldDifferences,
  fieldHeaders,
  fieldTables,
} from "../../scripts/check-bindings.mjs";
import { core, type Composition, type CompositionFieldRow } from ".";

const header = fieldHeaders
  .map((file) => readFileSync(path.join(__dirname, "../../..", file), "utf8"))
  .join("\n");
const types = readFileSync(path.join(__dirname, "../../wasm/quillon_core.d.mts"), "utf8");

describe("the options' field table", () => {
  it("and the record types name the same fields", () => {
    const tables = fieldTables(header);
    expect(tables.get("EffectFields")).toEqual(
      core()
        .effectFields()
        .map((field) => field.name),
    );
    // The two optional texts appear once they are set.
    const complete = core().mergeOptions(core().defaultGenerationOptions(), {
      borderTitle: "T",
      customBorderChars: "123456",
    });
    expect(tables.get("GenerationFields")).toEqual(Object.keys(complete));
    expect(fieldDifferences(tables, declaredMembers(types))).toEqual([]);
  });

  it.each<[string, (tables: Map<string, string[]>) => void, string]>([
    [
      "a row the type lacks",
      (tables) => tables.get("EffectFields")?.push("sparkle"),
      "a row of EffectFields but not typed in EffectSettings: sparkle",
    ],
    [
      "a type's field without a row",
      (tables) => tables.set("GenerationFields", tables.get("GenerationFields")?.slice(1) ?? []),
      "typed in GenerationOptions but no row of GenerationFields: font",
    ],
  ])("reports %s", (_name, change, problem) => {
    const tables = fieldTables(header);
    change(tables);
    expect(fieldDifferences(tables, declaredMembers(types))).toEqual([problem]);
  });

  it("gives every stored field's value back through the conversions", () => {
    // Every field set to a value other than its default, in and out again.
    const effects = Object.fromEntries(
      core()
        .effectFields()
        .map((field) => [
          field.name,
          field.kind === "flag" ? true : field.kind === "number" ? field.most : "vertical",
        ]),
    );
    const merged = core().mergeOptions(core().defaultGenerationOptions(), { effects });
    expect(merged.effects).toEqual(effects);
  });
});

describe("the composition's field tables", () => {
  const { composition, segment } = core().compositionFields();
  const names = (rows: CompositionFieldRow<string>[]) => rows.map((row) => row.name);

  it("are the rows the binding hands the panel, and the record types name the same fields", () => {
    const tables = fieldTables(header);
    expect(tables.get("CompositionFields")).toEqual(names(composition));
    expect(tables.get("SegmentFields")).toEqual(names(segment));
    // The fields a fresh composition holds: all but the optional texts, in the table's order.
    const held = (rows: CompositionFieldRow<string>[]) =>
      rows.filter((row) => row.kind !== "optionalText").map((row) => row.name);
    const fresh = core().initialComposition();
    expect(Object.keys(fresh)).toEqual(held(composition));
    expect(Object.keys(fresh.segments[0])).toEqual(held(segment));
  });

  it.each<[string, (tables: Map<string, string[]>) => void, string]>([
    [
      "a segment row the type lacks",
      (tables) => tables.get("SegmentFields")?.push("outline"),
      "a row of SegmentFields but not typed in Segment: outline",
    ],
    [
      "a composition field without a row",
      (tables) =>
        tables.set("CompositionFields", tables.get("CompositionFields")?.slice(0, -1) ?? []),
      "typed in Composition but no row of CompositionFields: outerCustomBorderChars",
    ],
    [
      "a table gone",
      (tables) => tables.delete("SegmentFields"),
      "the core's field headers have no table SegmentFields",
    ],
  ])("reports %s", (_name, change, problem) => {
    const tables = fieldTables(header);
    change(tables);
    expect(fieldDifferences(tables, declaredMembers(types))).toEqual([problem]);
  });

  it("gives every field's value back through the conversions", () => {
    // Every field of both records set to a value other than the default, by its row's kind; a
    // move swaps the two segments, so that both pass through the conversions and back.
    const valueOf = (row: CompositionFieldRow<string>, index: number): unknown => {
      switch (row.kind) {
        case "flag":
          return true;
        case "number":
          return row.mostInPanel;
        case "choice":
        case "frame":
          return row.choices[row.choices.length - 1].id;
        case "segments":
          return undefined;
        default:
          return `${row.name} ${index}`;
      }
    };
    const segments = [0, 1].map((index) =>
      Object.fromEntries(segment.map((row) => [row.name, valueOf(row, index)])),
    );
    const edited = {
      ...Object.fromEntries(composition.map((row) => [row.name, valueOf(row, 0)])),
      segments,
    } as unknown as Composition;
    const moved = core().moveSegment(edited, "id 0", 1);
    expect(moved).toEqual({ ...edited, segments: [segments[1], segments[0]] });
    expect(core().moveSegment(moved, "id 0", -1)).toEqual(edited);
  });

  it("offer the panel its labels, choices and ranges", () => {
    const row = (name: string) => composition.find((field) => field.name === name);
    expect(row("alignment")?.choices).toEqual([
      { id: "left", label: "Left" },
      { id: "center", label: "Center" },
      { id: "right", label: "Right" },
    ]);
    expect(row("outerPadding")).toMatchObject({ least: 0, most: 100, mostInPanel: 6 });
    expect(row("outerBorder")?.frameCharacters).toBe("outerCustomBorderChars");
    const border = segment.find((field) => field.name === "border");
    expect(border?.choices).toEqual(row("outerBorder")?.choices.slice(0, 6));
    expect(row("separator")?.choices.map((choice) => choice.label)).toEqual([
      "None",
      "─── Single",
      "═══ Double",
      "╌╌╌ Dashed",
      "··· Dotted",
      "░░░ Shade",
      "Blank Line",
    ]);
  });
});
