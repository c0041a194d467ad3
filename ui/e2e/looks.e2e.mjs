// Moods, Auto Logo and the FX tab in the browser; the art they give is compared byte for byte
// with the command line's for the same text and look.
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

/** The art `quillon-cli` writes for these arguments, exactly. */
async function cliArt(...args) {
  const dir = await mkdtemp(path.join(tmpdir(), "quillon-looks-"));
  try {
    const file = path.join(dir, "art.txt");
    await promisify(execFile)(cliPath, ["--output", file, ...args]);
    return await readFile(file, "utf8");
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

/** The six stored options at their defaults, in the order they are stored. */
const DefaultOptions = {
  border: "none",
  shadow: false,
  shadowStyle: "drop",
  shadowDirection: "right",
  padding: 0,
  width: 80,
};

const Options = (options) => ({
  "quillon-options": JSON.stringify({ ...DefaultOptions, ...options }),
});

function mood(page, name) {
  return page.getByRole("radio", { name: new RegExp(`^Mood: ${name} - `) });
}

async function checkedMoods(page) {
  return page
    .getByRole("radio", { checked: true })
    .evaluateAll((radios) => radios.map((radio) => radio.textContent));
}

const saved = (page) =>
  page.evaluate(() => ({
    font: localStorage.getItem("quillon-font"),
    ...JSON.parse(localStorage.getItem("quillon-options")),
  }));

/** Pixels of the preview's canvas in strong colour: the rainbow's, never the plain ink's. */
function colouredPixels(page) {
  return page.evaluate(() => {
    const canvas = /** @type {HTMLCanvasElement} */ (document.querySelector("canvas.art-canvas"));
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (Math.max(r, g, b) - Math.min(r, g, b) > 80) count++;
    }
    return count;
  });
}

async function openApp(store = {}) {
  const opened = await app.open({ store: { "quillon-text": "Hi", ...store } });
  await opened.ui.canvas().waitFor();
  await opened.ui.settle();
  return opened;
}

describe("moods", () => {
  it("'Industrial' over padding 3 sets padding 0 and the shadow, keeping its style", async () => {
    const { page, ui, pointer } = await openApp(
      Options({ padding: 3, shadowStyle: "long", shadowDirection: "left" }),
    );
    await ui.afterNextArt(() => pointer.click(mood(page, "Industrial")));
    assert.deepEqual(await checkedMoods(page), ["##Industrial"]);
    assert.deepEqual(await saved(page), {
      ...DefaultOptions,
      font: "Rammstein",
      border: "block",
      shadow: true,
      shadowStyle: "long",
      shadowDirection: "left",
    });
    assert.equal(
      await ui.artText(),
      await cliArt("--mood", "industrial", "--shadow", "long:left", "Hi"),
    );
  });

  it("'Minimal Clean' after 'Neon Glow' turns the preview's colours off", async () => {
    const { page, ui, pointer } = await openApp();
    await ui.afterNextArt(() => pointer.click(mood(page, "Neon Glow")));
    assert.ok((await colouredPixels(page)) > 100, "the rainbow is drawn");
    await ui.afterNextArt(() => pointer.click(mood(page, "Minimal Clean")));
    assert.equal(await colouredPixels(page), 0);
    assert.deepEqual(await checkedMoods(page), ["--Minimal Clean"]);
  });

  it("'Cyberpunk' then the font 'Doom' gives the default options with Doom", async () => {
    const { page, ui, pointer } = await openApp(Options({ padding: 2, width: 100 }));
    await ui.afterNextArt(() => pointer.click(mood(page, "Cyberpunk")));
    await ui.afterNextArt(() => ui.chooseFont("Hardcore", "Doom"));
    assert.deepEqual(await checkedMoods(page), []);
    assert.deepEqual(await saved(page), { ...DefaultOptions, font: "Doom" });
    assert.equal(await ui.artText(), await cliArt("-f", "Doom", "Hi"));
  });
});

// Each look chosen in turn, as the user does, against the command line's art for the same text.
const EveryLook = [
  {
    what: "mood",
    text: "Quill 2",
    looks: [
      ["Cyberpunk", "cyberpunk"],
      ["Retro C64", "retro-c64"],
      ["Gothic Dark", "gothic"],
      ["Neon Glow", "neon"],
      ["Industrial", "industrial"],
      ["Oldskool BBS", "bbs"],
      ["Minimal Clean", "minimal"],
      ["Psychedelic", "psychedelic"],
    ],
    open: async () => {},
    choose: ({ page }, name) => mood(page, name),
    cli: (id) => ["--mood", id],
    checkedAfter: ["~~Psychedelic"],
  },
  {
    what: "logo style",
    text: "Logo 1",
    looks: ["Heavy Block", "3D Double", "Wild Rainbow", "Speed Scene", "Gothic Ornate"].map(
      (name) => [name, name],
    ),
    open: ({ ui, pointer }) => pointer.click(ui.button("Auto Logo")),
    choose: ({ ui }, name) => ui.button(`Use ${name}`),
    cli: (id) => ["--logo", id],
    checkedAfter: [],
  },
];

describe("every look", () => {
  for (const { what, text, looks, open, choose, cli, checkedAfter } of EveryLook) {
    it(`gives the command line's art for every ${what}`, async () => {
      const opened = await openApp({ "quillon-text": text });
      const { page, ui, pointer } = opened;
      if (what === "mood") {
        const offered = await page
          .getByRole("radio")
          .evaluateAll((radios) =>
            radios.map((radio) => radio.getAttribute("aria-label").replace(/^Mood: | - .*$/g, "")),
          );
        assert.deepEqual(
          offered,
          looks.map(([name]) => name),
        );
      }
      for (const [name, id] of looks) {
        await open(opened);
        await ui.afterNextArt(() => pointer.click(choose(opened, name)));
        // A rainbow look redraws the old art in colour before the new art comes: wait for both.
        await ui.settle();
        assert.equal(await ui.artText(), await cliArt(...cli(id), text), name);
      }
      assert.deepEqual(await checkedMoods(page), checkedAfter);
    });
  }
});

describe("Auto Logo", () => {
  it("previews '  Stronger Than All  ' as 'Stronger Tha', and Use keeps padding 2", async () => {
    const { page, ui, pointer } = await openApp({
      "quillon-text": "  Stronger Than All  ",
      ...Options({ padding: 2 }),
    });
    await pointer.click(ui.button("Auto Logo"));
    const heavy = page.locator(".auto-logo-row").first().locator("pre");
    const expected = (await cliArt("--logo", "Heavy Block", "Stronger Tha")).split("\n");
    await page.waitForFunction(
      (text) => document.querySelector(".auto-logo-row pre")?.textContent === text,
      expected.slice(0, 4).join("\n"),
      { timeout: 20000 },
    );
    assert.equal(await heavy.textContent(), expected.slice(0, 4).join("\n"));
    await ui.afterNextArt(() => pointer.click(ui.button("Use Heavy Block")));
    assert.equal(await ui.button("Auto Logo").count(), 1, "the list closed");
    assert.deepEqual(await saved(page), {
      ...DefaultOptions,
      font: "Colossal",
      border: "block",
      shadow: true,
      padding: 2,
    });
    assert.equal(
      await ui.artText(),
      await cliArt("--logo", "Heavy Block", "--padding", "2", "  Stronger Than All  "),
    );
  });
});

describe("the FX tab", () => {
  it("shows 2 on the slider when 'Glitch' is ticked, and glitches at intensity 2", async () => {
    const { page, ui, pointer } = await openApp();
    await pointer.click(ui.button("FX"));
    await ui.afterNextArt(() => pointer.click(page.getByRole("checkbox", { name: "Glitch" })));
    const slider = page.getByRole("slider", { name: "Glitch intensity: 2" });
    assert.equal(await slider.inputValue(), "2");
    assert.equal(await ui.artText(), await cliArt("-e", "glitch=2", "Hi"));
  });

  it("ticks a box from the keyboard and colours the preview with the rainbow", async () => {
    const { page, ui, keyboard, pointer } = await openApp();
    await pointer.click(ui.button("FX"));
    await page.getByRole("checkbox", { name: "Rainbow Gradient" }).focus();
    await ui.afterNextArt(() => keyboard.press(" "));
    assert.ok((await colouredPixels(page)) > 100);
    await ui.afterNextArt(() => keyboard.press("Enter"));
    assert.equal(await colouredPixels(page), 0);
  });

  it("mirrors the shown art with 'Mirror H', and changes nothing without art", async () => {
    const { page, ui, keyboard, pointer } = await openApp();
    await pointer.click(ui.button("FX"));
    await ui.afterNextArt(() => pointer.click(ui.button("Mirror horizontal")));
    assert.equal(await ui.artText(), await cliArt("--transform", "mirror-h", "Hi"));

    await keyboard.chord("Control+Shift+C");
    await ui.placeholder().waitFor();
    await pointer.click(ui.button("Mirror horizontal"));
    await ui.settle();
    assert.equal(await ui.placeholder().count(), 1);
    assert.equal(await page.locator(".simple-warning").count(), 0);
  });

  const Greek = "Alpha, Beta, Gamma, Delta, Epsilon, Zeta, Eta, Theta, Iota";
  for (const [style, input] of [
    ["dots", "Alpha, Beta Crew,,\nGamma"],
    ["commas", Greek],
    ["lined", "Alpha, Beta Crew,,\nGamma"],
    ["boxed", "Alpha, Beta Crew,,\nGamma"],
  ]) {
    it(`lays out the greets as '${style}' at width 40`, async () => {
      const { page, ui, keyboard, pointer } = await openApp(Options({ width: 40 }));
      await pointer.click(ui.button("FX"));
      await pointer.click(page.getByLabel("Greets input: comma-separated group names"));
      for (const [i, line] of input.split("\n").entries()) {
        if (i > 0) await keyboard.press("Enter");
        await keyboard.type(line, 5);
      }
      await pointer.click(ui.button(`Greets style: ${style}`));
      await ui.afterNextArt(() => pointer.click(ui.button("Generate greets section")));
      const art = await ui.artText();
      assert.equal(art, await cliArt("--greets", style, "-w", "40", input));
      if (style === "commas") {
        assert.deepEqual(art.split("\n").slice(1), [
          "Alpha, Beta, Gamma, Delta, Epsilon, Zeta,",
          "Eta, Theta, Iota",
        ]);
      }
      if (style === "lined") assert.ok(art.split("\n").every((line) => [...line].length === 40));
      if (style === "boxed") assert.ok(art.includes("│ Gamma             │                   │"));
    });
  }
});
