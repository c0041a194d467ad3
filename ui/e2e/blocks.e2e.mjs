// Block and box characters in the preview, on the real page: drawn so that neighbouring cells
// join at every zoom step and device ratio, and the ".png" of a block-only art pixel for pixel
// what quillon-cli draws.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { useApp } from "./support/app.mjs";

const app = useApp();
const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const cliPath = process.env.QUILLON_CLI ?? path.join(repoRoot, "build/cli/quillon-cli");

const Logo = (border) => ({
  "quillon-text": "QUILLON",
  "quillon-font": "ANSI Shadow",
  "quillon-options": JSON.stringify({ border, padding: 1 }),
});

/**
 * What the canvas shows of its first cell row and first cell column, in device pixels: the
 * count of pixels that are not the characters' grey, and the canvas's size.
 */
function firstRowAndColumn(canvas) {
  const frame = canvas.parentElement;
  const [columns, rows] = document
    .querySelector(".preview-size")
    .textContent.match(/\d+/g)
    .map(Number);
  const ratio = canvas.width / parseFloat(canvas.style.width);
  const cellWidth = (parseFloat(frame.style.width) / columns) * ratio;
  const cellHeight = (parseFloat(frame.style.height) / rows) * ratio;
  const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
  const grey = (x, y) => {
    const i = 4 * (y * canvas.width + x);
    return data[i] === 0xaa && data[i + 1] === 0xaa && data[i + 2] === 0xaa;
  };
  let notGrey = 0;
  for (let y = 0; y < Math.floor(cellHeight); y++)
    for (let x = 0; x < canvas.width; x++) notGrey += grey(x, y) ? 0 : 1;
  for (let y = 0; y < canvas.height; y++)
    for (let x = 0; x < Math.floor(cellWidth); x++) notGrey += grey(x, y) ? 0 : 1;
  return { notGrey, width: canvas.width, height: canvas.height };
}

describe("block and box characters", () => {
  for (const ratio of [1, 2, 3]) {
    it(`join a block frame's rows and columns at every zoom step at device ratio ${ratio}`, async () => {
      const { ui } = await app.open({ store: Logo("block"), deviceScaleFactor: ratio });
      await ui.canvas().waitFor();
      const seen = [];
      const look = async () => {
        const { notGrey, width } = await ui.canvas().evaluate(firstRowAndColumn);
        seen.push(`${await ui.zoomText()} ${notGrey}`);
        assert.ok(width > 0);
      };
      await look();
      for (let i = 0; i < 3; i++) {
        await ui.afterNextArt(() => ui.button("Zoom out").click());
        await look();
      }
      for (let i = 0; i < 15; i++) {
        await ui.afterNextArt(() => ui.button("Zoom in").click());
        await look();
      }
      const steps = Array.from({ length: 16 }, (_, i) => `${25 * (i + 1)}%`);
      assert.deepEqual(
        seen,
        ["100%", "75%", "50%", "25%", ...steps.slice(1)].map((zoom) => `${zoom} 0`),
      );
    });
  }

  for (const ratio of [1, 2]) {
    it(`draw a double frame as two unbroken lines whose corners meet, at ratio ${ratio}`, async () => {
      const { ui } = await app.open({ store: Logo("double"), deviceScaleFactor: ratio });
      await ui.canvas().waitFor();
      const outline = await ui.canvas().evaluate((canvas, ratio) => {
        const { width, height } = canvas;
        const { data } = canvas.getContext("2d").getImageData(0, 0, width, height);
        const grey = (x, y) => data[4 * (y * width + x)] === 0xaa;
        // The strands as the middle column of the canvas crosses the top row of cells, and as
        // the middle row crosses the first column (9 x 18 px cells at 100 %).
        const [cellWidth, cellHeight] = [9 * ratio, 18 * ratio];
        const midX = Math.floor(width / 2);
        const midY = Math.floor(height / 2);
        const rowsAtTop = [];
        for (let y = 0; y < cellHeight; y++) if (grey(midX, y)) rowsAtTop.push(y);
        const columnsAtLeft = [];
        for (let x = 0; x < cellWidth; x++) if (grey(x, midY)) columnsAtLeft.push(x);
        const [outerY, outerX] = [rowsAtTop[0], columnsAtLeft[0]];
        // At the bottom and the right the outer strand is the cell's second one.
        const farY = rowsAtTop.at(-1) + height - cellHeight;
        const farX = columnsAtLeft.at(-1) + width - cellWidth;
        // The outer strand all round, from corner to corner.
        let gaps = 0;
        for (let x = outerX; x <= farX; x++)
          gaps += (grey(x, outerY) ? 0 : 1) + (grey(x, farY) ? 0 : 1);
        for (let y = outerY; y <= farY; y++)
          gaps += (grey(outerX, y) ? 0 : 1) + (grey(farX, y) ? 0 : 1);
        return { rowsAtTop, columnsAtLeft, gaps };
      }, ratio);
      // Two strands a stroke apart, on each side.
      const strands = (rows) => rows.length === 2 * ratio && rows[ratio] - rows[0] === 2 * ratio;
      assert.ok(strands(outline.rowsAtTop), JSON.stringify(outline));
      assert.ok(strands(outline.columnsAtLeft), JSON.stringify(outline));
      assert.equal(outline.gaps, 0);
    });
  }

  it("tile the shades: each shaded row repeats its dot pattern across cell edges", async () => {
    const { ui } = await app.open({ store: Logo("shade"), deviceScaleFactor: 1 });
    await ui.canvas().waitFor();
    const rows = await ui.canvas().evaluate((canvas) => {
      const { width } = canvas;
      const { data } = canvas.getContext("2d").getImageData(0, 0, width, 54);
      // The first three cell rows are ░, ▒ and ▓ from edge to edge; at 100 % a dot is a pixel and
      // the pattern four dots wide.
      return [0, 1, 18, 19, 36, 37].map((y) => {
        let row = "";
        for (let x = 0; x < width; x++) row += data[4 * (y * width + x)] === 0xaa ? "#" : ".";
        return row;
      });
    });
    const period = (row) =>
      row
        .slice(0, 4)
        .repeat(Math.ceil(row.length / 4))
        .slice(0, row.length);
    for (const row of rows) assert.equal(row, period(row));
    assert.deepEqual(
      rows.map((row) => row.slice(0, 4)),
      ["#...", "..#.", "#.#.", ".#.#", ".###", "##.#"],
    );
  });

  it("give the same .png as quillon-cli --format png for a block-only art", async () => {
    const { page, ui } = await app.open({ store: Logo("block") });
    await ui.canvas().waitFor();
    const browserPng = (await ui.download("Export as PNG image")).bytes;
    const dir = await mkdtemp(path.join(tmpdir(), "quillon-blocks-"));
    let cliPng;
    try {
      const file = path.join(dir, "logo.png");
      await promisify(execFile)(cliPath, [
        ...["-f", "ANSI Shadow", "--border", "block", "--padding", "1"],
        ...["--format", "png", "--output", file, "QUILLON"],
      ]);
      cliPng = await readFile(file);
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
    // Both decoded by the browser and compared pixel by pixel.
    const compared = await page.evaluate(
      async ([a, b]) => {
        const decode = async (base64) => {
          const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
          const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
          const canvas = new OffscreenCanvas(image.width, image.height);
          const ctx = canvas.getContext("2d");
          ctx.drawImage(image, 0, 0);
          return ctx.getImageData(0, 0, image.width, image.height);
        };
        const [x, y] = [await decode(a), await decode(b)];
        let differing = 0;
        for (let i = 0; i < Math.min(x.data.length, y.data.length); i++)
          differing += x.data[i] === y.data[i] ? 0 : 1;
        return { sizes: [x.width, x.height, y.width, y.height], differing };
      },
      [browserPng.toString("base64"), cliPng.toString("base64")],
    );
    assert.deepEqual(compared.sizes.slice(0, 2), compared.sizes.slice(2));
    assert.ok(compared.sizes[0] > 0);
    assert.equal(compared.differing, 0);
  });
});

describe("the character editor", () => {
  it("shows the art in the preview's cells, drawn as the preview draws it", async () => {
    const { page, ui } = await app.open({ store: Logo("double") });
    await ui.canvas().waitFor();
    const picture = (canvas) => {
      const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      return { width: canvas.width, height: canvas.height, pixels: Array.from(data).join(",") };
    };
    const size = await ui.sizeText();
    const [columns, rows] = size.match(/\d+/g).map(Number);
    const previewFrame = await page.locator(".art-frame").boundingBox();
    const preview = await ui.canvas().evaluate(picture);

    await page.getByRole("button", { name: "Edit ASCII art", exact: true }).click();
    const grid = page.getByRole("grid", { name: "ASCII art editor canvas" });
    await grid.waitFor();
    const content = await page.locator(".editor-content").boundingBox();
    const cursor = await page.locator(".editor-cursor").boundingBox();
    const cell = (box) => [box.width / columns, box.height / rows].join(" x ");
    // One cell's proportions, measured on the page: the preview's frame, the editor's content and
    // its cursor's cell.
    assert.equal(cell(previewFrame), "9 x 18");
    assert.equal(cell(content), "9 x 18");
    assert.equal(`${cursor.width} x ${cursor.height}`, "9 x 18");
    const backdrop = page.locator(".editor-content canvas.art-backdrop");
    await page.waitForFunction(
      () => (document.querySelector("canvas.art-backdrop")?.getAttribute("width") ?? "0") !== "0",
    );
    assert.deepEqual(await backdrop.evaluate(picture), preview);
  });
});
