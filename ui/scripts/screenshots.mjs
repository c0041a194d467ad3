// Screenshots of the built interface for the documentation: the main window at 1200 x 800 in its
// default state, with a framed and shadowed art, at 700 px wide, in Composition mode, and the
// character editor with its palette, a selection and the grid on; a mood chosen, the Auto Logo
// list open, the FX tab with the rainbow on and the font wall; an ANSI Shadow logo in a block
// frame at 100 % and 300 %, where the block characters must join. Each starts from its own store, so
// the pictures do not depend on earlier runs.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./chromium.mjs";
import { installPageProbe } from "./page-probe.mjs";
import { serveStatic } from "./static-server.mjs";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const outDir = path.resolve(process.argv[2] ?? path.join(uiDir, "../docs"));

const BlockFrame = {
  "quillon-text": "QUILLON",
  "quillon-font": "ANSI Shadow",
  "quillon-options": JSON.stringify({ border: "block", padding: 1 }),
};

const Shots = [
  { file: "screenshot-default.png", width: 1200, store: {} },
  {
    file: "screenshot-framed.png",
    width: 1200,
    store: {
      "quillon-text": "QUILLON",
      "quillon-font": "ANSI Shadow",
      "quillon-options": JSON.stringify({
        border: "double",
        shadow: true,
        shadowStyle: "drop",
        shadowDirection: "right",
        padding: 1,
        width: 120,
      }),
    },
    tab: "Style",
  },
  { file: "screenshot-narrow.png", width: 700, store: {} },
  { file: "screenshot-blocks-100.png", width: 1200, store: BlockFrame },
  {
    file: "screenshot-blocks-300.png",
    width: 1200,
    store: BlockFrame,
    prepare: async (page) => {
      for (let zoom = 1.25; zoom <= 3; zoom += 0.25)
        await afterNextArt(page, () => page.getByRole("button", { name: "Zoom in" }).click());
    },
  },
  { file: "screenshot-composition.png", width: 1200, store: {}, prepare: loadDizTemplate },
  { file: "screenshot-decorations.png", width: 1200, store: {}, prepare: openDecorations },
  {
    file: "screenshot-editor.png",
    width: 1200,
    store: { "quillon-text": "EDIT", "quillon-font": "ANSI Shadow" },
    prepare: showEditor,
  },
  {
    file: "screenshot-mood.png",
    width: 1200,
    store: { "quillon-text": "NEON" },
    prepare: (page) =>
      afterNextArt(page, () => page.getByRole("radio", { name: /^Mood: Neon Glow - / }).click()),
  },
  {
    file: "screenshot-auto-logo.png",
    width: 1200,
    store: { "quillon-text": "Orbelle" },
    prepare: async (page) => {
      await page.getByRole("button", { name: "Auto Logo", exprepare: true }).click();
      await page.waitForFunction(
        () => document.querySelectorAll(".auto-logo-row pre:not(:empty)").length === 5,
        null,
        { timeout: 20000 },
      );
    },
  },
  {
    file: "screenshot-fx.png",
    width: 1200,
    store: { "quillon-text": "FX", "quillon-font": "ANSI Shadow" },
    prepare: async (page) => {
      await page.getByRole("button", { name: "FX", exprepare: true }).click();
      await afterNextArt(page, () =>
        page.getByRole("checkbox", { name: "Rainbow Gradient" }).click(),
      );
      await afterNextArt(page, () =>
        page.getByRole("button", { name: "Rainbow style: diagonal" }).click(),
      );
      await afterNextArt(page, () => page.getByRole("checkbox", { name: "Reflection" }).click());
    },
  },
  {
    file: "screenshot-font-wall.png",
    width: 1200,
    store: { "quillon-text": "Quillon" },
    prepare: async (page) => {
      await page.keyboard.press("Control+Shift+F");
      await page.waitForFunction(
        () => {
          const grid = document.querySelector(".font-wall-grid");
          if (!grid) return false;
          const box = grid.getBoundingClientRect();
          return [...grid.querySelectorAll(".font-wall-tile")]
            .filter((tile) => tile.getBoundingClientRect().top < box.bottom)
            .every((tile) => tile.querySelector("pre"));
        },
        null,
        { timeout: 20000 },
      );
    },
  },
];

/** Runs `action` and waits until the preview has drawn again and then stayed still. */
async function afterNextArt(page, action) {
  const before = await page.evaluate(() => window.__quillonProbe.draws.length);
  await action();
  await page.waitForFunction((n) => window.__quillonProbe.draws.length > n, before, {
    timeout: 15000,
  });
}

async function openComposition(page) {
  await afterNextArt(page, () => page.getByRole("tab", { name: "Composition" }).click());
}

// The Composition panel with FILE_ID.DIZ loaded, its limits broken and the warnings shown.
async function loadDizTemplate(page) {
  await openComposition(page);
  await afterNextArt(page, async () => {
    await page.getByRole("button", { name: "Template selector" }).click();
    await page.getByRole("button", { name: "Load template: FILE_ID.DIZ" }).click();
  });
  await page.locator(".compose-warning").first().waitFor();
}

// The decorations palette open on its motifs, with the Skull inserted.
async function openDecorations(page) {
  await openComposition(page);
  await page.getByRole("button", { name: "Decorations palette" }).click();
  await page.getByRole("button", { name: "Show motifs" }).click();
  await afterNextArt(page, () => page.getByRole("button", { name: "Insert motif: Skull" }).click());
}

/** Opens the editor, types a little, shows the palette and the grid, and selects a block. */
async function showEditor(page) {
  await page.getByRole("button", { name: "Edit ASCII art", exact: true }).click();
  const grid = page.getByRole("grid", { name: "ASCII art editor canvas" });
  await grid.waitFor();
  await page.getByRole("button", { name: "Toggle character palette", exact: true }).click();
  await page.getByRole("button", { name: "Toggle grid overlay", exact: true }).click();
  await page.getByRole("button", { name: "Character ╔ (U+2554)", exact: true }).click();
  await page.keyboard.type("══ DEMO ══", { delay: 20 });
  await page.getByRole("button", { name: "Select (rectangle selection)", exact: true }).click();
  const origin = await page.locator(".editor-content").boundingBox();
  const at = (row, col) => ({ x: origin.x + col * 9 + 4, y: origin.y + row * 18 + 8 });
  await page.mouse.move(at(2, 3).x, at(2, 3).y);
  await page.mouse.down();
  await page.mouse.move(at(4, 14).x, at(4, 14).y, { steps: 5 });
  await page.mouse.up();
}

// `node scripts/screenshots.mjs DIR NAME...` takes only the named shots.
const only = process.argv.slice(3);
const shots = only.length ? Shots.filter((shot) => only.includes(shot.file)) : Shots;

await mkdir(outDir, { recursive: true });
const server = await serveStatic(path.join(uiDir, "dist"));
const browser = await launchChromium();
try {
  for (const shot of shots) {
    const origin = server.url.replace(/\/$/, "");
    const context = await browser.newContext({
      viewport: { width: shot.width, height: 800 },
      deviceScaleFactor: 1,
      storageState: {
        cookies: [],
        origins: [
          {
            origin,
            localStorage: Object.entries(shot.store).map(([name, value]) => ({ name, value })),
          },
        ],
      },
    });
    await context.addInitScript(installPageProbe);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.__quillonProbe.draws.length > 0, null, {
      timeout: 15000,
    });
    if (shot.tab) await page.getByRole("button", { name: shot.tab, exact: true }).click();
    if (shot.prepare) await shot.prepare(page);
    await page.evaluate(() => document.fonts.ready);
    await page.mouse.move(shot.width - 2, 798);
    await page.waitForTimeout(300);
    const file = path.join(outDir, shot.file);
    await page.screenshot({ path: file });
    console.log(path.relative(process.cwd(), file));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
