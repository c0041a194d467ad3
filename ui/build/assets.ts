// Build-time assets that never enter the repository: the built-in font texts (copied from the
// font pack folder) and the TopazPlus face (TrueType as given, WOFF2 converted here).
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import type { HtmlTagDescriptor, Plugin } from "vite";
import type { OutputBundle } from "rollup";
import {
  FONT_ARCHIVE_URL,
  buildFontArchive,
  fontCredits,
  requestedRange,
  wallOrder,
} from "./fontArchive";
import type { FontArchive } from "./fontArchive";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

export const TOPAZ_URLS = { woff2: "/fonts/TopazPlus.woff2", ttf: "/fonts/TopazPlus.ttf" };
const VIRTUAL_ID = "virtual:quillon-font-pack";
const RESOLVED_VIRTUAL_ID = "\0" + VIRTUAL_ID;
// The fonts' authors, a module of their own: only the Help window shows them.
const CREDITS_ID = "virtual:quillon-font-credits";
const RESOLVED_CREDITS_ID = "\0" + CREDITS_ID;

export function fontPackDir(): string {
  return path.resolve(process.env.QUILLON_FONT_PACK ?? path.join(uiDir, "../../shared/fonts"));
}

function topazTtfPath(): string {
  return path.join(uiDir, "../../shared/ui-fonts/TopazPlus.ttf");
}

/** Font id → file name in the pack; the id is the file name without its extension. */
export function fontPackFiles(dir = fontPackDir()): Map<string, string> {
  if (!existsSync(dir)) {
    throw new Error(
      `No font pack found at '${dir}'. Put the built-in fonts there or set QUILLON_FONT_PACK.`,
    );
  }
  const files = new Map<string, string>();
  for (const file of readdirSync(dir).sort()) {
    const match = /^(.*)\.(flf|tlf)$/.exec(file);
    if (match) files.set(match[1], file);
  }
  if (files.size === 0) {
    throw new Error(`The font pack folder '${dir}' holds no .flf or .tlf files.`);
  }
  return files;
}

let archiveCache: Promise<FontArchive> | undefined;

/** The built-in fonts' archive, made once per build. */
function fontArchive(): Promise<FontArchive> {
  archiveCache ??= wallOrder(path.join(uiDir, "src/core/generated")).then((order) => {
    const dir = fontPackDir();
    return buildFontArchive(fontPackFiles(dir), dir, order);
  });
  return archiveCache;
}

let woff2Cache: Buffer | undefined;

function topazWoff2(): Buffer {
  if (!woff2Cache) {
    const work = mkdtempSync(path.join(tmpdir(), "quillon-topaz-"));
    const ttf = path.join(work, "TopazPlus.ttf");
    execFileSync("cp", [topazTtfPath(), ttf]);
    try {
      execFileSync("woff2_compress", [ttf], { stdio: "ignore" });
    } catch {
      throw new Error("woff2_compress failed or is missing: install the Debian package woff2.");
    }
    woff2Cache = readFileSync(path.join(work, "TopazPlus.woff2"));
  }
  return woff2Cache;
}

function staticAssets(archive: FontArchive): Map<string, () => Buffer> {
  const assets = new Map<string, () => Buffer>();
  assets.set(FONT_ARCHIVE_URL, () => archive.body);
  assets.set(TOPAZ_URLS.ttf, () => readFileSync(topazTtfPath()));
  assets.set(TOPAZ_URLS.woff2, topazWoff2);
  return assets;
}

// Declared in the page rather than in the style sheet: the bundler would try to resolve these
// addresses at build time, and the files are only emitted into the output.
const topazFontFace = `@font-face {
  font-family: "Topaz";
  src: url("${TOPAZ_URLS.woff2}") format("woff2"), url("${TOPAZ_URLS.ttf}") format("truetype");
  font-weight: 400;
  font-style: normal;
  font-display: swap;
}`;

/**
 * The entry loads the views and the core's WebAssembly side by side; naming both in the page lets
 * the browser ask for them with the entry instead of after it.
 */
function startupPreloads(bundle: OutputBundle | undefined): HtmlTagDescriptor[] {
  const tags: HtmlTagDescriptor[] = [];
  for (const file of Object.values(bundle ?? {})) {
    const href = "/" + file.fileName;
    if (file.type === "chunk" && file.isDynamicEntry && file.name === "start") {
      tags.push({ tag: "link", attrs: { rel: "modulepreload", crossorigin: "", href } });
    } else if (
      file.type === "asset" &&
      file.fileName.startsWith("assets/quillon_core") &&
      // Only the core: the files module is loaded when a file is first saved or opened, the
      // editor's when the editor first opens.
      file.fileName.endsWith(".wasm")
    ) {
      tags.push({
        tag: "link",
        attrs: { rel: "preload", as: "fetch", type: "application/wasm", crossorigin: "", href },
      });
    }
  }
  return tags;
}

export function quillonAssets(): Plugin {
  return {
    name: "quillon-assets",
    transformIndexHtml: {
      order: "post",
      handler: (_html, { bundle }) => [
        ...startupPreloads(bundle),
        // Wanted by the first text drawn; asked for at once rather than once the page is laid out.
        {
          tag: "link",
          attrs: {
            rel: "preload",
            href: TOPAZ_URLS.woff2,
            as: "font",
            type: "font/woff2",
            crossorigin: "",
          },
          injectTo: "head",
        },
        { tag: "style", children: topazFontFace, injectTo: "head" },
      ],
    },
    resolveId(id) {
      if (id === VIRTUAL_ID) return RESOLVED_VIRTUAL_ID;
      return id === CREDITS_ID ? RESOLVED_CREDITS_ID : null;
    },
    async load(id) {
      if (id === RESOLVED_VIRTUAL_ID) {
        const { ranges } = await fontArchive();
        return `export const fontArchive = ${JSON.stringify({ url: FONT_ARCHIVE_URL, ranges })};`;
      }
      if (id !== RESOLVED_CREDITS_ID) return null;
      const dir = fontPackDir();
      const credits = await fontCredits(
        path.join(uiDir, "src/core/generated"),
        fontPackFiles(dir),
        dir,
      );
      return `export const fontCredits = ${JSON.stringify(credits)};`;
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const url = (req.url ?? "").split("?")[0];
        void fontArchive().then((archive) => {
          const read = staticAssets(archive).get(url);
          if (!read) return next();
          const body = read();
          res.setHeader("Content-Type", url.endsWith(".woff2") ? "font/woff2" : "text/plain");
          const range = requestedRange(req.headers.range, body.length);
          if (!range) return res.end(body);
          res.statusCode = 206;
          res.setHeader("Content-Range", `bytes ${range.start}-${range.end - 1}/${body.length}`);
          res.end(body.subarray(range.start, range.end));
        }, next);
      });
    },
    async generateBundle() {
      for (const [url, read] of staticAssets(await fontArchive())) {
        this.emitFile({
          type: "asset",
          fileName: decodeURIComponent(url.slice(1)),
          source: read(),
        });
      }
    },
  };
}
