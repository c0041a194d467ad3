// Debian's Chromium driven by playwright-core, as the browser checks, the screenshots and the
// browser benchmark use it. Playwright's own browser downloads do not work on this machine.
import { chromium } from "playwright-core";

export const ChromiumFlags = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: ChromiumFlags,
  });
}
