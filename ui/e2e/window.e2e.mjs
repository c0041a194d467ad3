// The main window: its global shortcuts, the narrow layouts and the theme's looks.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { compositionTab, templateButton } from "../scripts/composition-page.mjs";
import { useApp } from "./support/app.mjs";

const app = useApp();

const style = (locator, ...properties) =>
  locator.evaluate((node, names) => {
    const computed = getComputedStyle(node);
    return names.map((name) => computed.getPropertyValue(name)).join(" / ");
  }, properties);

describe("shortcuts", () => {
  it("clears the preview and the text with Ctrl+Shift+C, also from inside the text box", async () => {
    const { page, ui, keyboard } = await app.open();
    await ui.canvas().waitFor();
    await ui.textBox().focus();
    await keyboard.chord("Control+Shift+C");
    assert.equal(await ui.textBox().inputValue(), "");
    await ui.placeholder().waitFor();
    assert.equal(await ui.canvas().count(), 0);
    await page.waitForFunction(() => localStorage.getItem("quillon-text") === "");

    await page.reload();
    await ui.waitForPanel();
    assert.equal(await ui.textBox().inputValue(), "Stronger Than All");
  });

  it("collapses and expands the sidebar with Ctrl+Shift+S, keeping the art", async () => {
    const { page, ui, keyboard } = await app.open();
    await ui.canvas().waitFor();
    const size = await ui.sizeText();
    await keyboard.chord("Control+Shift+S");
    const strip = page.getByRole("button", { name: "Expand sidebar" });
    assert.equal(await strip.textContent(), "▶");
    assert.equal(await ui.sidebar().count(), 0);
    assert.equal(await ui.sizeText(), size);
    await keyboard.chord("Control+Shift+S");
    await ui.waitForPanel();
    assert.equal(await strip.count(), 0);
    assert.equal(await ui.sizeText(), size);
  });
});

describe("narrow windows", () => {
  it("floats the sidebar over the full-width preview at 700 px", async () => {
    const { page, ui } = await app.open({ width: 700 });
    await ui.canvas().waitFor();
    assert.equal(await style(ui.sidebar(), "position"), "fixed");
    assert.deepEqual(await ui.sidebar().boundingBox(), { x: 0, y: 24, width: 280, height: 776 });
    const preview = await page.locator(".main-panel").boundingBox();
    assert.ok(preview.x < 280 && preview.width >= 690, JSON.stringify(preview));
    const onTop = await page.evaluate(
      () => document.elementFromPoint(140, 400)?.closest(".sidebar-panel") !== null,
    );
    assert.ok(onTop, "the sidebar lies above the preview");
    assert.equal(await style(page.locator(".wb-screen-bar"), "padding"), "1px 4px");
    assert.equal(await style(page.locator(".wb-screen-bar h1"), "font-size"), "10px");
  });

  it("gives every gadget shown at 700 px at least 28 px of height", async () => {
    const { page, ui } = await app.open({ width: 700 });
    await ui.canvas().waitFor();
    const low = await page.locator(".wb-gadget").evaluateAll((nodes) =>
      nodes
        .filter((node) => node.getClientRects().length > 0)
        .filter((node) => node.getBoundingClientRect().height < 28)
        .map((node) => node.textContent),
    );
    assert.deepEqual(low, []);
  });

  it("makes gadgets at least 32 px high at 480 px", async () => {
    const { page } = await app.open({ width: 470 });
    const tab = page.getByRole("tab", { name: "Simple" });
    assert.equal(await style(tab, "min-height"), "32px");
    assert.ok((await tab.boundingBox()).height >= 32);
  });
});

describe("the mood row", () => {
  for (const width of [1200, 768, 480]) {
    it(`shows every mood button whole, unclipped and uncovered, at ${width} px`, async () => {
      const { page } = await app.open({ width });
      const moods = page.getByRole("radio", { name: /^Mood: / });
      assert.equal(await moods.count(), 8);
      const hidden = await moods.evaluateAll((nodes) =>
        nodes
          .filter((node) => {
            const box = node.getBoundingClientRect();
            // Every ancestor that clips must hold the whole button.
            for (let up = node.parentElement; up; up = up.parentElement) {
              if (getComputedStyle(up).overflowX === "visible") continue;
              const clip = up.getBoundingClientRect();
              if (box.left < clip.left || box.right > clip.right + 0.5) return true;
            }
            const probe = (x, y) => document.elementFromPoint(x, y)?.closest("[role=radio]");
            return (
              probe(box.left + 2, box.top + box.height / 2) !== node ||
              probe(box.right - 2, box.top + box.height / 2) !== node
            );
          })
          .map((node) => node.textContent),
      );
      assert.deepEqual(hidden, []);
    });
  }
});

describe("theme", () => {
  it("loads the Topaz face", async () => {
    const { page } = await app.open();
    const loaded = await page.evaluate(async () => {
      await document.fonts.ready;
      return document.fonts.check("14px Topaz");
    });
    assert.ok(loaded);
  });

  it("turns a selected gadget #357 under the pointer and a pressed one #888 and sunken", async () => {
    const { page, pointer } = await app.open();
    const selected = page.getByRole("tab", { name: "Simple" });
    await pointer.hover(selected);
    assert.equal(await style(selected, "background-color"), "rgb(51, 85, 119)");
    const styleTab = page.getByRole("button", { name: "Style", exact: true });
    const release = await pointer.hold(styleTab);
    const pressed = await style(
      styleTab,
      "background-color",
      "border-top-color",
      "border-bottom-color",
    );
    await release();
    assert.equal(pressed, "rgb(136, 136, 136) / rgb(85, 85, 85) / rgb(255, 255, 255)");
  });

  it("rings the focused gadget in a colour apart from its ground, selected or not", async () => {
    const { page, keyboard } = await app.open();
    const rings = [];
    for (const name of ["Simple", "Composition"]) {
      const tab = page.getByRole("tab", { name });
      await tab.focus();
      await keyboard.press("Shift");
      rings.push(await style(tab, "outline-color", "background-color"));
    }
    for (const ring of rings) {
      const [outline, ground] = ring.split(" / ");
      assert.notEqual(outline, ground, ring);
    }
  });

  it("turns a focused entry field white with a blue inner ring", async () => {
    const { ui } = await app.open();
    await ui.textBox().focus();
    assert.equal(
      await style(ui.textBox(), "background-color", "box-shadow"),
      "rgb(255, 255, 255) / rgb(102, 136, 187) 0px 0px 0px 1px inset",
    );
  });
});

describe("short windows", () => {
  for (const height of [470, 400]) {
    it(`keeps the text box three lines high and scrolls the sidebar at ${height} px`, async () => {
      const { page, ui } = await app.open({ height });
      await ui.textBox().fill("one\ntwo\nthree");
      const box = await ui.textBox().evaluate((node) => ({
        shown: node.clientHeight,
        needed: node.scrollHeight,
        line: parseFloat(getComputedStyle(node).fontSize),
      }));
      assert.ok(box.shown >= 3 * box.line && box.needed <= box.shown, JSON.stringify(box));
      const body = await page
        .locator(".sidebar-body")
        .evaluate((node) => [node.scrollHeight, node.clientHeight]);
      assert.ok(body[0] > body[1], `the sidebar's body scrolls: ${body}`);
      if (height === 400) await page.screenshot({ path: "/tmp/quillon-400.png" });
    });
  }
});

// Where the ink of each line of a small note lies, from the note's own font: the face's glyphs
// reach above the line box its metrics give, so a line height that fits the metrics is not
// enough. Answers every line whose ink meets the next line's, leaves the note's box, or a note
// box that reaches into the control below it.
function inkFaults(nodes) {
  const canvas = document.createElement("canvas").getContext("2d");
  return nodes.flatMap((node) => {
    const style = getComputedStyle(node);
    canvas.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const metrics = canvas.measureText(node.textContent);
    const range = document.createRange();
    range.selectNodeContents(node);
    const tops = [...new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)))];
    const ink = tops
      .sort((a, b) => a - b)
      .map((top) => [
        top + metrics.fontBoundingBoxAscent - metrics.actualBoundingBoxAscent,
        top + metrics.fontBoundingBoxAscent + metrics.actualBoundingBoxDescent,
      ]);
    const box = node.getBoundingClientRect();
    const below = (
      node.nextElementSibling ?? node.parentElement.nextElementSibling
    )?.getBoundingClientRect();
    const name = `${node.className} (${ink.length} lines)`;
    const faults = [];
    ink.forEach(([top, bottom], line) => {
      if (line > 0 && top < ink[line - 1][1])
        faults.push(`${name}: line ${line + 1} meets line ${line}`);
      if (top < box.top - 0.5 || bottom > box.bottom + 0.5)
        faults.push(`${name}: line ${line + 1} leaves its box`);
    });
    if (below && box.bottom > below.top + 0.5)
      faults.push(`${name}: reaches into the control below`);
    return faults;
  });
}

const Notes = [
  {
    what: "the Composition panel's warnings",
    selector: ".compose-warning",
    options: {},
    show: async ({ page, ui }) => {
      await ui.canvas().waitFor();
      await compositionTab(page).click();
      await (await templateButton(page, "FILE_ID.DIZ")).click();
    },
  },
  {
    what: "the custom frame's note",
    selector: ".style-note",
    options: {},
    show: async ({ page, ui }) => {
      await ui.button("Style").click();
      await ui.button("Decorative border group").click();
      await ui.button("Border style: Custom").click();
      await page.getByRole("textbox", { name: /6 chars/ }).fill("ab");
    },
  },
  {
    what: "the Simple panel's warning",
    selector: ".simple-warning",
    options: { store: { "quillon-font": "No Such Font Of Any Kind At All" } },
    show: async () => {},
  },
];

describe("small notes", () => {
  for (const { what, selector, options, show } of Notes) {
    for (const width of [1200, 480]) {
      it(`keeps the lines of ${what} apart and off the controls below at ${width} px`, async () => {
        const opened = await app.open({ width, ...options });
        await show(opened);
        const notes = opened.page.locator(selector);
        await notes.first().waitFor();
        await opened.page.evaluate(() => document.fonts.ready);
        assert.ok((await notes.count()) > 0);
        assert.deepEqual(await notes.evaluateAll(inkFaults), []);
      });
    }
  }
});
