// Starting the interface: the first start, the three stored settings, and what the page loads.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

const DefaultOptions =
  '{"border":"none","shadow":false,"shadowStyle":"drop","shadowDirection":"right","padding":0,"width":80}';

describe("first start with an empty store", () => {
  it("shows the default text, font and suggestions, and the art after the debounce", async () => {
    const { page, ui, errors } = await app.open();
    assert.equal(await page.title(), "Quillon - ASCII Art Generator");
    assert.equal(await page.locator(".wb-screen-bar h1").textContent(), "Quillon");
    assert.ok(await page.getByText("Demoscene ASCII Art Generator by Orbelle").isVisible());
    assert.ok(await page.getByText("Ctrl+Shift: C=Clear F=Fonts S=Sidebar").isVisible());
    assert.equal(await ui.textBox().inputValue(), "Stronger Than All");
    assert.equal(await ui.currentFont(), "Stronger Than All");
    assert.deepEqual(await ui.suggestions(), ["ANSI Shadow", "Graffiti", "Speed"]);
    assert.equal(
      await page.getByRole("tab", { name: "Simple" }).getAttribute("aria-selected"),
      "true",
    );

    await ui.canvas().waitFor();
    await ui.settle();
    const { draws, panelShown } = await ui.probe();
    assert.equal(draws.length, 1, "one art at start");
    assert.ok(draws[0] - panelShown >= 150, `drawn ${draws[0] - panelShown} ms after the panel`);
    assert.match(await ui.sizeText(), /^\d+ x \d+ chars$/);
    assert.equal(
      await page.evaluate(() => localStorage.getItem("quillon-options")),
      DefaultOptions,
    );
    assert.deepEqual(errors, []);
  });

  it("keeps what the page's own files weigh within 768 KiB", async (t) => {
    const { page, ui } = await app.open();
    await ui.canvas().waitFor();
    const loaded = await page.evaluate(() =>
      performance
        .getEntriesByType("resource")
        .filter((entry) => new URL(entry.name).pathname.startsWith("/assets/"))
        .map((entry) => ({
          name: new URL(entry.name).pathname,
          size: /** @type {PerformanceResourceTiming} */ (entry).encodedBodySize,
        })),
    );
    const total = loaded.reduce((sum, { size }) => sum + size, 0);
    t.diagnostic(`first load: ${total} bytes of ${768 * 1024}`);
    assert.ok(loaded.length >= 3, "script, style sheet and core");
    assert.ok(total <= 768 * 1024, `${total} bytes`);
    // The modules of the files and of the editor wait until they are first needed.
    assert.deepEqual(
      loaded.filter(({ name }) => /quillon_(files|editor)/.test(name)),
      [],
    );
  });
});

describe("stored settings", () => {
  it("falls back to every default when the stored options are not JSON", async () => {
    const { page, ui } = await app.open({
      store: { "quillon-text": "NFO", "quillon-font": "Doom", "quillon-options": "{not json" },
    });
    assert.equal(await ui.textBox().inputValue(), "NFO");
    assert.equal(await ui.currentFont(), "Stronger Than All");
    await ui.openTab("Style");
    assert.equal(await ui.button("Border style: None").getAttribute("aria-pressed"), "true");
    assert.equal(
      await page.getByRole("checkbox", { name: "Toggle shadow" }).getAttribute("aria-checked"),
      "false",
    );
    assert.equal(await page.getByLabel("Width: 80 columns").inputValue(), "80");
    assert.equal(await page.getByLabel("Padding: 0").inputValue(), "0");
    assert.equal(
      await page.evaluate(() => localStorage.getItem("quillon-options")),
      DefaultOptions,
    );
  });

  // A stored value the options cannot hold gives that key's default: the Style tab marks the
  // default and the art is drawn with it, while the keys beside it are kept.
  const unusable = [
    {
      stored: { shadow: true, shadowStyle: "wavy", shadowDirection: "up", border: "double" },
      marked: ["Shadow style: drop", "Shadow direction: right", "Border style: Double"],
      redraw: ["Shadow style: long", "Shadow style: drop"],
    },
    {
      stored: { shadow: true, shadowStyle: 3, shadowDirection: "left", border: "zigzag" },
      marked: ["Shadow style: drop", "Shadow direction: left", "Border style: None"],
      redraw: ["Shadow style: block", "Shadow style: drop"],
    },
  ];
  for (const { stored, marked, redraw } of unusable) {
    it(`marks and draws the defaults for the stored ${JSON.stringify(stored)}`, async () => {
      const { ui } = await app.open({
        store: { "quillon-text": "Hi", "quillon-options": JSON.stringify(stored) },
      });
      await ui.canvas().waitFor();
      await ui.settle();
      await ui.openTab("Style");
      for (const name of marked) {
        assert.equal(await ui.button(name).getAttribute("aria-pressed"), "true", name);
      }
      const art = await ui.artText();
      // Away from the default and back: the art drawn with the default chosen by hand.
      for (const name of redraw) await ui.afterNextArt(() => ui.button(name).click());
      await ui.settle();
      assert.equal(await ui.artText(), art);
    });
  }

  it("keeps a width and padding in range and drops those outside it", async () => {
    const { page, ui } = await app.open({
      store: { "quillon-options": '{"width":500,"padding":2.5,"border":"round"}' },
    });
    await ui.openTab("Style");
    assert.equal(await page.getByLabel("Width: 80 columns").inputValue(), "80");
    assert.equal(await page.getByLabel("Padding: 0").inputValue(), "0");
    assert.equal(await ui.button("Border style: Round").getAttribute("aria-pressed"), "true");
  });

  it("restores the text, the font and the options after a reload", async () => {
    const { page, ui, keyboard } = await app.open();
    await ui.canvas().waitFor();
    await ui.setText("GREETZ");
    await ui.afterNextArt(() => ui.chooseFont("Utility", "Big"));
    await ui.openTab("Style");
    await ui.afterNextArt(() => ui.chooseBorder("Basic", "Double"));
    await ui.afterNextArt(() => page.getByRole("checkbox", { name: "Toggle shadow" }).click());
    await ui.afterNextArt(() => ui.button("Shadow style: long").click());
    await ui.afterNextArt(async () => {
      await page.getByLabel("Padding: 0").focus();
      await keyboard.press("ArrowRight", 2);
    });
    // The art fits either width, so this changes no art: only the stored options show it.
    await page.getByLabel("Width: 80 columns").focus();
    await keyboard.press("ArrowLeft", 20);
    await ui.settle();
    const art = await ui.artText();

    await page.reload();
    await ui.waitForPanel();
    await ui.canvas().waitFor();
    await ui.settle();
    assert.equal(await ui.textBox().inputValue(), "GREETZ");
    assert.equal(await ui.currentFont(), "Big");
    await ui.openTab("Style");
    assert.equal(await ui.button("Border style: Double").getAttribute("aria-pressed"), "true");
    assert.equal(
      await page.getByRole("checkbox", { name: "Toggle shadow" }).getAttribute("aria-checked"),
      "true",
    );
    assert.equal(await ui.button("Shadow style: long").getAttribute("aria-pressed"), "true");
    assert.equal(await page.getByLabel("Padding: 2").inputValue(), "2");
    assert.equal(await page.getByLabel("Width: 60 columns").inputValue(), "60");
    assert.equal(await ui.artText(), art);
    assert.equal(
      await page.evaluate(() => localStorage.getItem("quillon-options")),
      '{"border":"double","shadow":true,"shadowStyle":"long","shadowDirection":"right","padding":2,"width":60}',
    );
  });
});
