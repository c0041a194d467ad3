// Fonts of the user's own: added by the "Add font" button and by drops, listed in "My Fonts" in
// the picker, on the font wall and in a segment's font list, drawn as quillon-cli draws the same
// file, kept across a reload and removed again.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFileSync } from "node:fs";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { zipSync } from "fflate";
import { useApp } from "./support/app.mjs";

const app = useApp();
const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const cliPath = process.env.QUILLON_CLI ?? path.join(repoRoot, "build/cli/quillon-cli");
const fontPack = process.env.QUILLON_FONT_PACK ?? path.join(repoRoot, "../shared/fonts");
const wildFont = path.join(fontPack, "../wild-fonts/4x4_offr.flf");

let dir;
let zipped;
before(async () => {
  dir = await mkdtemp(path.join(tmpdir(), "quillon-my-fonts-"));
  zipped = path.join(dir, "tessik.zip");
  const tlf = await readFile(path.join(fontPack, "Tessik.tlf"));
  await writeFile(zipped, zipSync({ "tessik.tlf": new Uint8Array(tlf) }));
});
after(() => rm(dir, { recursive: true, force: true }));

/** The art quillon-cli writes for the text in the font file, exactly. */
async function cliArt(file, text) {
  const out = path.join(dir, "art.txt");
  await promisify(execFile)(cliPath, ["--output", out, "-f", file, text]);
  return readFile(out, "utf8");
}

async function addByButton(page, files) {
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", { name: "Add font file", exact: true }).click(),
  ]);
  await chooser.setFiles(files);
}

/** Drops a file on the window as a file manager does. */
async function drop(page, name, bytes) {
  await page.evaluate(
    ([fileName, data]) => {
      const transfer = new DataTransfer();
      const binary = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      transfer.items.add(new File([binary], fileName));
      const target = document.querySelector(".main-window");
      target.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true }));
      target.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
    },
    [name, bytes.toString("base64")],
  );
}

const status = (page) => page.locator(".font-file-message").textContent();

describe("My Fonts", () => {
  it("adds a .flf by the button: listed everywhere, drawn as quillon-cli draws it, kept, removed", async () => {
    const { page, ui, keyboard } = await app.open();
    await ui.setText("Hi 42");
    await ui.afterNextArt(() => addByButton(page, wildFont));
    assert.match(
      await status(page),
      /^Added "4x4_offr" \(this font has no glyphs for Ä Ö Ü ä ö ü ß\)\.$/,
    );
    assert.equal(await ui.currentFont(), "4x4_offr");
    assert.equal((await ui.categories())[0], "My Fonts (1)");
    assert.equal(await ui.artText(), await cliArt(wildFont, "Hi 42"));

    await keyboard.chord("Control+Shift+F");
    await page.getByRole("button", { name: "Select font: 4x4_offr (My Fonts)" }).waitFor();
    await page.keyboard.press("Escape");

    // Still there after a reload, still the current font.
    await page.reload();
    await ui.waitForPanel();
    await page.locator(".font-picker-current", { hasText: "4x4_offr" }).waitFor();
    await ui.settle();
    assert.equal(await ui.artText(), await cliArt(wildFont, "Hi 42"));

    await page.getByRole("tab", { name: "Composition" }).click();
    // The panel's code comes the first time the mode is chosen.
    await page.getByLabel("Segment 1 font").waitFor();
    const fonts = await page.getByLabel("Segment 1 font").locator("option").allTextContents();
    // After the decorations' plain text, before the catalogue.
    assert.deepEqual(fonts.slice(1, 3), ["4x4_offr", "Rammstein"]);
    await page.getByRole("tab", { name: "Simple" }).click();

    await ui.afterNextArt(() =>
      page.getByRole("button", { name: "Remove font: 4x4_offr", exact: true }).click(),
    );
    assert.equal(await ui.currentFont(), "Standard");
    assert.notEqual((await ui.categories())[0], "My Fonts (1)");
    await page.reload();
    await ui.waitForPanel();
    assert.notEqual((await ui.categories())[0], "My Fonts (1)");
  });

  it("adds a zipped .tlf by a drop, and a second time under an id of its own", async () => {
    const { page, ui } = await app.open();
    await ui.setText("Ok");
    const bytes = await readFile(zipped);
    await ui.afterNextArt(() => drop(page, "tessik.zip", bytes));
    assert.equal(await status(page), 'Added "tessik".');
    assert.equal(await ui.currentFont(), "tessik");
    assert.equal(await ui.artText(), await cliArt(zipped, "Ok"));
    // The same art again: only the font's name changes.
    await drop(page, "tessik.zip", bytes);
    await page.locator(".font-picker-current", { hasText: "tessik (2)" }).waitFor();
    assert.equal((await ui.categories())[0], "My Fonts (2)");
  });

  it("adds a .flf by a drop and a zipped .tlf by the button as well", async () => {
    const { page, ui } = await app.open();
    await ui.setText("Hi 42");
    await ui.afterNextArt(() => drop(page, "4x4_offr.flf", readFileSync(wildFont)));
    assert.equal(await ui.currentFont(), "4x4_offr");
    assert.equal(await ui.artText(), await cliArt(wildFont, "Hi 42"));
    await ui.afterNextArt(() => addByButton(page, zipped));
    assert.equal(await ui.currentFont(), "tessik");
    assert.equal(await ui.artText(), await cliArt(zipped, "Hi 42"));
    assert.equal((await ui.categories())[0], "My Fonts (2)");
  });

  it("refuses a file that is no font, saying why, and changes nothing", async () => {
    const { page, ui } = await app.open();
    await addByButton(page, {
      name: "broken.flf",
      mimeType: "text/plain",
      buffer: Buffer.from("<html><body>not a font</body></html>\n"),
    });
    assert.equal(
      await status(page),
      '"broken.flf" was not added: FIGlet header contains invalid values.',
    );
    assert.equal(await ui.currentFont(), "Stronger Than All");
    assert.notEqual((await ui.categories())[0], "My Fonts (1)");
  });
});
