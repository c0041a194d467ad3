// The golden corpus (core/testing/golden) through the WebAssembly module: its own paths (the
// direct calls, the option readers, the small-block allocator) must draw what the command line
// draws, byte for byte. cli/golden_test.cpp holds the command line to the same files.
import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import type { EffectSettings, PartialGenerationOptions } from "./generated/quillon_core.mjs";
import { fontPackDir, fontPackFiles } from "../../build/assets";
import { core } from ".";

const corpus = path.join(__dirname, "../../../core/testing/golden");

const cases = readFileSync(path.join(corpus, "cases.txt"), "utf8")
  .split("\n")
  .filter((line) => line !== "" && !line.startsWith("#"))
  .map((line) => {
    const [font, flags, text, expected] = line.split(";");
    return { font, flags: flags.split(" ").filter((word) => word !== ""), text, expected };
  });

// The command line's flags of the corpus as the options record; effects by their -e names in the
// core's field table.
function optionsOf(font: string, flags: string[]): PartialGenerationOptions {
  const options: PartialGenerationOptions = { font };
  const effects: Record<string, boolean | number | string> = {};
  for (let i = 0; i < flags.length; i += 2) {
    const value = flags[i + 1];
    switch (flags[i]) {
      case "-w":
        options.width = Number(value);
        break;
      case "-b":
        options.border = value;
        break;
      case "--title":
        options.borderTitle = value;
        break;
      case "--border-chars":
        options.customBorderChars = value;
        break;
      case "--padding":
        options.padding = Number(value);
        break;
      case "--hlayout":
        options.horizontalLayout = value;
        break;
      case "--shadow": {
        const [style, direction] = value.split(":");
        options.shadow = true;
        options.shadowStyle = style;
        if (direction) options.shadowDirection = direction;
        break;
      }
      case "-e": {
        const [name, parameter] = value.split("=");
        for (const field of core().effectFields()) {
          if (field.cliName !== name) continue;
          if (field.kind === "flag") effects[field.name] = true;
          else if (parameter !== undefined) {
            effects[field.name] = field.kind === "number" ? Number(parameter) : parameter;
          }
        }
        break;
      }
      default:
        throw new Error(`A flag the golden test does not read: ${flags[i]}`);
    }
  }
  if (Object.keys(effects).length > 0) options.effects = effects as EffectSettings;
  return options;
}

describe("the golden corpus through the module", () => {
  const files = fontPackFiles();

  it("has its cases", () => {
    expect(cases.length).toBeGreaterThanOrEqual(15);
  });

  it.each(cases)("$expected", ({ font, flags, text, expected }) => {
    const file = files.get(font);
    if (!file) throw new Error(`No font ${font} in the pack`);
    const texts = { [font]: readFileSync(path.join(fontPackDir(), file), "utf8") };
    const art = core().generateArt(text, optionsOf(font, flags), texts);
    if (!art.ok) throw new Error(art.error);
    expect(art.value + "\n").toBe(readFileSync(path.join(corpus, "expected", expected), "utf8"));
  });
});
