// The preview's drawing in Chromium: the "C64 Intro" template's art (block and box characters
// for the most part) drawn anew at each zoom step, from the click on "Zoom in" or "Zoom out" to
// the last drawing call on the preview's canvas (the panel's render and the canvas's drawing),
// at device ratios 1 and 2. Against a budget of 1.2 times the figure
// measured before block and box characters were drawn as geometry (the baseline below, measured
// on the same machine with this script). A benchmark, not a test: it prints and exits 0.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./chromium.mjs";
import { compositionTab, templateButton } from "./composition-page.mjs";
import { installPageProbe } from "./page-probe.mjs";
import { serveStatic } from "./static-server.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const Rounds = Number(process.env.BENCH_PREVIEW_ROUNDS ?? 12);
// Median ms per drawing with every character drawn from the font, by device ratio.
const Baseline = { 1: 3.25, 2: 7.7 };
const Budget = 1.2;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Notes every click, and the time of the latest drawing call on the preview's canvas.
function recordClicks() {
  const clicks = /** @type {number[]} */ ([]);
  const state = { clicks, lastCall: 0 };
  Object.assign(window, { __bench: state });
  addEventListener("click", () => clicks.push(performance.now()), true);
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ["fillRect", "fillText", "fill", "stroke"]) {
    const original = proto[name];
    proto[name] = function (...args) {
      const result = original.apply(this, args);
      if (this.canvas.classList?.contains("art-canvas")) state.lastCall = performance.now();
      return result;
    };
  }
}

async function afterNextPaint(page, action) {
  const before = await page.evaluate(() => window.__quillonProbe.painted.length);
  await action();
  await page.waitForFunction((n) => window.__quillonProbe.painted.length > n, before, {
    timeout: 20000,
  });
  // Paints queued by the same drawing land before the next click.
  await page.waitForTimeout(50);
}

/** Click to the last drawing call for one zoom button, in ms. */
async function zoomTime(page, name) {
  const button = page.getByRole("button", { name, exact: true });
  await button.hover();
  await afterNextPaint(page, () => button.click());
  return page.evaluate(() => {
    const { clicks, lastCall } =
      /** @type {{ __bench: { clicks: number[], lastCall: number } }} */ (
        /** @type {unknown} */ (window)
      ).__bench;
    return lastCall - clicks.at(-1);
  });
}

async function measure(browser, url, ratio) {
  const context = await browser.newContext({
    viewport: { width: 1200, height: 800 },
    deviceScaleFactor: ratio,
  });
  await context.addInitScript(installPageProbe);
  await context.addInitScript(recordClicks);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.__quillonProbe.painted.length > 0, null, {
    timeout: 20000,
  });
  await afterNextPaint(page, () => compositionTab(page).click());
  const load = await templateButton(page, "C64 Intro");
  await afterNextPaint(page, () => load.click());
  const size = await page.getByText(/^\d+ x \d+ chars$/).textContent();
  const times = [];
  for (let round = 0; round < Rounds; round++) {
    times.push(await zoomTime(page, "Zoom in"));
    times.push(await zoomTime(page, "Zoom out"));
  }
  await context.close();
  return { size, time: median(times) };
}

const server = await serveStatic(path.join(uiDir, "dist"));
const browser = await launchChromium();
try {
  console.log(`Preview: "C64 Intro" drawn anew per zoom step, click to the last drawing call`);
  for (const ratio of [1, 2]) {
    const { size, time } = await measure(browser, server.url, ratio);
    const base = Baseline[ratio];
    const verdict = base
      ? `budget ${(Budget * base).toFixed(1)} ms (${Budget} x ${base} ms): ${time <= Budget * base ? "ok" : "OVER"}`
      : "no baseline";
    console.log(
      `ratio ${ratio}  ${size}  ${time.toFixed(1).padStart(6)} ms  (median of ${2 * Rounds})  ${verdict}`,
    );
  }
} finally {
  await browser.close();
  server.close();
}
