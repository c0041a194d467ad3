// Typing and generating in the Simple panel: the debounce, the suggestions, the digits warning
// and batch mode.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

describe("generation", () => {
  it("gives one generation, after the last key, for 'HELLO' typed quickly", async () => {
    const { ui, keyboard } = await app.open();
    await ui.canvas().waitFor();
    await ui.settle();
    const before = await ui.probe();
    await ui.textBox().focus();
    await keyboard.selectAll();
    await keyboard.type("HELLO", 40);
    await ui.settle(500);
    const after = await ui.probe();
    const lastKey = after.keys.at(-1);
    assert.equal(after.draws.length, before.draws.length + 1, "one new art");
    assert.ok(
      after.draws.at(-1) - lastKey >= 150,
      `drawn ${after.draws.at(-1) - lastKey} ms after the last key`,
    );
    assert.equal(await ui.textBox().inputValue(), "HELLO");
    assert.deepEqual(await ui.suggestions(), ["Colossal", "Block", "Doom"]);
  });

  it("shows the art of 'AREA' with the digits warning for 'AREA51' in a font without digits", async () => {
    const { ui } = await app.open();
    await ui.canvas().waitFor();
    await ui.setText("AREA");
    const area = await ui.artText();
    assert.equal(await ui.warning(), null);
    await ui.textBox().fill("AREA51");
    await ui.page.locator(".simple-warning").waitFor();
    assert.equal(
      await ui.warning(),
      '"Stronger Than All" only supports letters — numbers are ignored',
    );
    assert.equal(await ui.artText(), area);
  });

  it("renders the text in Doom then Big in batch mode", async () => {
    const { page, ui } = await app.open({ store: { "quillon-text": "Hi" } });
    await ui.canvas().waitFor();
    await ui.afterNextArt(() => ui.chooseFont("Hardcore", "Doom"));
    const doom = await ui.artText();
    await ui.afterNextArt(() => ui.chooseFont("Utility", "Big"));
    const big = await ui.artText();

    await page.getByRole("button", { name: "Toggle batch font mode" }).click();
    await ui.chooseFont("Hardcore", "Doom");
    await ui.chooseFont("Utility", "Big");
    assert.equal(await page.locator(".font-picker-batch span").textContent(), "2 selected");
    assert.equal(await ui.currentFont(), "Big");
    await ui.afterNextArt(() => ui.button("Generate All").click());
    assert.equal(await ui.artText(), `--- Doom ---\n${doom}\n\n--- Big ---\n${big}`);
  });
});
