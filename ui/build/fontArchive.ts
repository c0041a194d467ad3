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

interface BuildTimeCore {
  fontWallTiles(query: string): { fontId: string; label: string }[];
  fontAuthors(text: string): string[];
}

const cores = new Map<string, Promise<BuildTimeCore>>();

/** The core the page loads, started under Node with its bytes handed over; once per folder. */
function buildTimeCore(coreDir: string): Promise<BuildTimeCore> {
  let core = cores.get(coreDir);
  if (!core) {
    core = (async () => {
      const modulePath = path.join(coreDir, "quillon_core.mjs");
      let wasmBinary: Buffer;
      try {
        wasmBinary = readFileSync(path.join(coreDir, "quillon_core.wasm"));
      } catch {
        throw new Error(`No core module in '${coreDir}': run 'make ui-wasm' first.`);
      }
      const { default: createCore } = (await import(pathToFileURL(modulePath).href)) as {
        default: (options: { wasmBinary: Buffer }) => Promise<BuildTimeCore>;
      };
      return createCore({ wasmBinary });
    })();
    cores.set(coreDir, core);
  }
  return core;
}

/** The font ids in the order the font wall shows them, from the core (the catalogue is there). */
export async function wallOrder(coreDir: string): Promise<string[]> {
  return (await buildTimeCore(coreDir)).fontWallTiles("").map((tile) => tile.fontId);
}

/** One built-in font and the authors its own comment names. */
export interface FontCredit {
  id: string;
  font: string;
  authors: string[];
}

/**
 * The authors of the built-in fonts (id → file name in `dir`), as the core reads them from each
 * font's comment: the fonts that name someone, by the name the catalogue shows, in its order.
 */
export async function fontCredits(
  coreDir: string,
  files: Map<string, string>,
  dir: string,
): Promise<FontCredit[]> {
  const core = await buildTimeCore(coreDir);
  const credits: FontCredit[] = [];
  for (const tile of core.fontWallTiles("")) {
    const file = files.get(tile.fontId);
    if (!file) continue;
    const authors = core.fontAuthors(readFileSync(path.join(dir, file), "utf8"));
    if (authors.length > 0) credits.push({ id: tile.fontId, font: tile.label, authors });
  }
  return credits.sort((a, b) => a.font.localeCompare(b.font, "en") || a.id.localeCompare(b.id));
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
