// Moving through the font list and the mode tabs with the keyboard, as assistive technology
// expects of a list box and a tab list: one tab stop each, the arrows move within.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

/** The accessible name of the element that has the focus. */
function focused(page) {
  return page.evaluate(
    () => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.textContent,
  );
}

describe("the font list", () => {
  it("holds only options in its list box, in the accessibility tree too", async () => {
    const { page } = await app.open();
    const listbox = page.getByRole("listbox", { name: "Legendary fonts" });
    const tree = await page.accessibility.snapshot({ root: await listbox.elementHandle() });
    assert.equal(tree.role, "listbox");
    assert.ok(tree.children.length > 5);
    assert.deepEqual(new Set(tree.children.map((child) => child.role)), new Set(["option"]));
    assert.equal(
      await page.getByRole("group", { name: "Font list" }).getByRole("listbox").count(),
      1,
    );
  });

  it("comes back from the Style tab as it was left: search, open category and scroll", async () => {
    const { page, ui, pointer } = await app.open();
    const list = page.getByRole("group", { name: "Font list" });
    await pointer.click(ui.button("Hardcore font category"));
    await page.getByLabel("Search fonts").fill("o");
    await list.evaluate((node) => (node.scrollTop = node.scrollHeight / 2));
    const left = await list.evaluate((node) => node.scrollTop);
    assert.ok(left > 0, "the list scrolls");
    await pointer.click(ui.button("Style"));
    await pointer.click(ui.button("Fonts"));
    assert.equal(await page.getByLabel("Search fonts").inputValue(), "o");
    assert.equal(await page.getByRole("listbox").getAttribute("aria-label"), "Hardcore fonts");
    assert.equal(await list.evaluate((node) => node.scrollTop), left);
  });

  it("is one tab stop, the chosen font, and the arrows, Home and End move within it", async () => {
    const { page, ui, keyboard } = await app.open();
    await page.getByLabel("Search fonts").focus();
    await keyboard.press("Tab");
    assert.equal(await focused(page), "Legendary font category");
    await keyboard.press("Tab");
    assert.equal(await focused(page), "Font: Stronger Than All");
    const options = await page
      .getByRole("listbox", { name: "Legendary fonts" })
      .getByRole("option")
      .evaluateAll((nodes) => nodes.map((node) => node.getAttribute("aria-label")));
    const at = options.indexOf("Font: Stronger Than All");
    const steps = [
      ["ArrowDown", options[at + 1]],
      ["ArrowDown", options[at + 2]],
      ["ArrowUp", options[at + 1]],
      ["Home", options[0]],
      ["ArrowUp", options[0]],
      ["ArrowRight", options[1]],
      ["End", options.at(-1)],
      ["ArrowDown", options.at(-1)],
    ];
    for (const [key, expected] of steps) {
      await keyboard.press(key);
      assert.equal(await focused(page), expected, key);
    }
    // Enter chooses the font under the focus; Tab leaves the list for the next header.
    const chosen = options.at(-1).replace("Font: ", "");
    await ui.afterNextArt(() => keyboard.press("Enter"));
    assert.equal(await ui.currentFont(), chosen);
    await keyboard.press("Tab");
    assert.match(await focused(page), / font category$/);
    await keyboard.press("Shift+Tab");
    assert.equal(await focused(page), options.at(-1));
  });
});

describe("the mode tabs", () => {
  it("are one tab stop, and Left, Right, Home and End choose the mode", async () => {
    const { page, ui, keyboard } = await app.open();
    const tab = (name) => page.getByRole("tab", { name });
    await tab("Simple").focus();
    const steps = [
      ["ArrowRight", "Composition"],
      ["ArrowRight", "Composition"],
      ["ArrowLeft", "Simple"],
      ["End", "Composition"],
      ["Home", "Simple"],
    ];
    for (const [key, mode] of steps) {
      await keyboard.press(key);
      assert.equal(await focused(page), mode, key);
      assert.equal(await tab(mode).getAttribute("aria-selected"), "true", key);
      assert.equal(await tab(mode).getAttribute("tabindex"), "0", key);
    }
    await ui.waitForPanel();
    // Tab leaves the tab list for the panel rather than visiting the other tab.
    await keyboard.press("Tab");
    assert.notEqual(await focused(page), "Composition");
  });
});

describe("the mood row", () => {
  it("is one tab stop, and the arrows, Home and End choose the mood they move to", async () => {
    const { page, ui, keyboard } = await app.open();
    await ui.waitForPanel();
    const moods = page.getByRole("radio", { name: /^Mood: / });
    const stops = () =>
      moods.evaluateAll((nodes) => nodes.filter((n) => n.tabIndex === 0).map((n) => n.ariaLabel));
    assert.deepEqual(await stops(), ["Mood: Cyberpunk - Digital dystopia"]);
    // From the tab list, Tab reaches the first mood and the next Tab leaves the row.
    await page.getByRole("tab", { name: "Simple" }).focus();
    await keyboard.press("Tab");
    assert.equal(await focused(page), "Mood: Cyberpunk - Digital dystopia");
    const steps = [
      ["ArrowRight", "Retro C64"],
      ["ArrowDown", "Gothic Dark"],
      ["ArrowLeft", "Retro C64"],
      ["End", "Psychedelic"],
      ["ArrowRight", "Psychedelic"],
      ["Home", "Cyberpunk"],
    ];
    for (const [key, name] of steps) {
      await keyboard.press(key);
      const mood = page.getByRole("radio", { name: new RegExp(`^Mood: ${name} - `) });
      assert.match(await focused(page), new RegExp(`^Mood: ${name} - `), key);
      assert.equal(await mood.getAttribute("aria-checked"), "true", key);
      assert.equal((await stops()).length, 1, key);
    }
    await keyboard.press("Tab");
    assert.doesNotMatch(await focused(page), /^Mood: /);
  });
});
