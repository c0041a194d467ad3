import { readFileSync } from "node:fs";
import path from "node:path";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fontArchive } from "virtual:quillon-font-pack";
import { fontPackDir, fontPackFiles } from "../../build/assets";
import { core } from "../core";
import { startFreshCore } from "../test/coreInstance";
import { serveFontPack, type ServedFetch } from "../test/fontPack";
import { readFontAsset, readTogether } from "./fontAssets";

const files = fontPackFiles();
const fileText = (id: string) => readFileSync(path.join(fontPackDir(), files.get(id)!), "utf8");

// Fonts by their place in the archive: neighbours there are read in one request.
const byPlace = Object.entries(fontArchive.ranges)
  .sort(([, a], [, b]) => a[0] - b[0])
  .map(([id]) => id);

let served: ServedFetch;
let requests: (string | undefined)[];

beforeEach(async () => {
  vi.unstubAllGlobals();
  await startFreshCore();
  served = serveFontPack();
  const serve = globalThis.fetch;
  requests = [];
  vi.stubGlobal("fetch", (input: string, init?: RequestInit) => {
    requests.push((init?.headers as Record<string, string> | undefined)?.Range);
    return serve(input, init);
  });
});

const readAll = (ids: string[]) => Promise.all(readTogether(() => ids.map(readFontAsset)));

describe("reading fonts together", () => {
  it.each([
    ["three neighbours", [byPlace[0], byPlace[1], byPlace[2]], 1],
    ["neighbours asked for out of order, one twice", [byPlace[5], byPlace[4], byPlace[5]], 1],
    ["two runs", [byPlace[0], byPlace[1], byPlace[9], byPlace[10]], 2],
    ["fonts far apart", [byPlace[0], byPlace[100], byPlace[193]], 3],
  ])("asks for %s in one request per run", async (_, ids, count) => {
    expect(await readAll(ids)).toEqual(ids.map(fileText));
    expect(requests).toHaveLength(count);
    expect(new Set(served.reads)).toEqual(new Set(ids));
    expect(served.reads).toHaveLength(new Set(ids).size);
  });

  it("reads across fonts the engine has parsed already, not across others", async () => {
    const parsed = byPlace[11];
    expect(core().ensureFontLoaded(parsed, { [parsed]: fileText(parsed) }).ok).toBe(true);
    const ids = [byPlace[10], byPlace[12], byPlace[14]];
    expect(await readAll(ids)).toEqual(ids.map(fileText));
    // 10 and 12 in one request over the parsed 11; 13 is not parsed, so 14 comes apart.
    expect(requests).toHaveLength(2);
  });

  it("reads a font on its own outside a batch, and nothing for an id without a file", async () => {
    expect(await readFontAsset("Doom")).toBe(fileText("Doom"));
    expect(await readAll(["ANSI Compact"])).toEqual([undefined]);
    expect(served.reads).toEqual(["Doom"]);
    expect(requests).toHaveLength(1);
  });

  it("reads a failed run again font by font, so one bad font fails alone", async () => {
    const ids = [byPlace[0], byPlace[1], byPlace[2]];
    served.overrides.set(byPlace[1], 500);
    expect(await readAll(ids)).toEqual([fileText(ids[0]), undefined, fileText(ids[2])]);
    expect(requests).toHaveLength(4);
  });
});

describe("answers the fonts' server may give", () => {
  const archive = () => {
    const bytes = Buffer.alloc(
      Math.max(...Object.values(fontArchive.ranges).map(([start, length]) => start + length)),
    );
    for (const [id, [start]] of Object.entries(fontArchive.ranges)) {
      readFileSync(path.join(fontPackDir(), files.get(id)!)).copy(bytes, start);
    }
    return bytes;
  };

  it("takes the fonts from the whole archive when the range is ignored", async () => {
    const whole = archive();
    vi.stubGlobal("fetch", async () => new Response(whole));
    const ids = [byPlace[3], byPlace[4], byPlace[150]];
    expect(await readAll(ids)).toEqual(ids.map(fileText));
  });

  it.each([
    [
      "a part shorter than asked",
      (body: Uint8Array<ArrayBuffer>) => body.subarray(1),
      "bytes 0-1/*",
    ],
    ["a part from elsewhere", (body: Uint8Array<ArrayBuffer>) => body, "bytes 1-2/*"],
  ])("reads the fonts one by one after %s", async (_, cut, wrongRange) => {
    const whole = archive();
    const ids = [byPlace[0], byPlace[1]];
    let first = true;
    vi.stubGlobal("fetch", async (_input: string, init: RequestInit) => {
      const [start, end] = (init.headers as Record<string, string>).Range.slice(6).split("-");
      const body = new Uint8Array(whole.subarray(Number(start), Number(end) + 1));
      if (!first) return new Response(body, { status: 206 });
      first = false;
      return new Response(cut(body), { status: 206, headers: { "Content-Range": wrongRange } });
    });
    expect(await readAll(ids)).toEqual(ids.map(fileText));
  });

  it("fails a font whose part comes back shorter than asked", async () => {
    vi.stubGlobal("fetch", async () => new Response("flf2a", { status: 206 }));
    expect(await readFontAsset(byPlace[0])).toBeUndefined();
  });
});
