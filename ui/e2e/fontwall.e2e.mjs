// The font wall in the browser: opening and closing it every way, its search, lazy tiles and a
// pick that reaches the Simple panel.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

async function openApp(store = {}) {
  const opened = await app.open({ store: { "quillon-text": "Hi", ...store } });
  await opened.ui.canvas().waitFor();
  await opened.ui.settle();
  return opened;
}

const wall = (page) => page.getByRole("dialog", { name: "Font wall viewer" });
const title = (page) => wall(page).locator(".wb-titlebar-text").textContent();
const tiles = (page) => page.getByRole("button", { name: /^Select font: / });
const searchBox = (page) => page.getByLabel("Search fonts by name or category");

/** How many tiles show art, and how many "Loading..." (the rest are not rendered yet). */
function tileStates(page) {
  return page.locator(".font-wall-tile").evaluateAll((nodes) => ({
    total: nodes.length,
    art: nodes.filter((node) => node.querySelector("pre")).length,
    loading: nodes.filter((node) => node.querySelector(".font-wall-loading")).length,
  }));
}

/** Waits until the wall is in (its code comes on first use) and every tile meeting the grid's
 * visible part shows its art. */
function visibleTilesPainted(page) {
  return page.waitForFunction(
    () => {
      const gridNode = document.querySelector(".font-wall-grid");
      if (!gridNode) return false;
      const grid = gridNode.getBoundingClientRect();
      return [...document.querySelectorAll(".font-wall-tile")]
        .filter((tile) => {
          const box = tile.getBoundingClientRect();
          return box.bottom > grid.top && box.top < grid.bottom;
        })
        .every((tile) => tile.querySelector("pre"));
    },
    null,
    { timeout: 20000 },
  );
}

/** The wall's elements that the browser composites on a layer of their own, by class. */
async function wallLayers(page) {
  const session = await page.context().newCDPSession(page);
  await session.send("DOM.getDocument");
  let layers = [];
  session.on("LayerTree.layerTreeDidChange", (event) => (layers = event.layers ?? layers));
  await session.send("LayerTree.enable");
  // The layer tree is reported after the frames that change it: a scroll and two frames later.
  await page.locator(".font-wall-grid").evaluate(
    (grid) =>
      new Promise((resolve) => {
        grid.scrollTop += 1;
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 50)));
      }),
  );
  const classes = [];
  for (const { backendNodeId } of layers) {
    if (backendNodeId === undefined) continue;
    const { node } = await session.send("DOM.describeNode", { backendNodeId });
    const at = (node.attributes ?? []).indexOf("class");
    const name = at >= 0 ? node.attributes[at + 1] : "";
    if (name.startsWith("font-wall-tile")) classes.push(name);
  }
  await session.detach();
  return classes;
}

describe("font wall", () => {
  it("opens with Ctrl+Shift+F, all 195 fonts listed and the search box focused", async () => {
    const { page, keyboard } = await openApp();
    await keyboard.chord("Control+Shift+F");
    await wall(page).waitFor();
    assert.equal(await title(page), "Font Wall - 195 fonts");
    // The tiles beyond the first screen are mounted once it shows its art.
    await page.waitForFunction(() => document.querySelectorAll(".font-wall-tile").length === 195);
    assert.equal(
      await page.evaluate(() => document.activeElement?.getAttribute("aria-label")),
      "Search fonts by name or category",
    );
    await keyboard.type("cyber", 60);
    assert.equal(await title(page), "Font Wall - 12 fonts");
    assert.equal(await tiles(page).count(), 12);
    await keyboard.chord("Control+Shift+F");
    await wall(page).waitFor({ state: "detached" });
  });

  it("renders only the tiles in view at first, and the rest while scrolling to the end", async () => {
    const { page, ui, pointer } = await openApp();
    await pointer.click(page.getByRole("button", { name: "Open font wall viewer" }));
    await visibleTilesPainted(page);
    await page.waitForFunction(() => document.querySelectorAll(".font-wall-tile").length === 195);
    const first = await tileStates(page);
    assert.equal(first.total, 195);
    assert.ok(first.art > 0 && first.art + first.loading < 100, JSON.stringify(first));

    const grid = page.locator(".font-wall-grid");
    await grid.hover();
    for (let i = 0; i < 200; i++) {
      const atEnd = await grid.evaluate(
        (el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1,
      );
      if (atEnd) break;
      await page.mouse.wheel(0, 400);
      await visibleTilesPainted(page);
    }
    await page.waitForFunction(
      () =>
        [...document.querySelectorAll(".font-wall-tile")].every((tile) =>
          tile.querySelector("pre"),
        ),
      null,
      { timeout: 30000 },
    );
    const last = await tileStates(page);
    assert.deepEqual(last, { total: 195, art: 195, loading: 0 });
    assert.equal(await ui.currentFont(), "Stronger Than All", "scrolling picks nothing");
  });

  // Arts wider than their tiles once made the browser give nearly every tile a layer of its own,
  // each painted and composited apart on every frame of a scroll.
  it("draws the tiles together, not each on a layer of its own", async () => {
    const { page, keyboard } = await openApp({ "quillon-text": "Stronger Than All" });
    await keyboard.chord("Control+Shift+F");
    await visibleTilesPainted(page);
    assert.deepEqual(await wallLayers(page), []);
  });

  it("applies a clicked tile's font to the Simple panel and closes", async () => {
    const { page, ui, keyboard, pointer } = await openApp();
    await keyboard.chord("Control+Shift+F");
    await searchBox(page).fill("doom");
    const doom = page.getByRole("button", { name: "Select font: Doom (Hardcore)" });
    await doom.locator("pre").waitFor();
    await ui.afterNextArt(() => pointer.click(doom));
    await wall(page).waitFor({ state: "detached" });
    assert.equal(await ui.currentFont(), "Doom");
  });

  it("closes with Escape in the search box and with a click on the veil, without a pick", async () => {
    const { page, ui, keyboard } = await openApp();
    await keyboard.chord("Control+Shift+F");
    await searchBox(page).focus();
    await keyboard.type("blo", 60);
    await keyboard.press("Escape");
    await wall(page).waitFor({ state: "detached" });

    await keyboard.chord("Control+Shift+F");
    await wall(page).waitFor();
    // A click between tiles stays on the wall; the strip of veil left of the panel closes it.
    const gap = await page.locator(".font-wall-grid").boundingBox();
    await page.mouse.move(gap.x + 3, gap.y + 3);
    await page.mouse.click(gap.x + 3, gap.y + 3);
    assert.equal(await wall(page).count(), 1);
    const panel = await page.locator(".font-wall-panel").boundingBox();
    const strip = { x: panel.x / 2, y: panel.y + panel.height / 2 };
    await page.mouse.move(strip.x, strip.y);
    await page.mouse.click(strip.x, strip.y);
    await wall(page).waitFor({ state: "detached" });
    assert.equal(await ui.currentFont(), "Stronger Than All");
  });

  it("shows Loading... again in a reopened wall", async () => {
    const { page, keyboard, pointer } = await openApp();
    await keyboard.chord("Control+Shift+F");
    await visibleTilesPainted(page);
    await pointer.click(page.getByRole("button", { name: "Close font wall" }));
    await wall(page).waitFor({ state: "detached" });
    await page.evaluate(() => {
      window.__loadingSeen = 0;
      new MutationObserver(() => {
        window.__loadingSeen += document.querySelectorAll(".font-wall-loading").length;
      }).observe(document.body, { childList: true, subtree: true });
    });
    await keyboard.chord("Control+Shift+F");
    await visibleTilesPainted(page);
    assert.ok((await page.evaluate(() => window.__loadingSeen)) > 0);
  });
});
