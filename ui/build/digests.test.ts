import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { digestManifest, inlineScripts, manifestPath, sha256Source } from "./digests";

describe("sha256Source", () => {
  it.each([
    // The example of the content-policy recommendation, and the empty text.
    ["alert('Hello, world.');", "sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng="],
    ["", "sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="],
  ])("hashes %j", (text, expected) => {
    expect(sha256Source(text)).toBe(expected);
  });
});

describe("inlineScripts", () => {
  it("takes the script elements without src, in document order, as the browser reads them", () => {
    const page =
      "<!doctype html><html><head>" +
      "<script>first()</script>" +
      '<script type="module" crossorigin src="/assets/index.js"></script>' +
      "<!-- <script>commented()</script> -->" +
      "<SCRIPT data-x='a>b'>\r\nsecond()\r</SCRIPT >" +
      "<scripts>not a script</scripts>" +
      "<script src=/x.js>ignored()</script>" +
      "</head><body><script nonce=\"__QUILLON_SCRIPT_NONCE__\">var s = '<b>';</script>" +
      "<script>a &amp; b</script>" +
      "<script></script></body></html>";
    expect(inlineScripts(page)).toEqual([
      "first()",
      "\nsecond()\n",
      "var s = '<b>';",
      "a &amp; b", // script text is raw: no character references
      "",
    ]);
  });

  it.each([
    ["no scripts", "<html><body>no scripts</body></html>", []],
    ["an unterminated script", "<script>unterminated(", ["unterminated("]],
    ["an unterminated tag", "<script", []],
  ])("copes with %s", (_name, page, expected) => {
    expect(inlineScripts(page)).toEqual(expected);
  });
});

describe("digestManifest", () => {
  let dir = "";
  afterEach(() => rmSync(dir, { recursive: true, force: true }));

  it("lists every script file and page below the folder, and nothing else", () => {
    dir = mkdtempSync(path.join(tmpdir(), "quillon-digests-"));
    const files: Record<string, string> = {
      "index.html": "<script>boot()</script><script src=/assets/app.js></script><p>x</p>",
      "404.html": "<style>h1{}</style><p>404</p>",
      "assets/app.js": "import('./core.mjs')",
      "assets/deep/core.mjs": "export {}",
      "assets/index.css": "body{}",
      "font-pack/Big.flf": "flf2a$ 8 6 14 15 1",
    };
    for (const [key, body] of Object.entries(files)) {
      mkdirSync(path.dirname(path.join(dir, key)), { recursive: true });
      writeFileSync(path.join(dir, key), body);
    }
    expect(digestManifest(dir)).toEqual({
      scripts: {
        "assets/app.js": sha256Source(files["assets/app.js"]),
        "assets/deep/core.mjs": sha256Source(files["assets/deep/core.mjs"]),
      },
      pages: {
        "404.html": { sha256: sha256Source(files["404.html"]), inlineScripts: [] },
        "index.html": {
          sha256: sha256Source(files["index.html"]),
          inlineScripts: [sha256Source("boot()")],
        },
      },
    });
  });

  it("lives beside the output folder, where nothing serves it", () => {
    expect(manifestPath("/x/ui/dist")).toBe("/x/ui/dist-digests.json");
    expect(manifestPath("/x/ui/dist/")).toBe("/x/ui/dist-digests.json");
  });
});
