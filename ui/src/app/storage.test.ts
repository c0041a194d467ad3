import { afterEach, describe, expect, it, vi } from "vitest";
import {
  loadPersistedOptions,
  loadPersistedText,
  persistOptions,
  persistText,
} from "../generate/persistence";
import { readSetting, writeSetting } from "./storage";

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("a store that refuses access", () => {
  it("reads as empty, so the defaults apply", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    expect(readSetting("quillon-text")).toBeNull();
    expect(loadPersistedText()).toBe("Stronger Than All");
    expect(loadPersistedOptions()).toMatchObject({ font: "Stronger Than All", width: 80 });
  });

  it("skips writes silently", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    expect(() => writeSetting("quillon-text", "x")).not.toThrow();
    expect(() => persistText("x")).not.toThrow();
    expect(() => persistOptions(loadPersistedOptions())).not.toThrow();
  });
});

describe("stored values", () => {
  it.each([
    ["", "Stronger Than All"],
    ["ELITE", "ELITE"],
  ])("turns the stored text %j into %j", (stored, text) => {
    localStorage.setItem("quillon-text", stored);
    expect(loadPersistedText()).toBe(text);
  });

  it.each(["null", "42", '"text"', "[1,2]"])("ignores stored options that are %s", (stored) => {
    localStorage.setItem("quillon-options", stored);
    localStorage.setItem("quillon-font", "Doom");
    expect(loadPersistedOptions()).toMatchObject({ font: "Doom", border: "none", width: 80 });
  });
});
