// The character editor in the Preview window: tools, keys, clipboard, palette, and the art it
// hands back to the preview.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";
import { Editor } from "./support/editor.mjs";

const app = useApp();

// "Abc" in "Standard": six rows of 21 cells, the last one blank.
const StandardAbc = [
  "     _    _          ",
  "    / \\  | |__   ___ ",
  "   / _ \\ | '_ \\ / __|",
  "  / ___ \\| |_) | (__ ",
  " /_/   \\_\\_.__/ \\___|",
  "                     ",
];

const Standard = { "quillon-text": "Abc", "quillon-font": "Standard" };

async function openEditor(options = {}) {
  const opened = await app.open({ store: Standard, ...options });
  await opened.ui.canvas().waitFor();
  const editor = new Editor(opened.page);
  await editor.open();
  return { ...opened, editor };
}

const withCells = (rows, writes) => {
  const out = rows.map((row) => [...row]);
  for (const [row, col, text] of writes) {
    while (out.length <= row) out.push([]);
    [...text].forEach((ch, i) => {
      while (out[row].length < col + i) out[row].push(" ");
      out[row][col + i] = ch;
    });
  }
  return out.map((row) => row.join("") || " ");
};

describe("mouse tools", () => {
  it("draws below the last line on the last line, at the clicked column", async () => {
    const { editor } = await openEditor();
    await editor.click(9, 3);
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[5, 3, "*"]]));
    assert.equal(await editor.position(), "Ln 6 Col 5");
  });

  it("selects up and to the left, and fills the normalised rectangle with '#' as one undo step", async () => {
    const { editor, keyboard } = await openEditor();
    await editor.tool("Select (rectangle selection)");
    await editor.drag([4, 10], [1, 3]);
    assert.deepEqual(await editor.selectionCells(), {
      startRow: 1,
      startCol: 3,
      endRow: 4,
      endCol: 10,
    });
    assert.match(await editor.status(), /Type to fill, Del to clear/);
    await keyboard.type("#", 0);
    const filled = [1, 2, 3, 4].map((row) => [row, 3, "########"]);
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, filled));
    assert.equal(await editor.selectionCells(), null);
    await keyboard.chord("Control+Z");
    assert.deepEqual(await editor.rows(), StandardAbc);
    assert.equal(await editor.undoEnabled(), false);
  });

  it("sets a line start with a click, draws to a Shift-click, and starts anew on the next", async () => {
    const { editor } = await openEditor();
    await editor.tool("Line (box-drawing lines)");
    await editor.click(1, 1);
    assert.equal(await editor.lineStartShown(), true);
    assert.equal(await editor.position(), "Ln 2 Col 2");
    await editor.click(1, 6, { shift: true });
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[1, 1, "──────"]]));
    assert.equal(await editor.position(), "Ln 2 Col 7");
    assert.equal(await editor.lineStartShown(), false);
    await editor.click(3, 2, { shift: true });
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[1, 1, "──────"]]));
    assert.equal(await editor.lineStartShown(), true);
    assert.equal(await editor.position(), "Ln 4 Col 3");
  });

  it("erases every cell a drag passes, each its own undo step, and nothing past a line's end", async () => {
    const { editor, keyboard } = await openEditor();
    await editor.tool("Erase (replace with space)");
    // Fast: the pointer jumps several cells between moves.
    await editor.drag([2, 0], [2, 30], 4);
    const erased = withCells(StandardAbc, [[2, 0, " ".repeat(21)]]);
    assert.deepEqual(await editor.rows(), erased);
    await keyboard.chord("Control+Z");
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[2, 0, " ".repeat(20)]]));
    await keyboard.press("Control+Z", 20);
    assert.deepEqual(await editor.rows(), StandardAbc);
    assert.equal(await editor.undoEnabled(), false);
    // Slow, back over cells already blank: each move over one is a step all the same.
    await editor.drag([2, 0], [2, 20], 60);
    await editor.drag([2, 20], [2, 16], 8);
    await keyboard.press("Control+Z", 4);
    assert.deepEqual(await editor.rows(), erased);
  });

  it("fills a region with the active character and picks '█' from the palette", async () => {
    const { editor, page } = await openEditor();
    await editor.button("Toggle character palette").click();
    assert.equal(
      await editor.button("Box Drawing character group").getAttribute("aria-expanded"),
      "true",
    );
    await editor.button("Block Elements character group").click();
    const block = editor.button("Character █ (U+2588)");
    assert.equal(await block.getAttribute("title"), "U+2588");
    await block.click();
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[0, 0, "█"]]));
    assert.equal(await editor.position(), "Ln 1 Col 2");
    await editor.tool("Fill (flood fill region)");
    await editor.button("Character ▓ (U+2593)").click();
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[0, 0, "█"]]));
    assert.equal(await page.getByTitle("Active character").textContent(), "▓");
    assert.match(await editor.status(), /Click to flood fill with '▓'/);
    await editor.click(5, 0);
    const rows = await editor.rows();
    assert.equal(rows[5], "▓".repeat(21));
  });
});

describe("keyboard", () => {
  it("undoes with Ctrl+Z and redoes with Ctrl+Shift+Z and Ctrl+Y", async () => {
    const { editor, keyboard } = await openEditor();
    await keyboard.type("xy");
    const typed = withCells(StandardAbc, [[0, 0, "xy"]]);
    assert.deepEqual(await editor.rows(), typed);
    await keyboard.press("Control+Z", 2);
    assert.deepEqual(await editor.rows(), StandardAbc);
    assert.equal(await editor.position(), "Ln 1 Col 1");
    await keyboard.chord("Control+Shift+Z");
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[0, 0, "x"]]));
    await keyboard.chord("Control+Y");
    assert.deepEqual(await editor.rows(), typed);
    assert.equal(await editor.position(), "Ln 1 Col 3");
  });

  it("leaves the buffer alone on Enter, Tab and keys held with Ctrl", async () => {
    const { editor, keyboard, page } = await openEditor();
    for (const key of ["Enter", "Control+a", "Control+b", "Control+Enter", "PageDown", "F2"]) {
      await keyboard.chord(key);
    }
    await keyboard.chord("Tab");
    assert.deepEqual(await editor.rows(), StandardAbc);
    assert.equal(await editor.undoEnabled(), false);
    assert.equal(await page.getByRole("grid").count(), 1);
  });

  it("moves with the cursor keys, Home and End, blanks with Delete and Backspace", async () => {
    const { editor, keyboard } = await openEditor();
    await keyboard.press("ArrowDown", 2);
    await keyboard.press("ArrowRight", 4);
    await keyboard.chord("Delete");
    assert.equal(await editor.position(), "Ln 3 Col 5");
    await keyboard.chord("Backspace");
    assert.equal(await editor.position(), "Ln 3 Col 4");
    assert.deepEqual(await editor.rows(), withCells(StandardAbc, [[2, 3, "  "]]));
    await keyboard.chord("End");
    assert.equal(await editor.position(), "Ln 3 Col 22");
    await keyboard.chord("Home");
    await keyboard.chord("Backspace");
    assert.equal(await editor.position(), "Ln 3 Col 1");
    await keyboard.press("ArrowUp", 5);
    assert.equal(await editor.position(), "Ln 1 Col 1");
  });

  it("removes a selection with Escape, and leaves the editor with the next Escape", async () => {
    const { editor, keyboard, page } = await openEditor();
    await editor.tool("Select (rectangle selection)");
    await editor.drag([0, 0], [2, 2]);
    await keyboard.chord("Escape");
    assert.equal(await editor.selectionCells(), null);
    assert.equal(await page.getByRole("grid").count(), 1);
    await keyboard.chord("Escape");
    await page.getByRole("button", { name: "Edit ASCII art" }).waitFor();
    assert.equal(await page.getByRole("grid").count(), 0);
  });
});

describe("clipboard", () => {
  it("pastes a three-line block at the cursor, growing the buffer, the cursor staying", async () => {
    const { editor, keyboard, page } = await openEditor({ clipboard: true });
    await page.evaluate(() => navigator.clipboard.writeText("12345\nab\nXYZ"));
    await keyboard.press("ArrowDown", 5);
    await keyboard.press("ArrowRight", 19);
    await keyboard.chord("Control+V");
    await page.waitForFunction(() => document.querySelectorAll(".editor-row").length === 8);
    assert.deepEqual(
      await editor.rows(),
      withCells(StandardAbc, [
        [5, 19, "12345"],
        [6, 19, "ab"],
        [7, 19, "XYZ"],
      ]),
    );
    assert.equal(await editor.position(), "Ln 6 Col 20");
    await keyboard.chord("Control+Z");
    assert.deepEqual(await editor.rows(), StandardAbc);
  });

  it("copies and cuts a selection, copies nothing without one", async () => {
    const { editor, keyboard, page } = await openEditor({ clipboard: true });
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    await page.evaluate(() => navigator.clipboard.writeText("before"));
    await keyboard.chord("Control+C");
    assert.equal(await clipboard(), "before");
    await editor.tool("Select (rectangle selection)");
    await editor.drag([1, 4], [2, 7]);
    await keyboard.chord("Control+C");
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== "before");
    assert.equal(await clipboard(), "/ \\ \n _ \\");
    await page.evaluate(() => navigator.clipboard.writeText("between"));
    await keyboard.chord("Control+X");
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== "between");
    assert.equal(await clipboard(), "/ \\ \n _ \\");
    assert.deepEqual(
      await editor.rows(),
      withCells(StandardAbc, [
        [1, 4, "    "],
        [2, 4, "    "],
      ]),
    );
  });
});

describe("hand-back to the preview", () => {
  it("hands back the art typed just before Done, and keeps it over new art until Clear", async () => {
    const { editor, keyboard, ui } = await openEditor();
    await keyboard.type("Hi", 0);
    await editor.done();
    const edited = withCells(StandardAbc, [[0, 0, "Hi"]]).join("\n");
    assert.equal(await ui.artText(), edited);
    assert.equal(await ui.sizeText(), "21 x 6 chars");
    await ui.page.getByRole("button", { name: "Edit ASCII art" }).waitFor();
    // "Stronger Than All" has no digits: its warning shows once the new art has been made.
    await ui.chooseFont("Legendary", "Stronger Than All");
    await ui.textBox().fill("AREA51");
    await ui.page.locator(".simple-warning").waitFor();
    assert.equal(await ui.artText(), edited);
    await ui.button("Clear ASCII art").click();
    await ui.placeholder().waitFor();
    await ui.setText("AREA51");
    assert.notEqual(await ui.artText(), edited);
  });

  it("keeps the open editor and the edited art when Ctrl+Shift+C clears the generated art", async () => {
    const { editor, keyboard, page, ui } = await openEditor();
    await keyboard.type("Q");
    await page.waitForTimeout(100);
    await keyboard.chord("Control+Shift+C");
    assert.equal(await page.getByRole("grid").count(), 1);
    await editor.done();
    assert.equal(await ui.artText(), withCells(StandardAbc, [[0, 0, "Q"]]).join("\n"));
  });
});
