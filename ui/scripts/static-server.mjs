// A small static server for the built interface, for the browser checks: files from dist/, the
// entry page for any other path (as the host's asset store does), on a free loopback port.
// Like the asset store, it holds every file in memory from the start: a request costs no file
// system round trips, which on a loaded machine each wait for a core and would be counted
// against the page.
import { createServer } from "node:http";
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".ttf": "font/ttf",
};

/** Every file under root by its address ("/assets/x.js"), with its body and content type. */
async function loadFiles(root) {
  const files = new Map();
  for (const entry of await readdir(root, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    const address = "/" + path.relative(root, file).split(path.sep).join("/");
    const type = /** @type {Record<string, string>} */ (Types)[path.extname(file)];
    files.set(address, { body: await readFile(file), type: type ?? "text/plain" });
  }
  return files;
}

function decodedPath(url) {
  try {
    return decodeURIComponent(new URL(url ?? "/", "http://localhost").pathname);
  } catch {
    return "/";
  }
}

/**
 * The one range a "Range" header names ("bytes=a-b", "bytes=a-"), as the built-in fonts are
 * read; anything else gets the whole body.
 */
function requestedRange(header, size) {
  const match = /^bytes=(\d+)-(\d*)$/.exec(header?.trim() ?? "");
  if (!match) return undefined;
  const start = Number(match[1]);
  const end = match[2] === "" ? size : Math.min(Number(match[2]) + 1, size);
  return start < end ? { start, end } : undefined;
}

export async function serveStatic(root) {
  const files = await loadFiles(root);
  const entry = files.get("/index.html");
  if (!entry) throw new Error(`No index.html in '${root}': build the interface first.`);
  const server = createServer((req, res) => {
    const { body, type } = files.get(decodedPath(req.url)) ?? entry;
    const range = requestedRange(req.headers.range, body.length);
    if (!range) {
      res.writeHead(200, { "Content-Type": type, "Content-Length": body.length });
      res.end(body);
      return;
    }
    res.writeHead(206, {
      "Content-Type": type,
      "Content-Length": range.end - range.start,
      "Content-Range": `bytes ${range.start}-${range.end - 1}/${body.length}`,
    });
    res.end(body.subarray(range.start, range.end));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(undefined)));
  const { port } = /** @type {import("node:net").AddressInfo} */ (server.address());
  return { url: `http://127.0.0.1:${port}/`, close: () => server.close() };
}
