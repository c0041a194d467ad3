// A small static server for the built interface, for the browser checks: files from dist/, the
// entry page for any other path (as the host's asset store does), on a free loopback port.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".ttf": "font/ttf",
};

export async function serveStatic(root) {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url ?? "/", "http://localhost");
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root) || url.pathname === "/") file = path.join(root, "index.html");
    let body;
    try {
      body = await readFile(file);
    } catch {
      file = path.join(root, "index.html");
      body = await readFile(file);
    }
    const type = /** @type {Record<string, string>} */ (Types)[path.extname(file)];
    res.writeHead(200, { "Content-Type": type ?? "text/plain" });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(undefined)));
  const { port } = /** @type {import("node:net").AddressInfo} */ (server.address());
  return { url: `http://127.0.0.1:${port}/`, close: () => server.close() };
}
