import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { HostBridge } from "./hostBridge";
import { copyToClipboard, hostPresent, saveImage, saveText } from "./save";

interface Download {
  name: string;
  href: string;
  blob?: Blob;
}

let downloads: Download[];
let blobs: Map<string, Blob>;

beforeEach(() => {
  downloads = [];
  blobs = new Map();
  let next = 0;
  // jsdom has no object URLs.
  URL.createObjectURL = vi.fn((blob: Blob) => {
    const url = `blob:test/${next++}`;
    blobs.set(url, blob);
    return url;
  });
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    expect(this.isConnected).toBe(true);
    downloads.push({ name: this.download, href: this.href, blob: blobs.get(this.href) });
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  delete window.__QUILLON_HOST__;
});

function bytesOf(blob: Blob): Promise<number[]> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(Array.from(new Uint8Array(reader.result as ArrayBuffer)));
    reader.readAsArrayBuffer(blob);
  });
}

/** A host whose services answer from `answers` and record every request. */
function fakeHost(answers: Partial<Record<string, (payload: unknown) => unknown>>) {
  const requests: { request: string; payload: unknown; headers?: Record<string, string> }[] = [];
  const host: HostBridge = {
    async invoke(service, operation, payload, headers) {
      const request = `${service}.${operation}`;
      requests.push({ request, payload, headers });
      const answer = answers[request];
      if (!answer) throw "not permitted";
      return answer(payload);
    },
  };
  window.__QUILLON_HOST__ = host;
  return requests;
}

describe("outside the host", () => {
  it("is not present and saves a text as a download of that name and type", async () => {
    expect(hostPresent()).toBe(false);
    await saveText("ascii-art.txt", "ab\ncd");
    expect(downloads).toHaveLength(1);
    expect(downloads[0].name).toBe("ascii-art.txt");
    const blob = downloads[0].blob!;
    expect(blob.type).toBe("text/plain;charset=utf-8");
    expect(await bytesOf(blob)).toEqual([0x61, 0x62, 0x0a, 0x63, 0x64]);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith(downloads[0].href);
  });

  it("downloads an image as its data URL", async () => {
    await saveImage("ascii-art.png", "data:image/png;base64,AAEC");
    expect(downloads).toEqual([
      { name: "ascii-art.png", href: "data:image/png;base64,AAEC", blob: undefined },
    ]);
  });
});

describe("inside the host", () => {
  it("asks the dialog with the file name and its one filter, then writes the text", async () => {
    const requests = fakeHost({
      "dialog.save": () => "/home/u/Documents/art.ans",
      "fs.write_text_file": () => undefined,
    });
    await saveText("ascii-art.ans", "é\n");
    expect(requests[0]).toEqual({
      request: "dialog.save",
      payload: {
        options: {
          defaultPath: "ascii-art.ans",
          filters: [{ name: "ANSI Files", extensions: ["ans"] }],
        },
      },
      headers: undefined,
    });
    expect(requests[1].request).toBe("fs.write_text_file");
    expect(Array.from(requests[1].payload as Uint8Array)).toEqual([0xc3, 0xa9, 0x0a]);
    expect(requests[1].headers).toEqual({
      path: encodeURIComponent("/home/u/Documents/art.ans"),
      options: "{}",
    });
    expect(downloads).toEqual([]);
  });

  it("saves nothing at all when the dialog is cancelled", async () => {
    const requests = fakeHost({ "dialog.save": () => null });
    await saveText("ascii-art.txt", "x");
    expect(requests.map((r) => r.request)).toEqual(["dialog.save"]);
    expect(downloads).toEqual([]);
  });

  it.each([
    ["the dialog fails", { "fs.write_text_file": () => undefined }],
    ["the write is refused", { "dialog.save": () => "/etc/passwd" }],
  ])("downloads instead when %s", async (_, answers) => {
    fakeHost(answers);
    await saveText("ascii-art.html", "<p>", "text/html");
    expect(downloads.map((d) => [d.name, d.blob?.type])).toEqual([
      ["ascii-art.html", "text/html;charset=utf-8"],
    ]);
  });

  it("writes an image as the bytes of its data URL", async () => {
    const requests = fakeHost({
      "dialog.save": () => "/home/u/Desktop/a.png",
      "fs.write_file": () => undefined,
    });
    await saveImage("ascii-art.png", "data:image/png;base64,AAEC/w==");
    expect(requests[0].payload).toMatchObject({
      options: { filters: [{ name: "PNG Images", extensions: ["png"] }] },
    });
    expect(Array.from(requests[1].payload as Uint8Array)).toEqual([0, 1, 2, 255]);
  });
});

describe("a save lost on every path", () => {
  /** A fresh save module, with a host whose downloads fail when `downloadFails` says so. */
  async function hostWithDownloads(answers: Parameters<typeof fakeHost>[0]) {
    vi.resetModules();
    const fresh = await import("./save");
    const requests = fakeHost(answers);
    const listeners: ((event: { event: string; payload: unknown }) => void)[] = [];
    window.__QUILLON_HOST__!.listen = async (event, handler) => {
      requests.push({ request: `listen ${event}`, payload: undefined });
      listeners.push(handler);
      return async () => {};
    };
    const messages: (string | null)[] = [];
    fresh.onSaveFailure((message) => messages.push(message));
    const failDownload = (name: string, reason: string) =>
      listeners.forEach((l) => l({ event: "download-failed", payload: { name, reason } }));
    return { fresh, requests, messages, failDownload };
  }

  it("says so with both reasons when the write and then the download fail", async () => {
    const { fresh, requests, messages, failDownload } = await hostWithDownloads({
      "dialog.save": () => "/home/u/Documents/ascii-art.txt",
      "fs.write_text_file": () => {
        throw "failed to open file: Read-only file system (os error 30)";
      },
    });
    await fresh.saveText("ascii-art.txt", "ab");
    // Listening before the download starts, so that its failure is heard.
    expect(requests.map((r) => r.request)).toEqual([
      "dialog.save",
      "fs.write_text_file",
      "listen download-failed",
    ]);
    expect(downloads.map((d) => d.name)).toEqual(["ascii-art.txt"]);
    failDownload("ascii-art.txt", "Error opening file: Permission denied");
    expect(messages).toEqual([
      null,
      "Not saved: ascii-art.txt could not be written (failed to open file: Read-only file " +
        "system (os error 30)), nor downloaded (Error opening file: Permission denied).",
    ]);
    // The next save takes the message away, and listens no second time.
    await fresh.saveText("ascii-art.txt", "ab");
    expect(messages.at(-1)).toBeNull();
    expect(requests.filter((r) => r.request.startsWith("listen"))).toHaveLength(1);
  });

  it("says nothing when the download that stands in for the write works", async () => {
    const { fresh, messages } = await hostWithDownloads({ "dialog.save": () => "/etc/x.txt" });
    await fresh.saveText("ascii-art.txt", "ab");
    expect(downloads).toHaveLength(1);
    expect(messages).toEqual([null]);
  });

  it("names a failed download alone when the dialog never answered", async () => {
    const { fresh, messages, failDownload } = await hostWithDownloads({});
    await fresh.saveImage("ascii-art.png", "data:image/png;base64,AAEC");
    failDownload("", "No space left on device");
    expect(messages.at(-1)).toBe(
      "Not saved: the download of the file failed (No space left on device).",
    );
  });
});

describe("copyToClipboard", () => {
  it("uses the asynchronous clipboard when it works", async () => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    expect(await copyToClipboard("art")).toBe(true);
    expect(writeText).toHaveBeenCalledWith("art");
    vi.unstubAllGlobals();
  });

  it.each([true, false])("falls back to the copy command, answering %s", async (answer) => {
    vi.stubGlobal("navigator", { clipboard: { writeText: async () => Promise.reject("denied") } });
    const copied: string[] = [];
    document.execCommand = vi.fn(() => {
      const field = document.querySelector("textarea")!;
      expect([field.style.position, field.style.opacity]).toEqual(["fixed", "0"]);
      copied.push(field.value);
      return answer;
    });
    expect(await copyToClipboard("a\nb")).toBe(answer);
    expect(copied).toEqual(["a\nb"]);
    expect(document.querySelector("textarea")).toBeNull();
    vi.unstubAllGlobals();
  });
});
