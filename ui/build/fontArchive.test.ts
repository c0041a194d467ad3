import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { buildFontArchive, requestedRange } from "./fontArchive";

describe("buildFontArchive", () => {
  let dir: string;
  afterEach(() => rmSync(dir, { recursive: true, force: true }));

  it("lays the fonts out in the given order, each once, then the rest by id", () => {
    dir = mkdtempSync(path.join(tmpdir(), "quillon-archive-"));
    const texts: Record<string, string> = { Alpha: "aa", Beta: "bbb", Gamma: "g", Delta: "ä" };
    const files = new Map<string, string>();
    for (const [id, text] of Object.entries(texts)) {
      writeFileSync(path.join(dir, `${id}.flf`), text);
      files.set(id, `${id}.flf`);
    }
    const { body, ranges } = buildFontArchive(files, dir, [
      "Gamma",
      "No Such Font",
      "Beta",
      "Gamma",
    ]);
    expect(body.toString()).toBe("gbbbaaä");
    // Byte ranges: "ä" is two bytes.
    expect(ranges).toEqual({ Gamma: [0, 1], Beta: [1, 3], Alpha: [4, 2], Delta: [6, 2] });
  });
});

describe("requestedRange", () => {
  it.each([
    ["bytes=0-3", { start: 0, end: 4 }],
    ["bytes=5-", { start: 5, end: 10 }],
    ["bytes=5-100", { start: 5, end: 10 }],
    ["bytes=10-", undefined],
    ["bytes=3-1", undefined],
    ["bytes=-4", undefined],
    ["bytes=0-1,3-4", undefined],
    ["items=0-3", undefined],
    [undefined, undefined],
  ])("reads %j of a 10-byte file as %j", (header, range) => {
    expect(requestedRange(header, 10)).toEqual(range);
  });
});
