// The character editor's speed in Chromium on a 200 x 100 art, against its targets, judged on
// the renderer main thread's own time from Chromium's trace (a machine busy with other work
// stretches the page's clock by its waits for a core; both are printed):
//   - opening: from the click on "Edit" to the editor painted with the whole art;
//   - from a key press on the grid to the typed cell painted;
//   - an erase drag across 200 cells: the longest main-thread task it causes.
// The page is the preview panel with the real editor, built into a temporary folder. A
// benchmark, not a test: it prints its figures and always exits 0. BENCH_BREAKDOWN=1 also prints,
// for each measured input, where the main thread's time went.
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
const Keys = Number(process.env.BENCH_KEYS ?? 15);
const Targets = { open: 50, key: 8, dragTask: 16 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Notes, in the page, for each input (key press or click): when it came, when the editor's DOM
// next changed, when the frame showing that change began and when it had been painted (the
// frame after the change is painted before a task queued from its callback runs).
function installEditorProbe() {
  const probe = { inputs: [] };
  window.__editorProbe = probe;
  for (const type of ["keydown", "click"]) {
    addEventListener(type, () => probe.inputs.push({ input: performance.now() }), true);
  }
  new MutationObserver(() => {
    const entry = probe.inputs.at(-1);
    if (!entry || entry.commit !== undefined) return;
    entry.commit = performance.now();
    requestAnimationFrame(() => {
      entry.frame = performance.now();
      setTimeout(() => (entry.painted = performance.now()));
    });
  }).observe(document, { childList: true, subtree: true, characterData: true });
}

/**
 * The last input's time to its change painted, and the same less the wait between the change
 * and the display's next frame (which depends on where in the frame the input fell).
 */
async function lastInput(page) {
  await page.waitForFunction(() => window.__editorProbe.inputs.at(-1)?.painted !== undefined);
  const { input, commit, frame, painted } = await page.evaluate(() =>
    window.__editorProbe.inputs.at(-1),
  );
  return { total: painted - input, work: painted - input - (frame - commit) };
}

/**
 * One input to its change painted, timed in the page and as the main thread's own work: the
 * thread time of the renderer's main-thread tasks from the task that dispatched the input to
 * the painting, read from Chromium's trace.
 */
async function measured(browser, page, input, type) {
  let timing = { total: 0, work: 0 };
  const { tasks, events, main } = await traced(browser, page, async () => {
    await input();
    timing = await lastInput(page);
  });
  const dispatch = events.find(
    (e) => e.name === "EventDispatch" && e.tid === main.tid && e.args?.data?.type === type,
  );
  const from = tasks.find((t) => t.start <= dispatch.ts && dispatch.ts <= t.start + t.wall * 1000);
  const until = dispatch.ts + timing.total * 1000;
  const thread = tasks
    .filter((t) => t.start >= from.start && t.start <= until)
    .reduce((sum, t) => sum + t.thread, 0);
  if (process.env.BENCH_BREAKDOWN) {
    const sums = {};
    for (const e of events) {
      if (e.tid !== main.tid || !e.dur || e.ts < from.start || e.ts > until) continue;
      sums[e.name] = (sums[e.name] ?? 0) + (e.tdur ?? e.dur) / 1000;
    }
    console.log(
      type,
      Object.entries(sums)
        .sort((a, b) => b[1] - a[1])
        .slice(0, 14)
        .map(([n, v]) => `${n} ${v.toFixed(2)}`)
        .join(", "),
    );
  }
  return { ...timing, thread };
}

function opening(browser, page) {
  return measured(
    browser,
    page,
    async () => {
      await page.getByRole("button", { name: "Edit ASCII art", exact: true }).click();
      await page.waitForFunction(() => document.querySelectorAll(".editor-row").length === 100);
    },
    "click",
  );
}

async function keyPresses(browser, page) {
  const times = [];
  await page.keyboard.press("ArrowDown");
  for (let i = 0; i < Keys; i++) {
    const key = () => page.keyboard.press(i % 2 ? "o" : "x");
    times.push(await measured(browser, page, key, "keydown"));
    await page.waitForTimeout(60);
  }
  return times;
}

/**
 * The renderer main thread's tasks during `action`, from Chromium's trace: start (trace
 * microseconds), wall time and thread time (the wall time less the waits for a core on a busy
 * machine) in ms; with every event of the trace and the main thread's ids.
 */
async function traced(browser, page, action) {
  await browser.startTracing(page, { categories: ["devtools.timeline", "toplevel"] });
  await action();
  const trace = JSON.parse((await browser.stopTracing()).toString("utf8"));
  const events = trace.traceEvents ?? trace;
  const main = events.find(
    (e) => e.name === "thread_name" && e.args?.name === "CrRendererMain" && e.ph === "M",
  );
  const tasks = events
    .filter((e) => e.tid === main.tid && e.pid === main.pid && /RunTask$/.test(e.name) && e.dur)
    .map((e) => ({ start: e.ts, wall: e.dur / 1000, thread: (e.tdur ?? e.dur) / 1000 }));
  return { tasks, events, main };
}

async function eraseDrag(browser, page) {
  await page.getByRole("button", { name: "Erase (replace with space)", exact: true }).click();
  const origin = await page.locator(".editor-content").boundingBox();
  // The content is 200 cells wide; a row is one cell high.
  const size = await page.evaluate(() => {
    const content = document.querySelector(".editor-content").getBoundingClientRect();
    const row = document.querySelector(".editor-row").getBoundingClientRect();
    return { width: content.width / 200, height: row.height };
  });
  const y = origin.y + 20.5 * size.height;
  await page.locator(".editor-grid").evaluate((grid) => (grid.scrollTop = 0));
  const start = performance.now();
  const { tasks } = await traced(browser, page, async () => {
    await page.mouse.move(origin.x + 0.5 * size.width, y);
    await page.mouse.down();
    for (let col = 1; col < 200; col++) {
      await page.mouse.move(origin.x + (col + 0.5) * size.width, y);
    }
    await page.mouse.up();
    await page.waitForTimeout(100);
  });
  const elapsed = performance.now() - start;
  const row = await page.locator(".editor-row").nth(20).textContent();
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
  // Wide enough for the 200 columns (9 px cells) to lie on screen without scrolling.
  const context = await browser.newContext({ viewport: { width: 1900, height: 1000 } });
  await context.addInitScript(installEditorProbe);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.getByRole("button", { name: "Edit ASCII art", exact: true }).waitFor();

  const opens = [];
  for (let i = 0; i < Opens; i++) {
    opens.push(await opening(browser, page));
    if (i < Opens - 1) {
      await page.getByRole("button", { name: "Done editing", exact: true }).click();
      await page.getByRole("button", { name: "Edit ASCII art", exact: true }).waitFor();
    }
  }
  const keys = await keyPresses(browser, page);
  const drag = await eraseDrag(browser, page);

  const row = (name, value, target, ok, note) =>
    console.log(
      `${name.padEnd(30)} ${value.toFixed(1).padStart(9)} ms  target ${target.padEnd(8)} ` +
        `${ok ? "ok" : "OVER"}  ${note}`,
    );
  const figures = (list) => {
    const wall = list.map((o) => o.total);
    return (
      `thread time, median of ${list.length}; in the page ${median(wall).toFixed(1)} ms ` +
      `(less the wait for the next frame ${median(list.map((o) => o.work)).toFixed(1)} ms, ` +
      `max ${Math.max(...wall).toFixed(1)} ms)`
    );
  };
  const open = median(opens.map((o) => o.thread));
  row(
    "editor opened, 200 x 100",
    open,
    `< ${Targets.open} ms`,
    open < Targets.open,
    figures(opens),
  );
  const key = median(keys.map((k) => k.thread));
  row("key press to cell painted", key, `< ${Targets.key} ms`, key < Targets.key, figures(keys));
  const longest = Math.max(...drag.tasks.map((t) => t.thread));
  const longestWall = Math.max(...drag.tasks.map((t) => t.wall));
  const over = drag.tasks.filter((t) => t.thread > Targets.dragTask).length;
  row(
    "erase drag, longest task",
    longest,
    `<= ${Targets.dragTask} ms`,
    over === 0,
    `thread time; ${drag.tasks.length} tasks, ${over} over ${Targets.dragTask} ms, longest ` +
      `${longestWall.toFixed(1)} ms of wall time; 200 cells in ${drag.elapsed.toFixed(0)} ms` +
      (drag.erased ? "" : " (ROW NOT ERASED)"),
  );
} finally {
  await browser?.close();
  server?.close();
  await rm(outDir, { recursive: true, force: true });
}
