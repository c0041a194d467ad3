// Serves the built-in font texts to `fetch` the way the built interface does, from the font pack
// folder, and counts what was read.
import { readFileSync } from "node:fs";
import path from "node:path";
import { vi } from "vitest";
import { fontAssetUrls } from "virtual:quillon-font-pack";
import { fontPackDir } from "../../build/assets";

export interface ServedFetch {
  reads: string[];
  /** Font id → text served instead of the pack's file. */
  overrides: Map<string, string | number>;
  /** Font id → a promise the read of that font waits for: a slow first use. */
  holds: Map<string, Promise<void>>;
}

/** A promise with its resolver, for holding a font read until the test lets it go. */
export function gate(): { promise: Promise<void>; open: () => void } {
  let open = () => {};
  const promise = new Promise<void>((resolve) => (open = resolve));
  return { promise, open };
}

export function serveFontPack(): ServedFetch {
  const served: ServedFetch = { reads: [], overrides: new Map(), holds: new Map() };
  const byUrl = new Map(Object.entries(fontAssetUrls).map(([id, url]) => [url, id]));
  vi.stubGlobal("fetch", async (input: string) => {
    const id = byUrl.get(input);
    if (id === undefined) return new Response("<!doctype html><html></html>", { status: 404 });
    served.reads.push(id);
    await served.holds.get(id);
    const override = served.overrides.get(id);
    if (typeof override === "number") return new Response("", { status: override });
    if (override !== undefined) return new Response(override);
    const file = decodeURIComponent(input.slice(input.lastIndexOf("/") + 1));
    return new Response(readFileSync(path.join(fontPackDir(), file), "utf8"));
  });
  return served;
}
