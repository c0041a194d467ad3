import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { isUserFont, lastFontMessage } from "../fonts/userFonts";
import type { HostBridge, HostEvent } from "../output/hostBridge";
import { startFreshCore } from "../test/coreInstance";
import { listenForOpenedFiles } from "./openedFiles";
import type { PickedFile } from "./pickFile";

// A height-1 font whose glyphs are their character.
function fontBase64(): string {
  const rows = ["flf2a$ 1 1 2 -1 0"];
  for (let code = 32; code < 127; code += 1) {
    rows.push((code === 64 || code === 32 ? "$" : String.fromCharCode(code)) + "@@");
  }
  return btoa(rows.join("\n") + "\n");
}

interface FakeHost {
  send: (payload: unknown) => void;
  listened: string[];
  unlistened: number;
}

function installHost(): FakeHost {
  const fake: FakeHost = { send: () => {}, listened: [], unlistened: 0 };
  const host: HostBridge = {
    invoke: () => Promise.reject(new Error("no service in this test")),
    listen: async (event: string, handler: (event: HostEvent) => void) => {
      fake.listened.push(event);
      fake.send = (payload) => handler({ event, payload });
      return async () => {
        fake.unlistened += 1;
      };
    },
  };
  window.__QUILLON_HOST__ = host;
  return fake;
}

beforeEach(async () => {
  window.localStorage.clear();
  await startFreshCore();
});

afterEach(() => {
  delete window.__QUILLON_HOST__;
});

describe("files the host opens", () => {
  it("are listened for while the page lives, and no longer once it stops", async () => {
    const host = installHost();
    const stop = listenForOpenedFiles(vi.fn(), vi.fn());
    await vi.waitFor(() => expect(host.listened).toEqual(["file-opened"]));
    stop();
    await vi.waitFor(() => expect(host.unlistened).toBe(1));
  });

  it("stop listening even when stopped before the host answered", async () => {
    const host = installHost();
    listenForOpenedFiles(vi.fn(), vi.fn())();
    await vi.waitFor(() => expect(host.unlistened).toBe(1));
  });

  it("are not listened for outside the host", () => {
    expect(() => listenForOpenedFiles(vi.fn(), vi.fn())()).not.toThrow();
  });

  it("go where a drop of the same file goes, or say why they were not read", async () => {
    const art = btoa("\xdb\xdb hi\r\n");
    const cases: {
      payload: unknown;
      font?: string; // the id of the font added
      art?: Partial<PickedFile>;
      composition?: Partial<PickedFile>;
      fontMessage?: string;
    }[] = [
      {
        payload: { name: "Homemade.flf", data: fontBase64() },
        font: "Homemade",
        fontMessage: 'Added "Homemade" (this font has no glyphs for Ä Ö Ü ä ö ü ß).',
      },
      {
        payload: { name: "scene.nfo", data: art },
        art: { name: "scene.nfo", bytes: Uint8Array.from([0xdb, 0xdb, 32, 104, 105, 13, 10]) },
      },
      {
        payload: { name: "gone.flf", error: "No such file or directory (os error 2)" },
        fontMessage: '"gone.flf" could not be read.',
      },
      {
        payload: { name: "pipe.ans", error: "not a regular file but a named pipe" },
        art: { name: "pipe.ans", unreadable: "not a regular file but a named pipe" },
      },
      {
        payload: { name: "logo.json", data: btoa('{"segments":[]}') },
        composition: { name: "logo.json", bytes: new TextEncoder().encode('{"segments":[]}') },
      },
      {
        payload: { name: "big.json", error: "the file is larger than 4 MiB" },
        composition: { name: "big.json", unreadable: "the file is larger than 4 MiB" },
      },
      { payload: { name: "photo.png", data: art } }, // neither font nor art: left alone
      { payload: { data: art } }, // no name: ignored
      { payload: null },
    ];
    for (const c of cases) {
      const host = installHost();
      const onFont = vi.fn();
      const onArt = vi.fn();
      const onComposition = vi.fn();
      const stop = listenForOpenedFiles(onFont, onArt, onComposition);
      await vi.waitFor(() => expect(host.listened).toHaveLength(1));
      const before = lastFontMessage();
      host.send(c.payload);
      await new Promise((resolve) => setTimeout(resolve, 50));
      const label = JSON.stringify(c.payload);
      if (c.font) {
        await vi.waitFor(() => expect(onFont, label).toHaveBeenCalledWith(c.font));
        expect(isUserFont(c.font)).toBe(true);
      } else {
        expect(onFont, label).not.toHaveBeenCalled();
      }
      if (c.art) {
        await vi.waitFor(() =>
          expect(onArt, label).toHaveBeenCalledWith(expect.objectContaining(c.art)),
        );
      } else {
        expect(onArt, label).not.toHaveBeenCalled();
      }
      if (c.composition) {
        await vi.waitFor(() =>
          expect(onComposition, label).toHaveBeenCalledWith(expect.objectContaining(c.composition)),
        );
      } else {
        expect(onComposition, label).not.toHaveBeenCalled();
      }
      expect(lastFontMessage(), label).toBe(c.fontMessage ?? before);
      stop();
    }
  });
});
