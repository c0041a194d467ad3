// The script digests of the built interface, for the desktop host's content policy: written
// beside the output folder as a manifest that the host's packer reads and checks against the
// files it packs. The pages are read by a real HTML parser, so an inline script counts exactly
// when the browser would run it, and its text is what the browser hashes.
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { JSDOM } from "jsdom";
import type { Plugin, ResolvedConfig } from "vite";

/** A page: the digest of its whole file, and one per inline script element in document order. */
export interface PageDigests {
  sha256: string;
  inlineScripts: string[];
}

/** Keys are paths relative to the output folder with forward slashes, as the packer names them. */
export interface DigestManifest {
  scripts: Record<string, string>;
  pages: Record<string, PageDigests>;
}

/** "sha256-" and the standard Base64 of the SHA-256 of the bytes: a content-policy hash source
 * without its quotes. */
export function sha256Source(bytes: string | Buffer): string {
  return "sha256-" + createHash("sha256").update(bytes).digest("base64");
}

/** The texts of the page's script elements without a src attribute, as the browser hashes them. */
export function inlineScripts(html: string): string[] {
  const { document } = new JSDOM(html).window;
  return [...document.querySelectorAll<HTMLScriptElement>("script:not([src])")].map(
    (script) => script.text,
  );
}

const isScript = (file: string) => /\.m?js$/i.test(file);
const isPage = (file: string) => /\.html?$/i.test(file);

function filesBelow(dir: string, prefix = ""): string[] {
  const files: string[] = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const key = prefix + entry.name;
    if (entry.isDirectory()) files.push(...filesBelow(path.join(dir, entry.name), key + "/"));
    else if (entry.isFile()) files.push(key);
  }
  return files;
}

/** The manifest of every script file and page below `dir`, keys in code-point order. */
export function digestManifest(dir: string): DigestManifest {
  const manifest: DigestManifest = { scripts: {}, pages: {} };
  for (const key of filesBelow(dir).sort()) {
    if (!isScript(key) && !isPage(key)) continue;
    const bytes = readFileSync(path.join(dir, key));
    if (isScript(key)) {
      manifest.scripts[key] = sha256Source(bytes);
    } else {
      manifest.pages[key] = {
        sha256: sha256Source(bytes),
        inlineScripts: inlineScripts(bytes.toString("utf8")).map(sha256Source),
      };
    }
  }
  return manifest;
}

/** Where the manifest of an output folder lives: beside it, so that nothing serves it. */
export function manifestPath(outDir: string): string {
  return path.resolve(outDir) + "-digests.json";
}

/** Writes the manifest once the whole output, copied public files included, is on disk. */
export function quillonDigests(): Plugin {
  let config: ResolvedConfig | undefined;
  return {
    name: "quillon-digests",
    apply: "build",
    configResolved(resolved) {
      config = resolved;
    },
    closeBundle() {
      if (!config) return;
      const outDir = path.resolve(config.root, config.build.outDir);
      const manifest = digestManifest(outDir);
      writeFileSync(manifestPath(outDir), JSON.stringify(manifest, null, 2) + "\n");
    },
  };
}
