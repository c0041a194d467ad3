// The Composition panel in Chromium: its first art, templates with their limits, decorations,
// moving segments, frames outside the button row, keeping the composition beyond its panel, and the
// same bytes as quillon-cli for every template.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";
import { compositionTab, Templates } from "../scripts/composition-page.mjs";
import { CompositionUI, cliArt } from "./support/composition.mjs";

const app = useApp();

async function openComposition(options) {
  const opened = await app.open(options);
  const compose = new CompositionUI(opened.ui);
  await compose.open();
  return { ...opened, compose };
}

describe("the Composition panel", () => {
  it("first shows Title over Subtitle with one separator line, as the command line draws it", async () => {
    const { ui, compose, errors } = await openComposition();
    assert.deepEqual(await compose.headers(), [
      ["Segment 1: Title", "true"],
      ["Segment 2: Subtitle", "false"],
    ]);
    const art = await ui.artText();
    const cli = await cliArt([], {
      composition: { segments: [{ text: "Title" }, { text: "Subtitle", font: "Small" }] },
    });
    assert.equal(art, cli.toString("utf8"));
    assert.equal(art.split("\n").filter((line) => /^─+$/.test(line)).length, 1);
    assert.deepEqual(errors, []);
  });

  it("warns under FILE_ID.DIZ's limits after each render until NFO Header is loaded", async () => {
    const { ui, compose, keyboard } = await openComposition();
    await compose.loadTemplate("FILE_ID.DIZ");
    await ui.page.locator(".compose-warning").first().waitFor();
    const ascii = "Warning: Contains non-ASCII characters (ASCII only required)";
    // Stick Letters draws "v1.0 - Description" 63 columns wide, box drawing in Calvin S.
    assert.deepEqual(await compose.warnings(), ["Warning: Width 63 exceeds max 45 chars", ascii]);
    await compose.header(2).click();
    await ui.afterNextArt(async () => {
      await compose.textField(2).click();
      await keyboard.press("End");
      await keyboard.type(" and a much longer line", 30);
    });
    await ui.settle();
    const shown = await compose.warnings();
    assert.match(shown[0], /^Warning: Width \d+ exceeds max 45 chars$/);
    assert.notEqual(shown[0], "Warning: Width 63 exceeds max 45 chars");
    assert.equal(shown.at(-1), ascii);
    await compose.loadTemplate("NFO Header");
    await ui.settle();
    assert.deepEqual(await compose.warnings(), []);
  });

  it("inserts separators and a motif as segments drawn exactly as the palette shows them", async () => {
    const { ui, page, compose, keyboard } = await openComposition();
    await compose.openPalette("separators");
    await ui.afterNextArt(() => ui.button("Insert separator: Single Line").click());
    await ui.afterNextArt(() => ui.button("Insert separator: Wave").click());
    await compose.openPalette("motifs");
    await ui.afterNextArt(() => ui.button("Insert motif: Skull").click());
    assert.equal(await ui.button("Show motifs").getAttribute("aria-pressed"), "true");

    const headers = await compose.headers();
    assert.equal(headers.length, 5);
    assert.equal(headers[2][0], `Segment 3: ${"─".repeat(40)}`);
    assert.equal(headers[3][0], `Segment 4: ${"~".repeat(40)}`);
    const skull = ["    ___", "   /   \\", "  | x x |", "  |  ^  |", "   \\___/", "    |||"];
    assert.equal(headers[4][0], `Segment 5: ${skull.join("\n")}`);
    assert.ok(headers.slice(2).every(([, open]) => open === "false"));
    const summary = compose.summary(5);
    const box = await summary.boundingBox();
    assert.ok(box.height < 20, `the header's text stays on one line (${box.height} px)`);

    const art = await ui.artText();
    const lines = art.split("\n").map((line) => line.trim());
    assert.ok(lines.includes("─".repeat(40)), "the line of '─' is forty '─'");
    assert.ok(lines.includes("~".repeat(40)), "the wave is forty '~', not large tildes");
    const at = lines.indexOf(skull[0].trim());
    assert.ok(at > 0, "the skull's first line is there as it is");
    assert.deepEqual(
      lines.slice(at, at + skull.length),
      skull.map((line) => line.trim()),
      "the skull is its own six lines",
    );

    await compose.header(5).click();
    await page.getByLabel("Segment 5 font").waitFor();
    assert.equal(await page.getByLabel("Segment 5 font").inputValue(), "plain");
    assert.equal(
      await page.getByLabel("Segment 5 font").evaluate((select) => select.selectedOptions[0].text),
      "Plain text",
    );
    assert.equal(await compose.textField(5).inputValue(), skull.join(""));
    await ui.afterNextArt(async () => {
      await compose.textField(5).click();
      await keyboard.press("End");
      await keyboard.type("!");
    });
    assert.equal(
      (await compose.headers())[4][0],
      `Segment 5: ${skull.join("")}!`,
      "the first edit keeps only the field's one line",
    );
  });

  it("keeps the first row open when it moves down", async () => {
    const { ui, compose } = await openComposition();
    await ui.afterNextArt(() => ui.button("Move segment down").first().click());
    assert.deepEqual(await compose.headers(), [
      ["Segment 1: Subtitle", "false"],
      ["Segment 2: Title", "true"],
    ]);
    assert.equal(await compose.textField(2).inputValue(), "Title");
  });

  it("selects no outer border for Demoparty Invite's frame until one is chosen", async () => {
    const { ui, compose } = await openComposition();
    assert.deepEqual(await compose.selectedOuterBorders(), ["None"]);
    await compose.loadTemplate("Demoparty Invite");
    assert.deepEqual(await compose.selectedOuterBorders(), []);
    const framed = await ui.download("Export as text file");
    assert.ok(framed.bytes.equals(await cliArt(["--template", "demoscene-invite"])));
    await ui.afterNextArt(() => ui.button("Outer border: ╔═╗").click());
    assert.deepEqual(await compose.selectedOuterBorders(), ["╔═╗"]);
    assert.ok((await ui.artText()).startsWith("╔"));
  });

  it("keeps the composition on a switch to Simple and back, or a folded sidebar; the art stays", async () => {
    const { ui, page, compose, keyboard } = await openComposition();
    await compose.loadTemplate("Cracktro");
    const cracktro = await ui.artText();
    const size = await ui.sizeText();
    // Read in the click's own task: the Simple panel's art follows 150 ms later.
    const shown = await page.evaluate(async () => {
      /** @type {HTMLElement} */ (document.querySelector("[role='tab']:first-child")).click();
      // React commits the click's change in a microtask queued before this one.
      await new Promise((resolve) => queueMicrotask(() => resolve(undefined)));
      return [
        document.querySelector("textarea") !== null,
        document.querySelector(".preview-size").textContent,
      ];
    });
    assert.deepEqual(shown, [true, size], "the preview keeps the composition's art");
    await ui.settle();
    await ui.afterNextArt(() => compositionTab(page).click());
    const cracktroHeaders = [
      "Segment 1: CRACKED BY",
      "Segment 2: GROUP",
      "Segment 3: Game Name (c) Publisher",
    ];
    assert.deepEqual(
      (await compose.headers()).map(([label]) => label),
      cracktroHeaders,
    );
    assert.equal(await ui.artText(), cracktro);

    await keyboard.chord("Control+Shift+S");
    await ui.page.getByRole("button", { name: "Expand sidebar" }).waitFor();
    assert.equal(await ui.sizeText(), size);
    await ui.page.getByRole("button", { name: "Expand sidebar" }).click();
    await compose.header(3).waitFor();
    await ui.settle();
    assert.deepEqual(
      (await compose.headers()).map(([label]) => label),
      cracktroHeaders,
    );
    assert.equal(await ui.artText(), cracktro);
  });
});

describe("the same art from every face", () => {
  it("exports every template as quillon-cli --template draws it, byte for byte", async () => {
    const { ui, compose } = await openComposition();
    for (const [id, name] of Templates) {
      await compose.loadTemplate(name);
      const exported = (await ui.download("Export as text file")).bytes;
      const cli = await cliArt(["--template", id]);
      assert.ok(
        exported.equals(cli),
        `${name}: the export differs from quillon-cli --template ${id}`,
      );
    }
  });
});
