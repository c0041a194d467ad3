// Drives the built interface in the system's Chromium: the page starts, shows the default text
// as art, the theme's face loads, and narrow windows float the sidebar. Screenshots go to
// screenshots/ for a person to look at.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serveStatic } from "./static-server.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const shots = path.join(uiDir, "screenshots");
const failures = [];
let passed = 0;

function check(name, ok, detail = "") {
  if (ok) passed += 1;
  else failures.push(`${name}${detail ? ": " + detail : ""}`);
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${ok || !detail ? "" : " (" + detail + ")"}`);
}

await mkdir(shots, { recursive: true });
const server = await serveStatic(path.join(uiDir, "dist"));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
});

try {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(server.url);

  check("title", (await page.title()) === "Quillon - ASCII Art Generator");
  await page.getByRole("navigation", { name: "Controls" }).waitFor({ timeout: 10000 });
  check("screen bar", (await page.locator(".wb-screen-bar h1").textContent()) === "Quillon");
  const canvas = page.locator("canvas.art-canvas");
  await canvas.waitFor({ timeout: 10000 });
  const box = await canvas.boundingBox();
  check("first art drawn", box !== null && box.width > 100 && box.height > 50, JSON.stringify(box));
  const size = await page.locator(".preview-size").textContent();
  check("size text", /^\d+ x \d+ chars$/.test(size ?? ""), size ?? "");
  check(
    "TopazPlus loaded",
    await page.evaluate(async () => {
      await document.fonts.ready;
      return document.fonts.check("14px Topaz");
    }),
  );
  await page.screenshot({ path: path.join(shots, "wide.png") });

  await page.keyboard.press("Control+Shift+S");
  check("Ctrl+Shift+S collapses", await page.getByLabel("Expand sidebar").isVisible());
  await page.screenshot({ path: path.join(shots, "collapsed.png") });
  await page.getByLabel("Expand sidebar").click();

  await page.setViewportSize({ width: 700, height: 800 });
  const position = await page
    .locator(".sidebar-panel")
    .evaluate((node) => getComputedStyle(node).position);
  check("sidebar floats at 700 px", position === "fixed", position);
  const mainWidth = (await page.locator(".main-panel").boundingBox())?.width ?? 0;
  check("preview takes the full width at 700 px", mainWidth > 680, String(mainWidth));
  await page.screenshot({ path: path.join(shots, "narrow.png") });

  check("no page errors", errors.length === 0, errors.join("; "));
} finally {
  await browser.close();
  server.close();
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
