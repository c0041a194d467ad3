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
  // Every window of a new context preloads the address bar's pop-up as a page of its own, which
  // takes a renderer's worth of processor time beside the page under test. Chromium keeps the last
  // list of disabled features it is given, so Playwright's own list is repeated here.
  "--disable-features=" +
    [
      ...["AcceptCHFrame", "AvoidUnnecessaryBeforeUnloadCheckSync", "DestroyProfileOnBrowserClose"],
      ...["DialMediaRouteProvider", "GlobalMediaControls", "HttpsUpgrades", "LensOverlay"],
      ...["MediaRouter", "PaintHolding", "ThirdPartyStoragePartitioning", "Translate"],
      ...["AutoDeElevate", "RenderDocument"],
      ...["WebUIOmniboxPopup", "WebUIOmniboxAimPopup"],
    ].join(","),
];

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: ChromiumFlags,
  });
}
