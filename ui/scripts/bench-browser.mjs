// The interface's speed in the browser, on the built page in Chromium, against its targets:
//   - from navigation start to the first art painted, with an empty store (cold cache);
//   - from a key press to the new art painted, less the 150 ms the panel waits after typing;
//   - the bytes transferred before the first art (the built-in font files left out, except the
//     one the first art needs).
// A benchmark, not a test: it prints its figures and always exits 0.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./chromium.mjs";
import { openProbedPage } from "./page-probe.mjs";
import { serveStatic } from "./static-server.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const Loads = Number(process.env.BENCH_LOADS ?? 5);
const Keys = Number(process.env.BENCH_KEYS ?? 15);
const DebounceMillis = 150;
const Targets = { firstArt: 600, regeneration: 16, bytes: 1_500_000 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/** One cold start: when the first art was painted, and what arrived before it. */
async function coldStart(browser, url) {
  const { context, page } = await openProbedPage(browser, url);
  const { firstArt, files } = await page.evaluate(() => {
    const painted = window.__quillonProbe.painted[0];
    // Navigation entries are resource entries too.
    const entries = /** @type {PerformanceResourceTiming[]} */ ([
      ...performance.getEntriesByType("navigation"),
      ...performance.getEntriesByType("resource"),
    ]);
    return {
      firstArt: painted,
      files: entries
        .filter((entry) => entry.responseEnd <= painted)
        .map((entry) => ({ path: new URL(entry.name).pathname, bytes: entry.transferSize })),
    };
  });
  const fontFiles = files.filter((file) => file.path.startsWith("/font-pack/"));
  const counted = files.filter((file) => !fontFiles.includes(file) || file === fontFiles[0]);
  const bytes = counted.reduce((sum, file) => sum + file.bytes, 0);
  return { context, page, firstArt, bytes, counted };
}

/** Key presses at the end of the text, each followed by its new art: painted less the delay. */
async function regenerations(page) {
  const textBox = page.getByLabel("Text to generate ASCII art");
  await textBox.focus();
  await page.keyboard.press("End");
  const times = [];
  for (let i = 0; i < Keys; i++) {
    const before = await page.evaluate(() => window.__quillonProbe.painted.length);
    await page.keyboard.press(i % 2 ? "Backspace" : "X");
    await page.waitForFunction((n) => window.__quillonProbe.painted.length > n, before);
    times.push(
      await page.evaluate(
        (delay) => window.__quillonProbe.painted.at(-1) - window.__quillonProbe.keys.at(-1) - delay,
        DebounceMillis,
      ),
    );
    await page.waitForTimeout(50);
  }
  return times;
}

const server = await serveStatic(path.join(uiDir, "dist"));
const browser = await launchChromium();
try {
  const starts = [];
  let keyTimes = [];
  for (let i = 0; i < Loads; i++) {
    const start = await coldStart(browser, server.url);
    if (i === 0) keyTimes = await regenerations(start.page);
    await start.context.close();
    starts.push(start);
  }
  const firstArt = median(starts.map((s) => s.firstArt));
  const regeneration = median(keyTimes);
  const bytes = median(starts.map((s) => s.bytes));

  const row = (name, value, unit, target, ok, note) =>
    console.log(
      `${name.padEnd(30)} ${value.padStart(9)} ${unit.padEnd(3)} target ${target.padEnd(10)} ` +
        `${ok ? "ok" : "OVER"}  ${note}`,
    );
  row(
    "first art painted",
    firstArt.toFixed(0),
    "ms",
    `<= ${Targets.firstArt} ms`,
    firstArt <= Targets.firstArt,
    `median of ${Loads} cold starts (${starts.map((s) => s.firstArt.toFixed(0)).join(", ")})`,
  );
  row(
    "regeneration after the delay",
    regeneration.toFixed(1),
    "ms",
    `< ${Targets.regeneration} ms`,
    regeneration < Targets.regeneration,
    `median of ${Keys} keys, max ${Math.max(...keyTimes).toFixed(1)} ms`,
  );
  row(
    "bytes before the first art",
    (bytes / 1000).toFixed(0),
    "kB",
    `< ${Targets.bytes / 1e6} MB`,
    bytes < Targets.bytes,
    starts[0].counted.map((f) => `${path.basename(f.path) || "/"} ${f.bytes}`).join(", "),
  );
} finally {
  await browser.close();
  server.close();
}
