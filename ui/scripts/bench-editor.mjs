// The character editor's speed in Chromium on a 200 x 100 art, against its targets:
//   - opening: from the click on "Edit" to the editor painted with the whole art;
//   - from a key press on the grid to the typed cell painted;
//   - an erase drag across 200 cells: the longest main-thread task it causes.
// The page is the preview panel with the real editor, built into a temporary folder. A
// benchmark, not a test: it prints its figures and always exits 0.
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import react from "@vitejs/plugin-react";
import { build } from "vite";
import { launchChromium } from "./chromium.mjs";
import { serveStatic } from "./static-server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const Opens = Number(process.env.BENCH_OPENS ?? 9);
const Keys = Number(process.env.BENCH_KEYS ?? 31);
const Targets = { open: 50, key: 8, dragTask: 16 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Notes, in the page, when the editor's rows next change and when that change reached the screen
// (the frame after the change is painted before a task queued from its callback runs).
function installEditorProbe() {
  const probe = { input: [], painted: [] };
  window.__editorProbe = probe;
  for (const type of ["keydown", "click"]) {
    addEventListener(type, () => probe.input.push(performance.now()), true);
  }
  new MutationObserver(() => {
    const at = probe.input.length;
    requestAnimationFrame(() =>
      setTimeout(() => {
        if (probe.painted.length < at) probe.painted.push(performance.now());
      }),
    );
  }).observe(document, { childList: true, subtree: true, characterData: true });
}

const lastDelay = (page) =>
  page.evaluate(() => window.__editorProbe.painted.at(-1) - window.__editorProbe.input.at(-1));

async function waitPainted(page) {
  await page.waitForFunction(
    () => window.__editorProbe.painted.length === window.__editorProbe.input.length,
  );
}

async function opening(page) {
  await page.getByRole("button", { name: "Edit ASCII art", exact: true }).click();
  await page.waitForFunction(() => document.querySelectorAll(".editor-row").length === 100);
  await waitPainted(page);
  return lastDelay(page);
}

async function keyPresses(page) {
  const times = [];
  await page.keyboard.press("ArrowDown");
  for (let i = 0; i < Keys; i++) {
    await page.keyboard.press(i % 2 ? "o" : "x");
    await waitPainted(page);
    times.push(await lastDelay(page));
    await page.waitForTimeout(60);
  }
  return times.slice(1);
}

/** Main-thread tasks of the page's renderer during `action`, from Chromium's trace, in ms. */
async function mainThreadTasks(browser, page, action) {
  await browser.startTracing(page, { categories: ["devtools.timeline", "toplevel"] });
  await action();
  const trace = JSON.parse((await browser.stopTracing()).toString("utf8"));
  const events = trace.traceEvents ?? trace;
  const main = events.find(
    (e) => e.name === "thread_name" && e.args?.name === "CrRendererMain" && e.ph === "M",
  );
  return events
    .filter((e) => e.tid === main?.tid && e.pid === main?.pid && e.name === "RunTask" && e.dur)
    .map((e) => e.dur / 1000);
}

async function eraseDrag(browser, page) {
  await page.getByRole("button", { name: "Erase (replace with space)", exact: true }).click();
  const origin = await page.locator(".editor-content").boundingBox();
  const size = await page.evaluate(() => {
    const rows = document.querySelectorAll(".editor-row");
    const box = rows[0].getBoundingClientRect();
    return { width: box.width / 200, height: box.height };
  });
  const y = origin.y + 40.5 * size.height;
  await page.locator(".editor-grid").evaluate((grid) => (grid.scrollTop = 0));
  const start = performance.now();
  const tasks = await mainThreadTasks(browser, page, async () => {
    await page.mouse.move(origin.x + 0.5 * size.width, y);
    await page.mouse.down();
    for (let col = 1; col < 200; col++) {
      await page.mouse.move(origin.x + (col + 0.5) * size.width, y);
    }
    await page.mouse.up();
    await page.waitForTimeout(100);
  });
  const elapsed = performance.now() - start;
  const row = await page.locator(".editor-row").nth(40).textContent();
  return { tasks, elapsed, erased: row.trim() === "" };
}

const outDir = await mkdtemp(path.join(os.tmpdir(), "quillon-editor-bench-"));
let server;
let browser;
try {
  await build({
    configFile: false,
    root: path.join(here, "bench-editor"),
    plugins: [react()],
    logLevel: "warn",
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0, target: "es2022" },
  });
  server = await serveStatic(outDir);
  browser = await launchChromium();
  const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  await context.addInitScript(installEditorProbe);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.getByRole("button", { name: "Edit ASCII art", exact: true }).waitFor();

  const opens = [];
  for (let i = 0; i < Opens; i++) {
    opens.push(await opening(page));
    if (i < Opens - 1) {
      await page.getByRole("button", { name: "Done editing", exact: true }).click();
      await page.getByRole("button", { name: "Edit ASCII art", exact: true }).waitFor();
    }
  }
  const keys = await keyPresses(page);
  const drag = await eraseDrag(browser, page);

  const row = (name, value, target, ok, note) =>
    console.log(
      `${name.padEnd(30)} ${value.toFixed(1).padStart(9)} ms  target ${target.padEnd(8)} ` +
        `${ok ? "ok" : "OVER"}  ${note}`,
    );
  const open = median(opens);
  row(
    "editor opened, 200 x 100",
    open,
    `< ${Targets.open} ms`,
    open < Targets.open,
    `median of ${Opens} (${opens.map((t) => t.toFixed(0)).join(", ")})`,
  );
  const key = median(keys);
  row(
    "key press to cell painted",
    key,
    `< ${Targets.key} ms`,
    key < Targets.key,
    `median of ${keys.length} keys, max ${Math.max(...keys).toFixed(1)} ms`,
  );
  const longest = Math.max(...drag.tasks);
  const over = drag.tasks.filter((t) => t > Targets.dragTask).length;
  row(
    "erase drag, longest task",
    longest,
    `<= ${Targets.dragTask} ms`,
    over === 0,
    `${drag.tasks.length} tasks, ${over} over ${Targets.dragTask} ms, 200 cells in ` +
      `${drag.elapsed.toFixed(0)} ms${drag.erased ? "" : " (ROW NOT ERASED)"}`,
  );
} finally {
  await browser?.close();
  server?.close();
  await rm(outDir, { recursive: true, force: true });
}
