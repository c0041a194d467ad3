import path from "node:path";
import { launchChromium } from "./chromium.mjs";
import { serveStatic } from "./static-server.mjs";
const server = await serveStatic(path.resolve("dist"));
const browser = await launchChromium();
for (const [w, h] of [[1200, 800], [700, 600]]) {
  const page = await browser.newPage({ viewport: { width: w, height: h } });
  await page.goto(server.url);
  await page.waitForSelector("canvas");
  await page.keyboard.press("Control+Shift+F");
  await page.waitForTimeout(2500);
  await page.screenshot({ path: `/tmp/24a/wall-${w}.png` });
  const sizes = await page.$$eval(".font-wall-tile", (ts) => ts.slice(0, 6).map((t) => {
    const a = t.querySelector(".font-wall-tile-art"); const pre = t.querySelector("pre");
    return [t.getBoundingClientRect().height, a.getBoundingClientRect().height, pre?.scrollHeight];
  }));
  console.log(w, JSON.stringify(sizes));
  await page.close();
}
await browser.close(); server.close();
