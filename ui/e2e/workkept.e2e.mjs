// No work lost and every state usable with assistive technology, in Chromium with real keys and
// pointer moves: the composition beyond its panel and the run, Clear and template loads undone,
// art delivered straight after the page opens, a wall pick applied once, the FX tab after Clear,
// the wall's tiles at every width, focus kept in the wall, and axe-core on the main states.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { axeViolations } from "./support/axe.mjs";
import { useApp } from "./support/app.mjs";
import { CompositionUI } from "./support/composition.mjs";
import { Editor } from "./support/editor.mjs";

const app = useApp();

async function openSettled(options) {
  const opened = await app.open(options);
  await opened.ui.canvas().waitFor();
  await opened.ui.settle();
  return opened;
}

const labels = async (compose) => (await compose.headers()).map(([label]) => label);
const focusedLabel = (page) =>
  page.evaluate(
    () => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.tagName,
  );
const rainbow = (page) => page.getByRole("checkbox", { name: "Rainbow Gradient" });

async function assertNoViolations(page, state) {
  assert.deepEqual(await axeViolations(page), [], `axe-core on ${state}`);
}

describe("the composition beyond its panel", () => {
  it("survives Ctrl+Shift+S, the Simple tab and a reload, typed in by keys", async () => {
    const { ui, page, keyboard, pointer } = await openSettled();
    const compose = new CompositionUI(ui);
    await compose.open();
    await pointer.click(compose.textField(1));
    await keyboard.selectAll();
    await ui.afterNextArt(() => keyboard.type("KEPT", 60));
    const art = await ui.artText();
    const kept = ["Segment 1: KEPT", "Segment 2: Subtitle"];

    await keyboard.chord("Control+Shift+S");
    await keyboard.chord("Control+Shift+S");
    await compose.header(2).waitFor();
    assert.deepEqual(await labels(compose), kept);
    await pointer.click(page.getByRole("tab", { name: "Simple" }));
    await ui.textBox().waitFor();
    await pointer.click(page.getByRole("tab", { name: "Composition" }));
    await compose.header(2).waitFor();
    assert.deepEqual(await labels(compose), kept);

    await page.reload();
    await ui.waitForPanel();
    await ui.settle();
    await ui.afterNextArt(() => pointer.click(page.getByRole("tab", { name: "Composition" })));
    assert.deepEqual(await labels(compose), kept);
    assert.equal(await ui.artText(), art);
  });

  it("undoes a template load with the Undo button and a removal with Ctrl+Z, one level", async () => {
    const { ui, page, keyboard, pointer } = await openSettled();
    const compose = new CompositionUI(ui);
    await compose.open();
    const first = await ui.artText();
    await compose.loadTemplate("Cracktro");
    const undo = ui.button("Undo");
    await ui.afterNextArt(() => pointer.click(undo));
    assert.deepEqual(await labels(compose), ["Segment 1: Title", "Segment 2: Subtitle"]);
    assert.equal(await ui.artText(), first);
    assert.equal(await undo.isDisabled(), true, "one level: nothing more to undo");

    await pointer.click(page.getByRole("button", { name: "Remove segment" }).first());
    assert.deepEqual(await labels(compose), ["Segment 1: Subtitle"]);
    // The focus is in the panel (the remove button went with its row; the next row's toggle).
    await compose.header(1).focus();
    await keyboard.chord("Control+Z");
    await compose.header(2).waitFor();
    assert.deepEqual(await labels(compose), ["Segment 1: Title", "Segment 2: Subtitle"]);
    await keyboard.chord("Control+Z");
    assert.deepEqual(await labels(compose), ["Segment 1: Title", "Segment 2: Subtitle"]);
  });

  it("keeps FILE_ID.DIZ's limits through a reload: a too-long line still warns", async () => {
    const { ui, page, keyboard, pointer } = await openSettled({ width: 900, height: 640 });
    const compose = new CompositionUI(ui);
    await compose.open();
    await compose.loadTemplate("FILE_ID.DIZ");
    await pointer.click(compose.textField(1));
    await keyboard.selectAll();
    await ui.afterNextArt(() => keyboard.type("FAR TOO LONG A TITLE", 15));
    const warned = await compose.warnings();
    assert.ok(
      warned.some((w) => /^Warning: Width \d+ exceeds max 45 chars$/.test(w)),
      warned.join("; "),
    );

    await page.reload();
    await ui.waitForPanel();
    await ui.settle();
    await ui.afterNextArt(() => pointer.click(page.getByRole("tab", { name: "Composition" })));
    assert.equal((await labels(compose))[0], "Segment 1: FAR TOO LONG A TITLE");
    await page.locator(".compose-warning").first().waitFor();
    assert.deepEqual(await compose.warnings(), warned);
    await page.screenshot({ path: "/tmp/quillon-kept-limits.png" });
  });

  it("starts from the default composition when the stored one cannot be held", async () => {
    const { ui, page } = await openSettled({
      store: { "quillon-composition": '{"segments":[{"text":"X","font":"No Such Font"}]}' },
    });
    const compose = new CompositionUI(ui);
    await compose.open();
    assert.deepEqual(await labels(compose), ["Segment 1: Title", "Segment 2: Subtitle"]);
    await page.waitForTimeout(300);
  });
});

describe("Clear and Ctrl+Z", () => {
  it("brings back the text, the art and the rainbow after the Clear button and after Ctrl+Shift+C", async () => {
    const { ui, page, keyboard, pointer } = await openSettled({ store: { "quillon-text": "HI" } });
    await pointer.click(ui.button("FX"));
    await ui.afterNextArt(() => pointer.click(rainbow(page)));
    const art = await ui.artText();

    await pointer.hover(ui.button("Clear ASCII art"));
    await pointer.click(ui.button("Clear ASCII art"));
    await ui.placeholder().waitFor();
    assert.equal(await rainbow(page).getAttribute("aria-checked"), "false", "tick agrees");
    await ui.afterNextArt(() => keyboard.chord("Control+Z"));
    assert.equal(await ui.textBox().inputValue(), "HI");
    assert.equal(await rainbow(page).getAttribute("aria-checked"), "true");
    assert.equal(await ui.artText(), art);

    await pointer.click(ui.textBox());
    await keyboard.chord("Control+Shift+C");
    await ui.placeholder().waitFor();
    // In the text box Ctrl+Z is the box's own; from the page it undoes the clear.
    await pointer.click(ui.placeholder());
    await ui.afterNextArt(() => keyboard.chord("Control+Z"));
    assert.equal(await ui.textBox().inputValue(), "HI");
    await ui.settle();
    assert.equal(await ui.artText(), art);
    const stored = await page.evaluate(() => localStorage.getItem("quillon-text"));
    assert.equal(stored, "HI");
  });

  it("keeps the text box's own undo for typing", async () => {
    const { ui, keyboard, pointer } = await openSettled({ store: { "quillon-text": "AB" } });
    await pointer.click(ui.textBox());
    await keyboard.press("End");
    await keyboard.type("C");
    await keyboard.chord("Control+Z");
    assert.equal(await ui.textBox().inputValue(), "AB");
  });
});

describe("art delivered right after the page opens", () => {
  it("keeps a greets block generated while the first generation is under way", async () => {
    const { ui, page, keyboard, pointer } = await app.open({ store: { "quillon-text": "HI" } });
    await pointer.click(ui.button("FX"));
    await pointer.click(page.getByLabel("Greets input: comma-separated group names"));
    await keyboard.type("Alpha, Beta", 10);
    // A text change starts a generation 150 ms from now; the greets come before it ends.
    await pointer.click(ui.textBox());
    await keyboard.type("!", 0);
    await pointer.click(page.getByRole("button", { name: "Generate greets section" }));
    await page.waitForTimeout(1200);
    await ui.settle();
    assert.match(await ui.artText(), /GREETINGS GO OUT TO:/);
  });

  it("keeps a transform made while a generation is waiting", async () => {
    const { ui, page, keyboard, pointer } = await openSettled({ store: { "quillon-text": "HI" } });
    await pointer.click(ui.button("FX"));
    const before = await ui.artText();
    await pointer.click(ui.textBox());
    await keyboard.press("End");
    await keyboard.type("J", 0);
    await pointer.click(page.getByRole("button", { name: "Mirror vertical" }));
    await page.waitForTimeout(600);
    await ui.settle();
    const shown = await ui.artText();
    assert.notEqual(shown, before);
    assert.equal(shown.split("\n").length, before.split("\n").length);
  });
});

describe("the font wall", () => {
  it("applies a picked font once: a font chosen later survives a rebuilt Simple panel", async () => {
    const { ui, page, keyboard, pointer } = await openSettled();
    await keyboard.chord("Control+Shift+F");
    const wall = page.getByRole("dialog", { name: "Font wall viewer" });
    await wall.waitFor();
    await keyboard.type("big", 40);
    const big = page.getByRole("button", { name: /^Select font: Big \(/ });
    await page.locator(".font-wall-tile pre").first().waitFor();
    await pointer.hover(big);
    await ui.afterNextArt(() => pointer.click(big));
    await wall.waitFor({ state: "detached" });
    assert.equal(await ui.currentFont(), "Big");
    await ui.settle();
    await ui.afterNextArt(() => ui.chooseFont("Hardcore", "Doom"));
    assert.equal(await ui.currentFont(), "Doom");
    await keyboard.chord("Control+Shift+S");
    await keyboard.chord("Control+Shift+S");
    await ui.textBox().waitFor();
    assert.equal(await ui.currentFont(), "Doom");
  });

  for (const [width, height] of [
    [1200, 800],
    [768, 700],
    [480, 640],
  ]) {
    it(`shows every first-screen tile's art whole at ${width} px`, async () => {
      const { page, keyboard } = await openSettled({ width, height });
      await keyboard.chord("Control+Shift+F");
      await page.waitForFunction(
        () => document.querySelectorAll(".font-wall-tile pre").length >= 6,
        null,
        { timeout: 20000 },
      );
      await page.waitForTimeout(500);
      const cut = await page.evaluate(() => {
        const grid = document.querySelector(".font-wall-grid").getBoundingClientRect();
        return [...document.querySelectorAll(".font-wall-tile")]
          .filter((tile) => {
            const box = tile.getBoundingClientRect();
            return box.top < grid.bottom && box.bottom > grid.top && tile.querySelector("pre");
          })
          .map((tile) => {
            const box = tile.querySelector(".font-wall-tile-art");
            const art = tile.querySelector("pre");
            return {
              font: tile.getAttribute("aria-label"),
              tile: tile.getBoundingClientRect().height,
              box: box.getBoundingClientRect().height,
              art: art.scrollHeight,
            };
          })
          .filter(({ tile, box, art }) => tile < 60 || box < Math.min(art, 80));
      });
      assert.deepEqual(cut, []);
    });
  }

  it("keeps the focus inside while open and gives it back to the text box on Escape", async () => {
    const { ui, page, keyboard, pointer } = await openSettled();
    await pointer.click(ui.textBox());
    await keyboard.chord("Control+Shift+F");
    await page.getByRole("dialog", { name: "Font wall viewer" }).waitFor();
    assert.equal(await focusedLabel(page), "Search fonts by name or category");
    const seen = [];
    for (let i = 0; i < 4; i += 1) {
      await keyboard.press("Tab");
      seen.push(await focusedLabel(page));
    }
    await keyboard.chord("Shift+Tab");
    seen.push(await focusedLabel(page));
    assert.deepEqual(seen, [
      "Close font wall",
      "Search fonts by name or category",
      "Close font wall",
      "Search fonts by name or category",
      "Close font wall",
    ]);
    await keyboard.press("Escape");
    assert.equal(await focusedLabel(page), "Text to generate ASCII art");
  });
});

describe("assistive technology", () => {
  it("finds no violations in the main states, wide and narrow", async () => {
    for (const width of [1200, 700]) {
      const { ui, page, keyboard, pointer } = await openSettled({ width, height: 800 });
      const at = (state) => `${state} at ${width} px`;
      await assertNoViolations(page, at("the Simple panel"));
      await pointer.click(ui.button("FX"));
      await assertNoViolations(page, at("the FX tab"));
      await pointer.click(ui.button("Style"));
      await assertNoViolations(page, at("the Style tab"));

      const compose = new CompositionUI(ui);
      await ui.afterNextArt(() => pointer.click(page.getByRole("tab", { name: "Composition" })));
      await compose.loadTemplate("FILE_ID.DIZ");
      await page.locator(".compose-warning").first().waitFor();
      await pointer.click(compose.header(2));
      await assertNoViolations(page, at("the Composition panel with warnings"));

      await keyboard.chord("Control+Shift+F");
      await page.waitForFunction(() => document.querySelectorAll(".font-wall-tile pre").length);
      await assertNoViolations(page, at("the font wall"));
      await keyboard.press("Escape");

      const editor = new Editor(page);
      await editor.open();
      await assertNoViolations(page, at("the character editor"));
      await pointer.click(editor.button("Done editing"));

      await pointer.click(ui.button("Clear ASCII art"));
      await assertNoViolations(page, at("the cleared preview"));
    }
  });

  it("finds no violations while a generation waits for its font", async () => {
    const { ui, page } = await openSettled();
    // The next font's read is held, so "Generating..." stays up.
    let release = () => {};
    const held = new Promise((resolve) => (release = () => resolve(undefined)));
    await page.route("**/font-pack/**", async (route) => {
      await held;
      await route.continue();
    });
    await ui.chooseFont("Hardcore", "Doom");
    await page.getByRole("status").filter({ hasText: "Generating..." }).waitFor();
    await assertNoViolations(page, "the Generating... line");
    release();
  });
});
