// One Chromium and one server of the built interface per test file; every test opens the
// interface in a fresh browser context, so each starts with an empty store unless it seeds one.
import { after, afterEach, before } from "node:test";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "../../scripts/chromium.mjs";
import { installPageProbe } from "../../scripts/page-probe.mjs";
import { serveStatic } from "../../scripts/static-server.mjs";
import { Keyboard } from "./keyboard.mjs";
import { Pointer } from "./pointer.mjs";
import { UI } from "./ui.mjs";

const distDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../dist");

/**
 * Registers the file's browser and server; `open` starts the interface. `store` seeds the
 * key-value store before the first load; `clipboard` grants the page the clipboard;
 * `refuseStoreWrites` makes the store turn every write away; `deviceScaleFactor` is the display's
 * device-pixel ratio.
 */
export function useApp() {
  let browser;
  let server;
  const contexts = [];

  before(async () => {
    server = await serveStatic(distDir);
    browser = await launchChromium();
  });
  afterEach(async () => {
    await Promise.all(contexts.splice(0).map((context) => context.close()));
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  async function open({
    width = 1200,
    height = 800,
    store = {},
    clipboard = false,
    refuseStoreWrites = false,
    deviceScaleFactor = 1,
  } = {}) {
    const origin = server.url.replace(/\/$/, "");
    const context = await browser.newContext({
      viewport: { width, height },
      deviceScaleFactor,
      storageState: {
        cookies: [],
        origins: [
          {
            origin,
            localStorage: Object.entries(store).map(([name, value]) => ({ name, value })),
          },
        ],
      },
    });
    contexts.push(context);
    if (clipboard)
      await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin });
    await context.addInitScript(installPageProbe, { refuseStoreWrites });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(server.url);
    const ui = new UI(page);
    await ui.waitForPanel();
    return { page, ui, keyboard: new Keyboard(page), pointer: new Pointer(page), errors };
  }

  return { open, url: () => server.url };
}
