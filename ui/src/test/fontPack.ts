// Serves the built-in font texts to `fetch` the way the built interface does, byte ranges of the
// fonts' archive made from the font pack folder, and counts which fonts each read brought.
import { readFileSync } from "node:fs";
import path from "node:path";
import { vi } from "vitest";
import { fontArchive } from "virtual:quillon-font-pack";
import { fontPackDir, fontPackFiles } from "../../build/assets";

export interface ServedFetch {
  reads: string[];
  /** Font id → text served instead of the pack's file (no longer than the file). */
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

/** A text served in a font's place, padded with blanks to the font's byte length in the archive. */
function fitted(text: string, length: number): Buffer {
  const bytes = Buffer.from(text);
  if (bytes.length > length) throw new Error(`An override of ${length} bytes at most is served`);
  return Buffer.concat([bytes, Buffer.alloc(length - bytes.length, " ")]);
}

/** The fonts whose texts make up exactly the asked bytes of the archive, in order. */
function fontsInRange(header: string | null): string[] | undefined {
  const match = /^bytes=(\d+)-(\d+)$/.exec(header ?? "");
  if (!match) return undefined;
  const byStart = new Map(Object.entries(fontArchive.ranges).map(([id, [start]]) => [start, id]));
  const ids: string[] = [];
  let at = Number(match[1]);
  while (at <= Number(match[2])) {
    const id = byStart.get(at);
    if (id === undefined) return undefined;
    ids.push(id);
    at += fontArchive.ranges[id][1];
  }
  return at === Number(match[2]) + 1 ? ids : undefined;
}

export function serveFontPack(): ServedFetch {
  const served: ServedFetch = { reads: [], overrides: new Map(), holds: new Map() };
  const dir = fontPackDir();
  const files = fontPackFiles(dir);
  vi.stubGlobal("fetch", async (input: string, init?: RequestInit) => {
    if (input !== fontArchive.url) {
      return new Response("<!doctype html><html></html>", { status: 404 });
    }
    const range = (init?.headers as Record<string, string> | undefined)?.Range ?? null;
    const ids = fontsInRange(range);
    if (ids === undefined) return new Response("", { status: 416 });
    served.reads.push(...ids);
    await Promise.all(ids.map((id) => served.holds.get(id)));
    const overrides = ids.map((id) => served.overrides.get(id));
    const failure = overrides.find((override) => typeof override === "number");
    if (failure !== undefined) return new Response("", { status: failure });
    const texts = ids.map((id, i) =>
      typeof overrides[i] === "string"
        ? fitted(overrides[i], fontArchive.ranges[id][1])
        : readFileSync(path.join(dir, files.get(id)!)),
    );
    const start = range!.slice("bytes=".length, range!.indexOf("-"));
    const length = texts.reduce((sum, text) => sum + text.length, 0);
    return new Response(Buffer.concat(texts), {
      status: 206,
      headers: { "Content-Range": `bytes ${start}-${Number(start) + length - 1}/*` },
    });
  });
  return served;
}
