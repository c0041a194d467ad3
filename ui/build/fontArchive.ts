// The built-in font texts travel as one archive, each font a byte range of it. The fonts lie in
// the font wall's order, so that a screen of tiles, which needs its fonts at the same moment, is
// one contiguous range: one request instead of one per font, while a read still brings only the
// fonts asked for.
import { readFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

export const FONT_ARCHIVE_URL = "/font-pack/fonts.txt";

/** Font id → [first byte, byte length] of its text in the archive. */
export type FontRanges = Record<string, [number, number]>;

export interface FontArchive {
  body: Buffer;
  ranges: FontRanges;
}

/**
 * The font ids in the order the font wall shows them, from the core itself (the catalogue lives
 * there): the module the page loads, started under Node with its bytes handed over.
 */
export async function wallOrder(coreDir: string): Promise<string[]> {
  const modulePath = path.join(coreDir, "quillon_core.mjs");
  let wasmBinary: Buffer;
  try {
    wasmBinary = readFileSync(path.join(coreDir, "quillon_core.wasm"));
  } catch {
    throw new Error(`No core module in '${coreDir}': run 'make ui-wasm' first.`);
  }
  const { default: createCore } = (await import(pathToFileURL(modulePath).href)) as {
    default: (options: { wasmBinary: Buffer }) => Promise<{
      fontWallTiles(query: string): { fontId: string }[];
    }>;
  };
  const core = await createCore({ wasmBinary });
  return core.fontWallTiles("").map((tile) => tile.fontId);
}

/**
 * The archive of the font files (id → file name in `dir`): first the fonts in `order`, each
 * once, then the rest by id.
 */
export function buildFontArchive(
  files: Map<string, string>,
  dir: string,
  order: readonly string[],
): FontArchive {
  const ids = [...new Set(order.filter((id) => files.has(id)))];
  for (const id of [...files.keys()].sort()) if (!ids.includes(id)) ids.push(id);
  const parts: Buffer[] = [];
  const ranges: FontRanges = {};
  let offset = 0;
  for (const id of ids) {
    const text = readFileSync(path.join(dir, files.get(id)!));
    ranges[id] = [offset, text.length];
    parts.push(text);
    offset += text.length;
  }
  return { body: Buffer.concat(parts), ranges };
}

/**
 * The one range a "Range" header names ("bytes=a-b", "bytes=a-"), as the fonts are read;
 * undefined for anything else, which is answered with the whole body.
 */
export function requestedRange(
  header: string | undefined,
  size: number,
): { start: number; end: number } | undefined {
  const match = /^bytes=(\d+)-(\d*)$/.exec(header?.trim() ?? "");
  if (!match) return undefined;
  const start = Number(match[1]);
  const end = match[2] === "" ? size : Math.min(Number(match[2]) + 1, size);
  return start < end ? { start, end } : undefined;
}
