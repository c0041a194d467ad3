// The built-in font texts are byte ranges of one static archive, read the first time a font is
// used. Fonts asked for in the same task (a screen of the font wall, the fonts of a generation)
// are read together: each contiguous run of them is one request.
import { fontArchive } from "virtual:quillon-font-pack";
import { core, type FontTexts } from "../core";

interface FontRange {
  id: string;
  start: number;
  length: number;
}

type Read = (text: string | undefined) => void;

const decoder = new TextDecoder();

function rangeOf(id: string): FontRange | undefined {
  if (!Object.hasOwn(fontArchive.ranges, id)) return undefined;
  const [start, length] = fontArchive.ranges[id];
  return { id, start, length };
}

/**
 * The texts of a run of fonts in archive order (the bytes between them are read along and left);
 * a run whose request fails is read again font by font.
 */
async function readRun(run: FontRange[]): Promise<(string | undefined)[]> {
  const start = run[0].start;
  const end = run[run.length - 1].start + run[run.length - 1].length;
  try {
    const response = await fetch(fontArchive.url, {
      headers: { Range: `bytes=${start}-${end - 1}` },
    });
    if (response.ok) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      // A server that ignores the range sends the whole archive.
      const base = response.status === 206 ? start : 0;
      const answered = response.headers.get("Content-Range");
      if (base !== 0 && answered !== null && !answered.startsWith(`bytes ${start}-`)) {
        throw new Error(`Asked for bytes from ${start}, answered ${answered}`);
      }
      if (base + bytes.length >= end && (base === 0 || bytes.length === end - start)) {
        return run.map((font) =>
          decoder.decode(bytes.subarray(font.start - base, font.start - base + font.length)),
        );
      }
    }
  } catch {
    // A failed run is read again font by font below.
  }
  if (run.length === 1) return [undefined];
  return (await Promise.all(run.map((font) => readRun([font])))).flat();
}

type Batch = Map<string, { range: FontRange; done: Read[] }>;

// Open while `readTogether` runs: the reads started meanwhile, by font.
let together: Batch | undefined;

// Two reads with at most this many bytes between them can be one request, when the bytes between
// them hold only fonts the engine has parsed already.
const MaxBridgeBytes = 64 * 1024;

let archiveOrder: FontRange[] | undefined;

/**
 * Whether the archive's bytes from `from` to `to` hold only fonts already parsed: reading them
 * along costs less than another request and reads no font before it is needed (the font wall's
 * first screen has the art's own font among its tiles).
 */
function onlyParsedBetween(from: number, to: number): boolean {
  if (to - from > MaxBridgeBytes) return false;
  archiveOrder ??= Object.keys(fontArchive.ranges)
    .map((id) => rangeOf(id)!)
    .sort((a, b) => a.start - b.start);
  return archiveOrder.every(
    (font) => font.start < from || font.start >= to || core().isFontLoaded(font.id),
  );
}

/**
 * Sends the batch's reads, one request for each run of fonts that lie side by side or apart only
 * by fonts already parsed.
 */
function sendBatch(batch: Batch): void {
  const entries = [...batch.values()].sort((a, b) => a.range.start - b.range.start);
  let run: typeof entries = [];
  const send = () => {
    const reading = run;
    void readRun(reading.map((entry) => entry.range)).then((texts) =>
      reading.forEach((entry, i) => entry.done.forEach((done) => done(texts[i]))),
    );
  };
  for (const entry of entries) {
    const last = run.at(-1)?.range;
    const end = last && last.start + last.length;
    if (
      end !== undefined &&
      end !== entry.range.start &&
      !onlyParsedBetween(end, entry.range.start)
    ) {
      send();
      run = [];
    }
    run.push(entry);
  }
  if (run.length > 0) send();
}

/**
 * Runs `reads` and sends the font reads it starts when it returns, together: fonts that lie side
 * by side in the archive come in one request.
 */
export function readTogether<T>(reads: () => T): T {
  if (together) return reads();
  const batch: Batch = (together = new Map());
  try {
    return reads();
  } finally {
    together = undefined;
    sendBatch(batch);
  }
}

async function fetchFontAsset(id: string): Promise<string | undefined> {
  const range = rangeOf(id);
  if (range === undefined) return undefined;
  const batch = together;
  if (!batch) return (await readRun([range]))[0];
  return new Promise((resolve) => {
    let entry = batch.get(id);
    if (!entry) batch.set(id, (entry = { range, done: [] }));
    entry.done.push(resolve);
  });
}

// Reads started ahead of their first use. Every read of the font that starts while one is under
// way shares it; once it has been used it is let go, so nothing is kept.
const readsAhead = new Map<string, Promise<string | undefined>>();

/** Starts reading the fonts' files now, for a first use that is known to come soon. */
export function prefetchFontAssets(ids: readonly string[]): void {
  readTogether(() => {
    for (const id of ids) if (!readsAhead.has(id)) readsAhead.set(id, fetchFontAsset(id));
  });
}

/** The text of a built-in font, or undefined when it has no file or the read fails. */
export function readFontAsset(id: string): Promise<string | undefined> {
  const ahead = readsAhead.get(id);
  if (ahead === undefined) return fetchFontAsset(id);
  void ahead.finally(() => readsAhead.delete(id));
  return ahead;
}

export interface FontWaitOptions {
  /** Fonts to read before the first call: what the core says the call will need. */
  reads?: string[];
  /** Checked after every wait; false abandons the call (a newer request superseded it). */
  isCurrent?: () => boolean;
  /** Told each time the call has to wait for font files. */
  onWait?: () => void;
}

/**
 * Runs a core call that reads fonts from the texts it is given. The core reads synchronously,
 * so this side fetches what the call missed (its `wanted` ids) and runs it again, until it
 * misses nothing that was not already tried. Undefined when abandoned.
 */
export async function callWithFonts<T extends { wanted: string[] }>(
  call: (texts: FontTexts) => T,
  { reads = [], isCurrent = () => true, onWait }: FontWaitOptions = {},
): Promise<T | undefined> {
  const texts: FontTexts = {};
  const tried = new Set<string>();
  const read = async (ids: string[]) => {
    onWait?.();
    await Promise.all(
      readTogether(() =>
        ids.map(async (id) => {
          tried.add(id);
          const text = await readFontAsset(id);
          if (text !== undefined) texts[id] = text;
        }),
      ),
    );
    return isCurrent();
  };
  if (reads.length > 0 && !(await read(reads))) return undefined;
  for (;;) {
    const result = call(texts);
    const missing = [...new Set(result.wanted)].filter((id) => !tried.has(id));
    if (missing.length === 0) return result;
    if (!(await read(missing))) return undefined;
  }
}
