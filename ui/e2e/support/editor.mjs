// The character editor as a user sees it: its toolbar, grid cells under the pointer, the rows of
// text it shows and its status bar.
export class Editor {
  constructor(page) {
    this.page = page;
  }

  grid() {
    return this.page.getByRole("grid", { name: "ASCII art editor canvas" });
  }

  button(name) {
    return this.page.getByRole("button", { name, exact: true });
  }

  /** Presses "Edit" and waits for the grid to take the keyboard. */
  async open() {
    await this.button("Edit ASCII art").click();
    await this.page.waitForFunction(
      () => document.activeElement?.getAttribute("role") === "grid",
      null,
      { timeout: 10000 },
    );
  }

  tool(title) {
    return this.button(title).click();
  }

  /** The rows as drawn, an empty row being one space. */
  rows() {
    return this.page.locator(".editor-row").allTextContents();
  }

  position() {
    return this.page.locator(".editor-position").textContent();
  }

  status() {
    return this.page.locator(".editor-status").innerText();
  }

  /** The page point at the middle of a cell, which may lie right of or below the art. */
  async cellPoint(row, col) {
    const origin = await this.page.locator(".editor-content").boundingBox();
    const cell = await this.cellSize();
    return { x: origin.x + (col + 0.5) * cell.width, y: origin.y + (row + 0.5) * cell.height };
  }

  /** A cell, measured as the editor measures it: the preview's cell at 100 %, from "M". */
  cellSize() {
    return this.page.evaluate(() => {
      const ctx = document.createElement("canvas").getContext("2d");
      ctx.font = "14px monospace";
      return { width: Math.ceil(ctx.measureText("M").width), height: Math.ceil(1.25 * 14) };
    });
  }

  /** Moves onto the cell first, then presses and releases there. */
  async click(row, col, { shift = false } = {}) {
    const { x, y } = await this.cellPoint(row, col);
    await this.page.mouse.move(x, y, { steps: 2 });
    if (shift) await this.page.keyboard.down("Shift");
    await this.page.mouse.down();
    await this.page.mouse.up();
    if (shift) await this.page.keyboard.up("Shift");
  }

  /** Presses on one cell, moves through `steps` pointer moves to another and lets go there. */
  async drag(from, to, steps = 10) {
    const start = await this.cellPoint(...from);
    const end = await this.cellPoint(...to);
    await this.page.mouse.move(start.x, start.y, { steps: 2 });
    await this.page.mouse.down();
    await this.page.mouse.move(end.x, end.y, { steps });
    await this.page.mouse.up();
  }

  /** The selection overlay's box in cells, or null. */
  async selectionCells() {
    const overlay = this.page.locator(".editor-selection");
    if ((await overlay.count()) === 0) return null;
    const box = await overlay.boundingBox();
    const origin = await this.page.locator(".editor-content").boundingBox();
    const cell = await this.cellSize();
    const at = (v, size) => Math.round(v / size);
    return {
      startRow: at(box.y - origin.y, cell.height),
      startCol: at(box.x - origin.x, cell.width),
      endRow: at(box.y + box.height - origin.y, cell.height) - 1,
      endCol: at(box.x + box.width - origin.x, cell.width) - 1,
    };
  }

  async lineStartShown() {
    return (await this.page.locator(".editor-line-start").count()) > 0;
  }

  undoEnabled() {
    return this.button("Undo").isEnabled();
  }

  done() {
    return this.button("Done editing").click();
  }
}
