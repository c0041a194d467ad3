// The font wall's speed in the browser, on the built page in Chromium with a cold font cache (a
// fresh browser context: only the first art's font has been read), against its targets:
//   - from the Ctrl+Shift+F key press to the first screen of tiles painted;
//   - scrolling the wall from top to bottom at a steady pace: how long after scrolling brought it
//     into view each tile was painted, and the main thread's long tasks (over 50 ms) meanwhile.
// A benchmark, not a test: it prints its figures and always exits 0.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./chromium.mjs";
import { openProbedPage } from "./page-probe.mjs";
import { serveStatic } from "./static-server.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const Opens = Number(process.env.BENCH_WALL_OPENS ?? 5);
const ScrollPixelsPerSecond = Number(process.env.BENCH_WALL_SPEED ?? 1000);
const Targets = { firstScreen: 300, tileLatency: 100, longTask: 50 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/**
 * Installed before the page's scripts: notes long tasks, and once the wall's grid exists, when
 * each tile first met the grid's visible part and when its art was first painted (the frame
 * after the art reached the page).
 */
function installWallProbe() {
  const wall = { longTasks: [], entered: new Map(), painted: new Map(), firstScreen: undefined };
  window.__wallProbe = wall;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) wall.longTasks.push(entry.duration);
  }).observe({ type: "longtask" });
  const key = (tile) => tile.getAttribute("aria-label");
  const visible = (tile, box) => {
    const b = tile.getBoundingClientRect();
    return b.bottom > box.top && b.top < box.bottom;
  };
  const check = () => {
    const grid = document.querySelector(".font-wall-grid");
    if (!grid) return;
    const box = grid.getBoundingClientRect();
    const now = performance.now();
    const tiles = [...grid.querySelectorAll(".font-wall-tile")];
    for (const tile of tiles) {
      if (visible(tile, box) && !wall.entered.has(key(tile))) wall.entered.set(key(tile), now);
      if (tile.querySelector("pre") && !wall.painted.has(key(tile))) {
        const id = key(tile);
        wall.painted.set(id, Infinity);
        requestAnimationFrame(() => setTimeout(() => wall.painted.set(id, performance.now())));
      }
    }
    if (wall.firstScreen === undefined) {
      const shown = tiles.filter((tile) => visible(tile, box));
      if (shown.length > 0 && shown.every((tile) => tile.querySelector("pre"))) {
        wall.firstScreen = Infinity;
        wall.firstScreenTiles = tiles.filter((tile) => tile.querySelector("pre")).length;
        requestAnimationFrame(() => setTimeout(() => (wall.firstScreen = performance.now())));
      }
    }
  };
  new MutationObserver(check).observe(document, { childList: true, subtree: true });
  document.addEventListener("scroll", check, true);
}

async function openPage(browser, url) {
  const { context, page } = await openProbedPage(browser, url, installWallProbe);
  await page.waitForTimeout(300);
  return { context, page };
}

/** Ctrl+Shift+F to the first screen of tiles painted, cold. */
async function firstScreen(browser, url) {
  const { context, page } = await openPage(browser, url);
  await page.keyboard.press("Control+Shift+F");
  await page.waitForFunction(() => Number.isFinite(window.__wallProbe.firstScreen), null, {
    timeout: 20000,
  });
  const result = await page.evaluate(() => ({
    millis: window.__wallProbe.firstScreen - window.__quillonProbe.keys.at(-1),
    tiles: window.__wallProbe.firstScreenTiles,
  }));
  await context.close();
  return result;
}

/** The whole wall scrolled at a steady pace, cold: each tile's delay and the long tasks. */
async function scrollWall(browser, url) {
  const { context, page } = await openPage(browser, url);
  await page.keyboard.press("Control+Shift+F");
  await page.waitForFunction(() => Number.isFinite(window.__wallProbe.firstScreen), null, {
    timeout: 20000,
  });
  // Tiles already shown when the scrolling starts came into view with the wall: the first screen's
  // figure holds them; this one counts the tiles that scrolling brings into view.
  await page.evaluate(() => {
    window.__wallProbe.longTasks = [];
    window.__wallProbe.scrollFrom = performance.now();
  });
  await page.evaluate(
    (speed) =>
      new Promise((resolve) => {
        const grid = document.querySelector(".font-wall-grid");
        let last = performance.now();
        const step = (now) => {
          grid.scrollTop += ((now - last) * speed) / 1000;
          last = now;
          if (grid.scrollTop + grid.clientHeight >= grid.scrollHeight - 1) resolve();
          else requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      }),
    ScrollPixelsPerSecond,
  );
  await page.waitForFunction(
    () =>
      window.__wallProbe.painted.size === 195 &&
      [...window.__wallProbe.painted.values()].every(Number.isFinite),
    null,
    { timeout: 30000 },
  );
  const result = await page.evaluate(() => {
    const { entered, painted, longTasks, scrollFrom } = window.__wallProbe;
    const scrolledIn = [...entered].filter(([, at]) => at >= scrollFrom);
    const delays = scrolledIn.map(([id, at]) => Math.max(0, painted.get(id) - at));
    return { delays, longTasks, shownAtOpening: entered.size - scrolledIn.length };
  });
  await context.close();
  return result;
}

const server = await serveStatic(process.env.DIST ?? path.join(uiDir, "dist"));
const browser = await launchChromium();
try {
  const opens = [];
  for (let i = 0; i < Opens; i++) opens.push(await firstScreen(browser, server.url));
  const scroll = await scrollWall(browser, server.url);

  const row = (name, value, unit, target, ok, note) =>
    console.log(
      `${name.padEnd(30)} ${value.padStart(9)} ${unit.padEnd(3)} target ${target.padEnd(10)} ` +
        `${ok ? "ok" : "OVER"}  ${note}`,
    );
  const first = median(opens.map((o) => o.millis));
  row(
    "font wall first screen",
    first.toFixed(0),
    "ms",
    `< ${Targets.firstScreen} ms`,
    first < Targets.firstScreen,
    `median of ${Opens} cold opens (${opens.map((o) => o.millis.toFixed(0)).join(", ")}), ` +
      `${median(opens.map((o) => o.tiles))} tiles rendered`,
  );
  const worst = Math.max(...scroll.delays);
  const late = scroll.delays.filter((d) => d > Targets.tileLatency).length;
  row(
    "font wall tile after view",
    worst.toFixed(0),
    "ms",
    `<= ${Targets.tileLatency} ms`,
    worst <= Targets.tileLatency,
    `worst of ${scroll.delays.length} tiles scrolled into view at ${ScrollPixelsPerSecond} px/s ` +
      `(${scroll.shownAtOpening} shown at opening), median ${median(scroll.delays).toFixed(0)} ms, ` +
      `${late} over`,
  );
  const longest = Math.max(0, ...scroll.longTasks);
  row(
    "font wall longest task",
    longest.toFixed(0),
    "ms",
    `<= ${Targets.longTask} ms`,
    scroll.longTasks.length === 0,
    `${scroll.longTasks.length} tasks over 50 ms while scrolling`,
  );
} finally {
  await browser.close();
  server.close();
}
