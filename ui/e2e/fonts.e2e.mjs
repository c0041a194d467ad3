// The font list of the "Fonts" tab: the catalogue search and the hover preview.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

describe("font search", () => {
  const cases = [
    {
      query: "fire",
      categories: ["Legendary (3)"],
      // "Legendary" is open from the start, so its buttons show.
      buttons: ["Fire Font-k", "Fire Font-s", "Caldrith"],
    },
    {
      query: "FIRE",
      categories: ["Legendary (3)"],
      buttons: ["Fire Font-k", "Fire Font-s", "Caldrith"],
    },
    { query: "3d", categories: ["3D & Relief (17)", "Blocky (1)", "3D Money (5)"], buttons: [] },
    // Labels read "Isometric 1" and ids are not searched.
    { query: "isometric1", categories: [], buttons: [] },
  ];
  for (const { query, categories, buttons } of cases) {
    it(`lists what '${query}' leaves`, async () => {
      const { page, ui } = await app.open();
      await ui.searchFonts(query);
      assert.deepEqual(await ui.categories(), categories);
      assert.deepEqual(await ui.fontButtons(), buttons);
      assert.ok(await page.getByLabel("Search fonts").isVisible());
      assert.equal(await ui.currentFont(), "Stronger Than All");
    });
  }

  it("opens another category of the result with its header", async () => {
    const { ui } = await app.open();
    await ui.searchFonts("3d");
    await ui.button("Blocky font category").click();
    assert.deepEqual(await ui.fontButtons(), ["Banner 3D"]);
  });
});

describe("hover preview", () => {
  it("shows Abc in the font under the pointer and goes away when the pointer leaves", async () => {
    const { page, ui, pointer } = await app.open();
    // Picked first, so that no "Generating..." line moves the list under the pointer later.
    await ui.afterNextArt(() => ui.chooseFont("Utility", "Standard"));
    await ui.settle();
    await pointer.leave();
    await pointer.hover(page.getByRole("option", { name: "Font: Standard", exact: true }));
    const preview = page.locator(".font-preview pre");
    await preview.waitFor();
    assert.equal(
      await preview.textContent(),
      [
        "     _    _          ",
        "    / \\  | |__   ___ ",
        "   / _ \\ | '_ \\ / __|",
        "  / ___ \\| |_) | (__ ",
        " /_/   \\_\\_.__/ \\___|",
        "                     ",
      ].join("\n"),
    );
    await pointer.leave();
    await preview.waitFor({ state: "detached" });
  });
});

describe("choosing by pointer", () => {
  it("chooses the last font of every category scrolled to its end, hovered and then clicked", async () => {
    const { page, ui } = await app.open();
    const missed = [];
    for (const category of await ui.categories()) {
      const name = category.replace(/ \(\d+\)$/, "");
      await ui.leaveFontList();
      await ui.expand(ui.button(`${name} font category`));
      // The category's end at the bottom of the list, as scrolling down to it leaves it.
      const last = page.locator(".font-buttons .font-button").last();
      await last.evaluate((node) => node.scrollIntoView({ block: "end" }));
      const box = await last.boundingBox();
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      // The pointer arrives, the preview shows, and the button under the pointer is pressed.
      await page.mouse.move(x, y, { steps: 3 });
      await page.locator(".font-preview").waitFor();
      await page.mouse.down();
      await page.mouse.up();
      if ((await last.getAttribute("aria-selected")) !== "true") missed.push(name);
    }
    assert.deepEqual(missed, []);
  });
});
