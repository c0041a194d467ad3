// Typing into the text box at a typist's speeds, and the text's way through clearing, the
// sidebar folding away and a store that refuses writes: every key kept, one store write per
// change at most, none at rest.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

const Phrase = "the quick brown fox jumps over"; // 30 characters

/** Waits until the text box and the store both hold `text`, however long the page flips. */
function waitForText(page, text, { stored = true } = {}) {
  return page.waitForFunction(
    ([text, stored]) =>
      /** @type {HTMLTextAreaElement | null} */ (document.querySelector("#simple-text"))?.value ===
        text &&
      (!stored || localStorage.getItem("quillon-text") === text),
    [text, stored],
    { timeout: 5000 },
  );
}

/** Opens the interface, waits for its first art and selects the text box's whole text. */
async function openReady(options) {
  const opened = await app.open(options);
  await opened.ui.canvas().waitFor();
  await opened.ui.settle();
  await opened.ui.textBox().focus();
  await opened.keyboard.selectAll();
  return opened;
}

/** The checks every typing run ends with: the text kept, its art drawn, the store quiet. */
async function assertTyped({ page, ui }, typing, writesBefore) {
  await waitForText(page, Phrase);
  const atRest = await ui.writesAtRest();
  assert.deepEqual(atRest, [], "no writes at rest");
  assert.equal(await ui.textBox().inputValue(), Phrase);
  const { writes, draws, keys } = await ui.probe();
  const typed = writes.slice(writesBefore);
  assert.ok(typed.length <= Phrase.length, `${typed.length} writes for ${Phrase.length} keys`);
  assert.deepEqual(new Set(typed.map((write) => write.key)), new Set(["quillon-text"]), typing);
  assert.ok(draws.at(-1) > keys.at(-1), "the art of the typed text is drawn");
}

describe("typing", () => {
  for (const delay of [0, 2, 5, 12]) {
    it(`keeps all 30 characters typed ${delay} ms apart`, async () => {
      const opened = await openReady();
      const before = (await opened.ui.storeWrites()).length;
      await opened.keyboard.type(Phrase, delay);
      await assertTyped(opened, `${delay} ms apart`, before);
    });
  }

  it("keeps all 30 characters typed with each key down before the last one is up", async () => {
    const opened = await openReady();
    const before = (await opened.ui.storeWrites()).length;
    await opened.keyboard.roll(Phrase);
    await assertTyped(opened, "rolled over", before);
  });
});

describe("the text while the Simple panel is away", () => {
  const away = {
    "the sidebar is folded": async ({ keyboard, ui }) => {
      await keyboard.chord("Control+Shift+S");
      await ui.sidebar().waitFor({ state: "detached" });
      return () => keyboard.chord("Control+Shift+S");
    },
    "Composition is shown": async ({ page }) => {
      const before = await page.locator(".art-frame pre").textContent();
      await page.getByRole("tab", { name: "Composition" }).click();
      await page.locator("#simple-text").waitFor({ state: "detached" });
      // The panel hands its first art over shortly after it appears: the clear comes after that,
      // or that art would take the place of the placeholder the clear leaves.
      await page.waitForFunction(
        (text) => document.querySelector(".art-frame pre")?.textContent !== text,
        before,
      );
      return () => page.getByRole("tab", { name: "Simple" }).click();
    },
  };

  for (const [how, leave] of Object.entries(away)) {
    it(`ends empty after Ctrl+Shift+C while ${how}`, async () => {
      const opened = await openReady();
      const { page, ui, keyboard } = opened;
      await keyboard.type("greets", 5);
      await waitForText(page, "greets");
      const comeBack = await leave(opened);
      await keyboard.chord("Control+Shift+C");
      await ui.placeholder().waitFor();
      await comeBack();
      await ui.waitForPanel();
      await waitForText(page, "");
      assert.deepEqual(await ui.writesAtRest(), [], "no writes at rest");
      assert.equal(await ui.textBox().inputValue(), "");
      assert.equal(await ui.canvas().count(), 0);
    });
  }

  it("keeps the typed text through folding the sidebar when the store refuses writes", async () => {
    const { page, ui, keyboard } = await openReady({ refuseStoreWrites: true });
    await keyboard.type("greets", 5);
    await waitForText(page, "greets", { stored: false });
    await keyboard.chord("Control+Shift+S");
    await ui.sidebar().waitFor({ state: "detached" });
    await page.getByRole("button", { name: "Expand sidebar" }).click();
    await ui.waitForPanel();
    await waitForText(page, "greets", { stored: false });
    assert.deepEqual(await ui.writesAtRest(), [], "no writes at rest");
    assert.equal(await ui.textBox().inputValue(), "greets");
  });
});
