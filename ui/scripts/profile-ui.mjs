// Where the interface's time goes, in Chromium on the built page: traces one piece of work and
// prints the main thread's time by kind (script, style, layout, paint...) and the JavaScript
// functions that took the most of it. A tool for looking, not a benchmark.
//   node scripts/profile-ui.mjs wall            Ctrl+Shift+F to the first screen of tiles
//   node scripts/profile-ui.mjs wall-scroll     the whole wall scrolled at 1000 px/s
//   node scripts/profile-ui.mjs compose NAME    loading a template, cold then warm
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./chromium.mjs";
import { compositionTab, templateButton } from "./composition-page.mjs";
import { openProbedPage } from "./page-probe.mjs";
import { serveStatic } from "./static-server.mjs";
import { jsSelfTimes, printTop, selfTimes } from "./trace-summary.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const Categories = [
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "v8.execute",
  "disabled-by-default-v8.cpu_profiler",
];
const [what = "wall", name = "NFO Header"] = process.argv.slice(2);

async function traced(browser, page, label, action) {
  await browser.startTracing(page, { categories: Categories });
  const started = Date.now();
  await action();
  const wall = Date.now() - started;
  const buffer = await browser.stopTracing();
  if (process.env.TRACE_OUT) await writeFile(`${process.env.TRACE_OUT}-${label}.json`, buffer);
  const events = JSON.parse(buffer.toString()).traceEvents;
  const { selfCpu, busy, cpu, longest, tasks } = selfTimes(events);
  console.log(
    `== ${label}: ${wall} ms wall; main thread busy ${busy.toFixed(0)} ms ` +
      `(thread CPU ${cpu.toFixed(0)} ms) in ${tasks} tasks, longest ${longest.toFixed(0)} ms`,
  );
  printTop("main thread CPU self time by event", selfCpu, 14);
  printTop("JavaScript self time by function (sampled)", jsSelfTimes(events), 14);
}

async function openPage(browser, url) {
  const { context, page } = await openProbedPage(browser, url);
  await page.waitForTimeout(300);
  return { context, page };
}

const firstScreenShown = () => {
  const grid = document.querySelector(".font-wall-grid");
  if (!grid) return false;
  const box = grid.getBoundingClientRect();
  const shown = [...grid.querySelectorAll(".font-wall-tile")].filter((tile) => {
    const b = tile.getBoundingClientRect();
    return b.bottom > box.top && b.top < box.bottom;
  });
  return shown.length > 0 && shown.every((tile) => tile.querySelector("pre"));
};

const afterPaint = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));

async function wall(browser, url, scroll) {
  const { context, page } = await openPage(browser, url);
  const open = async () => {
    await page.keyboard.press("Control+Shift+F");
    await page.waitForFunction(firstScreenShown, null, { timeout: 20000, polling: "raf" });
    await afterPaint(page);
  };
  if (!scroll) await traced(browser, page, "wall first screen", open);
  else {
    await open();
    await traced(browser, page, "wall scroll", async () => {
      await page.evaluate(
        () =>
          new Promise((resolve) => {
            const grid = document.querySelector(".font-wall-grid");
            let last = performance.now();
            const step = (now) => {
              grid.scrollTop += now - last;
              last = now;
              if (grid.scrollTop + grid.clientHeight >= grid.scrollHeight - 1) resolve();
              else requestAnimationFrame(step);
            };
            requestAnimationFrame(step);
          }),
      );
      await page.waitForFunction(
        () => document.querySelectorAll(".font-wall-tile pre").length === 195,
      );
    });
  }
  await context.close();
}

async function loadTemplate(page) {
  const button = await templateButton(page, name);
  await button.hover();
  const before = await page.evaluate(() => window.__quillonProbe.painted.length);
  await button.click();
  await page.waitForFunction((n) => window.__quillonProbe.painted.length > n, before);
}

async function compose(browser, url) {
  const { context, page } = await openPage(browser, url);
  await compositionTab(page).click();
  await page.waitForTimeout(500);
  await traced(browser, page, `${name} cold`, () => loadTemplate(page));
  await page.getByRole("button", { name: "Add new segment", exact: true }).click();
  await page.waitForTimeout(500);
  await traced(browser, page, `${name} warm`, () => loadTemplate(page));
  await context.close();
}

const server = await serveStatic(process.env.DIST ?? path.join(uiDir, "dist"));
const browser = await launchChromium();
try {
  if (what === "compose") await compose(browser, server.url);
  else await wall(browser, server.url, what === "wall-scroll");
} finally {
  await browser.close();
  server.close();
}
