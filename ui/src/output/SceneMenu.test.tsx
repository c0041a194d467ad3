import { afterEach, describe, expect, it } from "vitest";
import { readReleaseInfo, ReleaseInfoKey, sauceDate } from "./SceneMenu";

describe("the release info and the SAUCE date", () => {
  afterEach(() => localStorage.clear());

  it("writes the date as CCYYMMDD in local time", () => {
    expect(sauceDate(new Date(2027, 0, 3, 23, 59))).toBe("20270103");
    expect(sauceDate(new Date(1996, 7, 21))).toBe("19960821");
  });

  it("reads back what was stored, and nothing from a damaged or missing entry", () => {
    const empty = { title: "", author: "", group: "" };
    expect(readReleaseInfo()).toEqual(empty);
    localStorage.setItem(ReleaseInfoKey, JSON.stringify({ title: "Logo", group: 7 }));
    expect(readReleaseInfo()).toEqual({ title: "Logo", author: "", group: "" });
    for (const damaged of ["{", "null", '"text"', "[1]"]) {
      localStorage.setItem(ReleaseInfoKey, damaged);
      expect(readReleaseInfo()).toEqual(empty);
    }
  });
});
