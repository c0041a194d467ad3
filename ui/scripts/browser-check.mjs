// Drives the built interface in the system's Chromium: the page starts, shows the default text
// as art, the theme's face loads, and narrow windows float the sidebar. Screenshots go to
// screenshots/ for a person to look at.
import { mkdir, readdir, stat } from "node:fs/promises";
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

// What the browser downloads before the first art: script, style sheet and the core.
const Budget = 600 * 1024;
const assets = path.join(uiDir, "dist", "assets");
let downloaded = 0;
for (const file of await readdir(assets)) downloaded += (await stat(path.join(assets, file))).size;
check("download budget", downloaded <= Budget, `${downloaded} bytes`);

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

  const background = (locator) =>
    locator.evaluate((node) => getComputedStyle(node).backgroundColor);
  const simpleTab = page.getByRole("tab", { name: "Simple" });
  await simpleTab.hover();
  check("selected gadget under the pointer", (await background(simpleTab)) === "rgb(51, 85, 119)");
  const styleTab = page.getByRole("button", { name: "Style", exact: true });
  await styleTab.hover();
  await page.mouse.down();
  const pressed = await styleTab.evaluate((node) => {
    const style = getComputedStyle(node);
    return [style.backgroundColor, style.borderTopColor];
  });
  await page.mouse.move(600, 400);
  await page.mouse.up();
  check(
    "pressed gadget is dark grey and sunken",
    pressed[0] === "rgb(136, 136, 136)" && pressed[1] === "rgb(85, 85, 85)",
    pressed.join(" / "),
  );
  const textBox = page.getByLabel("Text to generate ASCII art");
  await textBox.focus();
  const focused = await textBox.evaluate((node) => {
    const style = getComputedStyle(node);
    return [style.backgroundColor, style.boxShadow];
  });
  check(
    "focused field is white with a blue ring",
    focused[0] === "rgb(255, 255, 255)" && focused[1].includes("rgb(102, 136, 187)"),
    focused.join(" / "),
  );

  const sizeBefore = await page.locator(".preview-size").textContent();
  await textBox.fill("GREETS");
  await page.getByRole("button", { name: "Hardcore font category" }).click();
  await page.getByRole("option", { name: "Font: Doom" }).click();
  await page.waitForFunction(
    (before) => document.querySelector(".preview-size")?.textContent !== before,
    sizeBefore,
  );
  check("typing and a font choice redraw the art", true);
  await page.getByRole("option", { name: "Font: Doom" }).hover();
  await page.locator(".font-preview pre").waitFor({ timeout: 5000 });
  check(
    "hover preview",
    ((await page.locator(".font-preview pre").textContent()) ?? "").length > 0,
  );
  await page.screenshot({ path: path.join(shots, "fonts.png") });

  await page.getByRole("button", { name: "Style", exact: true }).click();
  const unframed = await page.locator(".preview-size").textContent();
  await page.getByRole("button", { name: "Border style: Double" }).click();
  await page.getByRole("checkbox", { name: "Toggle shadow" }).click();
  await page.waitForFunction(
    (before) => document.querySelector(".preview-size")?.textContent !== before,
    unframed,
  );
  check("a frame and a shadow redraw the art", true);
  await page.getByRole("button", { name: "Export as ANSI file" }).click();
  check("ANSI theme menu", (await page.getByRole("menuitem").count()) === 5);
  await page.screenshot({ path: path.join(shots, "style.png") });
  await page.getByRole("button", { name: "Export as ANSI file" }).click();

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

  await page.setViewportSize({ width: 470, height: 800 });
  const gadget = await page
    .getByRole("tab", { name: "Simple" })
    .evaluate((node) => getComputedStyle(node).minHeight);
  check("gadgets are at least 32 px high at 480 px", gadget === "32px", gadget);

  check("no page errors", errors.length === 0, errors.join("; "));
} finally {
  await browser.close();
  server.close();
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
