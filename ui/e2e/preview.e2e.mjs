// The Preview window: zoom, the text and HTML exports, and the clipboard.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

// "Abc" in "Standard": six rows of 21 cells, the last one blank.
const StandardAbc = [
  "     _    _          ",
  "    / \\  | |__   ___ ",
  "   / _ \\ | '_ \\ / __|",
  "  / ___ \\| |_) | (__ ",
  " /_/   \\_\\_.__/ \\___|",
  "                     ",
].join("\n");

const Standard = { "quillon-text": "Abc", "quillon-font": "Standard" };

function htmlPage(escapedArt) {
  return (
    "<!DOCTYPE html>\n" +
    '<html><head><meta charset="utf-8"><title>Quillon</title>\n' +
    "<style>body{background:#0c0c0c;margin:0;display:flex;justify-content:center;padding:32px;}\n" +
    "pre{color:#00d4aa;font-family:'Consolas','Courier New',monospace;font-size:14px;line-height:1.15;}</style>\n" +
    `</head><body><pre>${escapedArt}</pre></body></html>`
  );
}

describe("zoom", () => {
  it("steps from 25 % to 400 % in quarters, drawing rows of ceil(1.25 × round(14 × zoom)) px", async () => {
    const { ui } = await app.open({ store: Standard });
    await ui.canvas().waitFor();
    assert.equal(await ui.sizeText(), "21 x 6 chars");
    const seen = async () => {
      const height = await ui.canvas().evaluate((canvas) => canvas.style.height);
      return `${await ui.zoomText()} ${height}`;
    };
    const steps = [await seen()];
    for (let i = 0; i < 4; i++) {
      await ui.button("Zoom out").click();
      steps.push(await seen());
    }
    assert.deepEqual(steps, ["100% 108px", "75% 84px", "50% 54px", "25% 30px", "25% 30px"]);

    const rows = (zoom) => 6 * Math.ceil(1.25 * Math.round(14 * zoom));
    for (let zoom = 0.5; zoom <= 4; zoom += 0.25) {
      await ui.button("Zoom in").click();
      assert.equal(await seen(), `${Math.round(zoom * 100)}% ${rows(zoom)}px`);
    }
    await ui.button("Zoom in").click();
    assert.equal(await seen(), "400% 420px");
  });
});

describe("drawing", () => {
  // The preview against the same art drawn from the font one character at a time into its
  // cells. Block and box characters are drawn as geometry rather than from the font: their cells
  // are left out of the comparison (their own tests are in blocks.e2e.mjs).
  const drawnCellByCell = (canvas, { art, zoom }) => {
    const geometry = /[\u2500-\u259f\u25a0\u25aa\u25ba\u25c4]/u;
    const reference = document.createElement("canvas");
    const ctx = reference.getContext("2d");
    const font = `${Math.round(14 * zoom)}px monospace`;
    ctx.font = font;
    const w = Math.ceil(ctx.measureText("M").width);
    const h = Math.ceil(1.25 * Math.round(14 * zoom));
    const lines = art.split("\n").map((line) => [...line]);
    reference.width = Math.max(...lines.map((line) => line.length)) * w;
    reference.height = lines.length * h;
    ctx.fillStyle = "#000033";
    ctx.fillRect(0, 0, reference.width, reference.height);
    ctx.font = font;
    ctx.textBaseline = "top";
    ctx.fillStyle = "#AAAAAA";
    lines.forEach((line, y) =>
      line.forEach((ch, x) => ch !== " " && !geometry.test(ch) && ctx.fillText(ch, x * w, y * h)),
    );
    const pixels = (c) => c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const [shown, expected] = [pixels(canvas), pixels(reference)];
    if (shown.length !== expected.length) return false;
    let letters = 0;
    for (let i = 0; i < shown.length; i += 4) {
      const [x, y] = [(i / 4) % reference.width, Math.floor(i / 4 / reference.width)];
      const ch = lines[Math.floor(y / h)][Math.floor(x / w)];
      if (ch !== undefined && geometry.test(ch)) continue;
      for (let k = 0; k < 4; k++) if (shown[i + k] !== expected[i + k]) return false;
      if (ch !== undefined && ch !== " ") letters++;
    }
    return letters > 0;
  };

  for (const [name, store] of [
    ["letters", Standard],
    [
      "the letters inside a frame of box-drawing characters",
      { ...Standard, "quillon-options": '{"border":"double"}' },
    ],
  ]) {
    it(`shows ${name} pixel for pixel as drawn cell by cell, at every zoom tried`, async () => {
      const { ui } = await app.open({ store });
      await ui.canvas().waitFor();
      const art = await ui.artText();
      const seen = [];
      for (const [button, zoom] of [
        ["", 1],
        ["Zoom in", 1.25],
        ["Zoom in", 1.5],
        ["Zoom out", 1.25],
        ["Zoom out", 1],
        ["Zoom out", 0.75],
      ]) {
        if (button) await ui.button(button).click();
        seen.push(`${zoom} ${await ui.canvas().evaluate(drawnCellByCell, { art, zoom })}`);
      }
      assert.deepEqual(seen, [
        "1 true",
        "1.25 true",
        "1.5 true",
        "1.25 true",
        "1 true",
        "0.75 true",
      ]);
    });
  }
});

describe("exports", () => {
  it("downloads the art's exact bytes as ascii-art.txt", async () => {
    const { ui } = await app.open({ store: Standard });
    await ui.canvas().waitFor();
    const file = await ui.download("Export as text file");
    assert.equal(file.name, "ascii-art.txt");
    assert.deepEqual(file.bytes, Buffer.from(StandardAbc, "utf8"));
  });

  it("escapes '&', '<' and '>' of the art once in ascii-art.html", async () => {
    const { page, ui } = await app.open({
      store: { ...Standard, "quillon-options": '{"border":"custom"}' },
    });
    await ui.openTab("Style");
    // The frame's corners, fill and sides are the three characters that need escaping.
    await ui.afterNextArt(() =>
      page.getByPlaceholder("e.g. \\u2554\\u2557\\u255A\\u255D\\u2550\\u2551").fill("&<>&<>"),
    );
    const art = await ui.artText();
    assert.ok(art.startsWith("&<<<<") && art.includes(">"), art);
    const file = await ui.download("Export as HTML file");
    assert.equal(file.name, "ascii-art.html");
    const escaped = art.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
    assert.equal(file.text, htmlPage(escaped));
  });

  it("saves ascii-art.ans in the chosen theme: the art with colours before its characters", async () => {
    const { page, ui } = await app.open({ store: Standard });
    await ui.canvas().waitFor();
    await ui.button("Export as ANSI file").click();
    const themes = await page.getByRole("menuitem").allTextContents();
    assert.deepEqual(themes, ["C64 Blue", "Amiga Copper", "Matrix Green", "Neon Pink", "Ice Blue"]);
    const file = await ui.download(
      page.getByRole("menuitem", { name: "Export ANSI with C64 Blue theme" }),
    );
    assert.equal(file.name, "ascii-art.ans");
    // eslint-disable-next-line no-control-regex -- the colour escapes start with ESC
    const sequences = new Set(file.text.match(/\x1b\[[0-9;]*m/g));
    assert.deepEqual([...sequences].sort(), [
      "\x1b[0m",
      "\x1b[38;5;69m",
      "\x1b[38;5;75m",
      "\x1b[48;5;17m",
    ]);
    // eslint-disable-next-line no-control-regex -- the colour escapes start with ESC
    assert.equal(file.text.replace(/\x1b\[[0-9;]*m/g, ""), StandardAbc);
    await page.getByRole("menu").waitFor({ state: "detached" });
  });

  it("saves the canvas as ascii-art.png, pixel for pixel", async () => {
    const { ui } = await app.open({ store: Standard });
    await ui.canvas().waitFor();
    const size = await ui.canvas().evaluate((canvas) => [canvas.width, canvas.height]);
    const file = await ui.download("Export as PNG image");
    assert.equal(file.name, "ascii-art.png");
    assert.deepEqual([...file.bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
    // The IHDR chunk opens with the width and the height.
    assert.deepEqual([file.bytes.readUInt32BE(16), file.bytes.readUInt32BE(20)], size);
    assert.equal(size[1], 6 * 18);
  });

  it("copies the art to the clipboard and says so for two seconds", async () => {
    const { page, ui } = await app.open({ store: Standard, clipboard: true });
    await ui.canvas().waitFor();
    const copy = page.getByRole("button", { name: "Copy ASCII art to clipboard" });
    await copy.click();
    await copy.filter({ hasText: "Copied!" }).waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), StandardAbc);
    await copy.filter({ hasText: /^Copy$/ }).waitFor({ timeout: 5000 });
  });
});

describe("tall arts", () => {
  // 1,260 lines of "Abc" in "Standard", stacked four rows apart: 5,042 rows, 90,756 px high at
  // 100 %.
  const Tall = { "quillon-text": Array(1260).fill("Abc").join("\n"), "quillon-font": "Standard" };

  /** The part of the canvas the scroll area shows, in page coordinates. */
  const canvasInView = (canvas) => {
    const area = canvas.closest(".preview-scroll");
    const outer = area.getBoundingClientRect();
    const left = outer.left + area.clientLeft;
    const top = outer.top + area.clientTop;
    const scroller = { left, top, right: left + area.clientWidth, bottom: top + area.clientHeight };
    const box = canvas.getBoundingClientRect();
    const x = Math.max(scroller.left, box.left);
    const y = Math.max(scroller.top, box.top);
    const width = Math.min(scroller.right, box.right) - x;
    const height = Math.min(scroller.bottom, box.bottom) - y;
    return width > 0 && height > 0 ? { x, y, width, height } : null;
  };

  /** What the screen shows of the canvas: pixels off the ground, and white ones. */
  async function shown(page, canvas) {
    const clip = await canvas.evaluate(canvasInView);
    if (!clip) return { ink: 0, white: 0 };
    const png = (await page.screenshot({ clip })).toString("base64");
    return page.evaluate(async (png) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const ctx = Object.assign(document.createElement("canvas"), {
        width: image.width,
        height: image.height,
      }).getContext("2d");
      ctx.drawImage(image, 0, 0);
      const data = ctx.getImageData(0, 0, image.width, image.height).data;
      let [ink, white] = [0, 0];
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] !== 0 || data[i + 1] !== 0 || data[i + 2] !== 0x33) ink++;
        if (data[i] === 0xff && data[i + 1] === 0xff && data[i + 2] === 0xff) white++;
      }
      return { ink, white };
    }, png);
  }

  it("draws an art of 5,042 lines wherever it is scrolled to", async () => {
    const { page, ui } = await app.open({ store: Tall });
    await ui.canvas().waitFor();
    assert.equal(await ui.sizeText(), "21 x 5042 chars");
    const scroller = page.locator(".preview-scroll");
    for (const at of [0, 0.5, 1]) {
      await scroller.evaluate((node, at) => {
        node.scrollTop = at * (node.scrollHeight - node.clientHeight);
      }, at);
      let seen;
      for (const start = Date.now(); Date.now() - start < 10000; ) {
        seen = await shown(page, ui.canvas());
        if (seen.ink > 1000 && seen.white === 0) break;
        await page.evaluate(() => new Promise(requestAnimationFrame));
      }
      assert.ok(seen.ink > 1000 && seen.white === 0, `at ${at}: ${JSON.stringify(seen)}`);
      if (at === 1) await page.screenshot({ path: "/tmp/quillon-tall-art.png" });
    }
  });

  it("refuses a picture too tall with the reason, and saves it once zoomed out", async () => {
    const { page, ui } = await app.open({ store: Tall });
    await ui.canvas().waitFor();
    await ui.button("Export as PNG image").click();
    const refusal = page.getByRole("alert");
    await refusal.waitFor();
    assert.match(
      await refusal.textContent(),
      /^The picture would be 189 x 90,756 px, but a picture's side can be at most 32,767 px/,
    );
    await page.screenshot({ path: "/tmp/quillon-png-refused.png" });
    for (let i = 0; i < 3; i++) await ui.button("Zoom out").click();
    await refusal.waitFor({ state: "detached" });
    const file = await ui.download("Export as PNG image");
    assert.equal(file.name, "ascii-art.png");
    assert.deepEqual(
      [file.bytes.readUInt32BE(16), file.bytes.readUInt32BE(20)],
      [21 * 3, 5042 * 5],
    );
  });
});
