// The Composition panel's speed in Chromium, for every template: from the click on "Load template:
// NAME" to its art painted, less the panel's 200 ms delay, with the template's fonts not yet read
// (a fresh page: cold) and read and parsed (the same template loaded again: warm). Beside each,
// the native render of the same template with its fonts cached (quillon_bench), when it is built.
// A benchmark, not a test: it prints its figures and always exits 0.
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { launchChromium } from "./chromium.mjs";
import { compositionTab, templateButton, Templates } from "./composition-page.mjs";
import { installPageProbe } from "./page-probe.mjs";
import { serveStatic } from "./static-server.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const benchBinary = path.resolve(
  uiDir,
  "..",
  process.env.BUILD_DIR ?? "build",
  "bench/quillon_bench",
);
const Runs = Number(process.env.BENCH_COMPOSE_RUNS ?? 3);
const DelayMillis = 200;
const Targets = { warm: 60, cold: 150 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Notes the time of every click, in the page's clock, beside the probe's drawings.
function recordClicks() {
  const clicks = /** @type {number[]} */ ([]);
  Object.assign(window, { __benchClicks: clicks });
  addEventListener("click", () => clicks.push(performance.now()), true);
}

async function openComposition(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  await context.addInitScript(installPageProbe);
  await context.addInitScript(recordClicks);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.__quillonProbe.painted.length > 0, null, {
    timeout: 20000,
  });
  await afterNextPaint(page, () => compositionTab(page).click());
  return { context, page };
}

async function afterNextPaint(page, action) {
  const before = await page.evaluate(() => window.__quillonProbe.painted.length);
  await action();
  await page.waitForFunction((n) => window.__quillonProbe.painted.length > n, before, {
    timeout: 20000,
  });
}

/** Click on the template's button to its art painted, less the delay. */
async function loadTime(page, name) {
  const button = await templateButton(page, name);
  await button.hover();
  await afterNextPaint(page, () => button.click());
  // Nothing else draws meanwhile: the panel renders once, 200 ms after the click.
  await page.waitForTimeout(100);
  return page.evaluate(
    (delay) =>
      window.__quillonProbe.painted.at(-1) -
      /** @type {{ __benchClicks: number[] }} */ (/** @type {unknown} */ (window)).__benchClicks.at(
        -1,
      ) -
      delay,
    DelayMillis,
  );
}

/** The native render time of each template with its fonts cached, in ms, by template id. */
async function nativeTimes() {
  if (!existsSync(benchBinary)) return {};
  const { stdout } = await promisify(execFile)(benchBinary, [
    "--benchmark_filter=BM_RenderTemplate",
    "--benchmark_format=json",
  ]);
  const times = {};
  for (const run of JSON.parse(stdout).benchmarks) {
    const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[run.time_unit] ?? 1;
    times[run.name.split("/")[1]] = run.real_time * scale;
  }
  return times;
}

const server = await serveStatic(path.join(uiDir, "dist"));
const browser = await launchChromium();
try {
  const cold = new Map(Templates.map(([id]) => [id, []]));
  const warm = new Map(Templates.map(([id]) => [id, []]));
  for (let run = 0; run < Runs; run++) {
    for (const [id, name] of Templates) {
      const { context, page } = await openComposition(browser, server.url);
      cold.get(id).push(await loadTime(page, name));
      // A changed art in between, so that loading the template again paints anew.
      await afterNextPaint(page, () =>
        page.getByRole("button", { name: "Add new segment", exact: true }).click(),
      );
      warm.get(id).push(await loadTime(page, name));
      await context.close();
    }
  }
  const native = await nativeTimes();
  console.log(
    `Composition: click on "Load template" to the art painted, less the ${DelayMillis} ms delay`,
  );
  console.log(
    `${"template".padEnd(18)} ${"cold".padStart(8)} ${"warm".padStart(8)} ${"native".padStart(9)}`,
  );
  let allMet = true;
  for (const [id, name] of Templates) {
    const c = median(cold.get(id));
    const w = median(warm.get(id));
    const ok = c <= Targets.cold && w <= Targets.warm;
    allMet &&= ok;
    const n = native[id] === undefined ? "-" : `${native[id].toFixed(2)} ms`;
    console.log(
      `${name.padEnd(18)} ${c.toFixed(1).padStart(5)} ms ${w.toFixed(1).padStart(5)} ms ` +
        `${n.padStart(9)}  ${ok ? "ok" : "OVER"}`,
    );
  }
  console.log(
    `targets: cold <= ${Targets.cold} ms, warm <= ${Targets.warm} ms (medians of ${Runs}); ` +
      `${allMet ? "all met" : "some OVER"}`,
  );
} finally {
  await browser.close();
  server.close();
}
