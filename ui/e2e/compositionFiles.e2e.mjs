// Compositions as files: "Save composition" writes the JSON that quillon-cli --composition reads,
// and "Open composition" brings the same composition back, the same art byte for byte.
import assert from "node:assert/strict";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { describe, it } from "node:test";
import { CompositionUI, cliArt } from "./support/composition.mjs";
import { useApp } from "./support/app.mjs";

const app = useApp();

async function openComposition() {
  const opened = await app.open();
  const compose = new CompositionUI(opened.ui);
  await compose.open();
  return { ...opened, compose };
}

async function openFile(page, file) {
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", { name: "Open a composition file", exact: true }).click(),
  ]);
  await chooser.setFiles(file);
}

describe("composition files", () => {
  it("saves a template's composition and opens it again to the same art, as quillon-cli draws it", async () => {
    const { page, ui, compose } = await openComposition();
    await compose.loadTemplate("NFO Header");
    const art = (await ui.download("Export as text file")).bytes;
    const saved = await ui.download("Save composition to a file");
    assert.equal(saved.name, "composition.json");
    const composition = JSON.parse(saved.text);
    assert.ok(composition.segments.length > 1);
    assert.ok((await cliArt([], { composition })).equals(art));

    // A fresh start on another composition (the panel keeps the last one), then the file opened.
    const dir = await mkdtemp(path.join(tmpdir(), "quillon-composition-"));
    try {
      const file = path.join(dir, "composition.json");
      await writeFile(file, saved.bytes);
      await page.reload();
      await ui.waitForPanel();
      await compose.open();
      await compose.loadTemplate("FILE_ID.DIZ");
      assert.ok(!(await ui.download("Export as text file")).bytes.equals(art));
      await ui.afterNextArt(() => openFile(page, file));
      assert.ok((await ui.download("Export as text file")).bytes.equals(art));
      // Saved again, the same file but for the segments' ids, which are the run's own.
      const withoutIds = (text) =>
        JSON.parse(text, (key, value) => (key === "id" ? undefined : value));
      assert.deepEqual(
        withoutIds((await ui.download("Save composition to a file")).text),
        withoutIds(await readFile(file, "utf8")),
      );
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });

  it("refuses a file that is no composition, naming the line at fault", async () => {
    const { page, ui, compose } = await openComposition();
    const before = (await ui.download("Export as text file")).bytes;
    const dir = await mkdtemp(path.join(tmpdir(), "quillon-composition-"));
    try {
      const file = path.join(dir, "broken.json");
      await writeFile(file, '{\n  "outerPadding": 1,\n  "outerBorderTitel": "x"\n}\n');
      await openFile(page, file);
      assert.equal(
        await page.getByRole("alert").textContent(),
        '"broken.json" was not opened: line 3: outerBorderTitel: unknown field',
      );
      assert.equal((await compose.headers()).length, 2);
      assert.ok((await ui.download("Export as text file")).bytes.equals(before));
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });
});
