// The options' fields are described once, in the core's table (core/generate/option_fields.h):
// the record types, the conversions and the FX tab follow it, and a row that a face lacks is
// reported.
import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { declaredMembers, fieldDifferences, fieldTables } from "../../scripts/check-bindings.mjs";
import { core } from ".";

const header = readFileSync(path.join(__dirname, "../../../core/generate/option_fields.h"), "utf8");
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
