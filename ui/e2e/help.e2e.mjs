// The Help window: F1 and the screen bar's "?" gadget, its content, and the focus kept inside.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

const help = (page) => page.getByRole("dialog", { name: "Help and shortcuts" });

describe("the Help window", () => {
  it("opens with F1 from the text box and closes with Escape, the focus back in the box", async () => {
    const { page, ui, keyboard } = await app.open();
    await ui.canvas().waitFor();
    await ui.textBox().focus();
    await keyboard.press("F1");
    await help(page).waitFor();
    // The text box kept its text: F1 typed nothing.
    assert.equal(await ui.textBox().inputValue(), "Stronger Than All");
    const active = () => page.evaluate(() => document.activeElement?.getAttribute("aria-label"));
    assert.equal(await active(), "Close help");
    // Tab goes round inside the window, never behind it.
    for (let i = 0; i < 5; i++) {
      await keyboard.press("Tab");
      assert.ok(await page.evaluate(() => !!document.activeElement?.closest("[role=dialog]")));
    }
    await keyboard.press("Escape");
    assert.equal(await help(page).count(), 0);
    assert.equal(await active(), "Text to generate ASCII art");
  });

  it("opens from the gadget, lists the shortcuts, the version and the fonts' authors", async () => {
    const { page, ui, pointer } = await app.open({ width: 1000, height: 600 });
    await ui.canvas().waitFor();
    const gadget = page.getByRole("button", { name: "Help and shortcuts" });
    assert.equal(await gadget.textContent(), "?");
    await pointer.hover(gadget);
    await pointer.click(gadget);
    const dialog = help(page);
    await dialog.waitFor();
    const text = await dialog.textContent();
    for (const shortcut of ["F1", "Ctrl+Shift+C", "Ctrl+Shift+F", "Ctrl+Shift+S", "Ctrl+Z"]) {
      assert.ok(text.includes(shortcut), shortcut);
    }
    assert.match(text, /Quillon \d+\.\d+\.\d+ by Orbelle/);
    const credits = dialog.getByRole("list", { name: "Font authors" });
    assert.ok((await credits.locator("li").count()) > 100);
    assert.ok(
      (await credits.textContent()).includes(
        "Standard: Glenn Chappell, Ian Chai, John Cowan, Paul Burton",
      ),
    );
    // In the window: the whole dialog fits, and its text scrolls inside it.
    const box = await dialog.boundingBox();
    assert.ok(box.y >= 0 && box.y + box.height <= 600, JSON.stringify(box));
    await page.screenshot({ path: "/tmp/quillon-help.png" });
    await pointer.click(dialog.getByRole("button", { name: "Close help" }));
    assert.equal(await dialog.count(), 0);
  });
});
