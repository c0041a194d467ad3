// The ".nfo" menu: the files of scene viewers, BBSes and IRC by keyboard and pointer, the note on
// what CP437 could not keep, the Release info kept across runs, and the same bytes as quillon-cli
// for every format.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { axeViolations } from "./support/axe.mjs";
import { useApp } from "./support/app.mjs";
import { CompositionUI, cliArt } from "./support/composition.mjs";

const app = useApp();

const Options = {
  border: "double",
  shadow: true,
  shadowStyle: "drop",
  shadowDirection: "right",
  padding: 0,
  width: 80,
};
const FramedHi = {
  "quillon-text": "Hi",
  "quillon-font": "Standard",
  "quillon-options": JSON.stringify(Options),
};
const FramedHiArgs = ["-f", "Standard", "--border", "double", "--shadow", "drop", "Hi"];

const MenuNames = [
  "Export as NFO (CP437)",
  "Export as ASC (CP437)",
  "Export as FILE_ID.DIZ",
  "Export as DOS ANSI: C64 Blue",
  "Export as DOS ANSI: Amiga Copper",
  "Export as DOS ANSI: Matrix Green",
  "Export as DOS ANSI: Neon Pink",
  "Export as DOS ANSI: Ice Blue",
  "Export as mIRC text",
  "Export as SVG image",
];

/**
 * Each entry of the menu with its file name and the command line's format.
 * @type {[string, string, string[]][]}
 */
const Formats = [
  ["Export as NFO (CP437)", "ascii-art.nfo", ["--format", "nfo"]],
  ["Export as ASC (CP437)", "ascii-art.asc", ["--format", "asc"]],
  ["Export as FILE_ID.DIZ", "FILE_ID.DIZ", ["--format", "diz"]],
  ["Export as DOS ANSI: Neon Pink", "ascii-art-dos.ans", ["--format", "ans:neon-pink"]],
  ["Export as mIRC text", "ascii-art.irc.txt", ["--format", "irc"]],
  ["Export as SVG image", "ascii-art.svg", ["--format", "svg"]],
];

const sceneButton = (ui) => ui.button("Export for scene viewers");

async function downloadScene(ui, pointer, name) {
  await pointer.click(sceneButton(ui));
  return ui.download(ui.page.getByRole("menuitem", { name }));
}

const focusedName = (page) =>
  page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? "");

describe("the .nfo menu", () => {
  it("offers every scene format under its accessible name, and the Release info", async () => {
    const { ui, page, pointer } = await app.open({ store: FramedHi });
    await ui.canvas().waitFor();
    await pointer.click(sceneButton(ui));
    const names = await page
      .getByRole("menuitem")
      .evaluateAll((items) => items.map((i) => i.getAttribute("aria-label")));
    assert.deepEqual(names, MenuNames);
    for (const field of ["SAUCE title", "SAUCE author", "SAUCE group"]) {
      await page.getByRole("textbox", { name: field }).waitFor();
    }
    await page.screenshot({ path: "/tmp/quillon-scene-menu.png" });
  });

  it("is worked by keyboard: arrows round the entries, Home, End, Enter, Escape", async () => {
    const { ui, page, keyboard } = await app.open({ store: FramedHi });
    await ui.canvas().waitFor();
    await sceneButton(ui).focus();
    await keyboard.press("Enter");
    assert.equal(await focusedName(page), MenuNames[0]);
    await keyboard.press("ArrowDown");
    assert.equal(await focusedName(page), MenuNames[1]);
    await keyboard.press("ArrowUp");
    await keyboard.press("ArrowUp");
    assert.equal(await focusedName(page), MenuNames.at(-1), "the arrows go round");
    await keyboard.press("Home");
    assert.equal(await focusedName(page), MenuNames[0]);
    await keyboard.press("End");
    assert.equal(await focusedName(page), MenuNames.at(-1));
    await keyboard.press("Escape");
    assert.equal(await page.getByRole("menu").count(), 0);
    assert.equal(await focusedName(page), "Export for scene viewers");

    // Down arrow on the button opens on the first entry; Enter there saves and closes.
    await keyboard.press("ArrowDown");
    assert.equal(await focusedName(page), MenuNames[0]);
    const [download] = await Promise.all([page.waitForEvent("download"), keyboard.press("Enter")]);
    assert.equal(download.suggestedFilename(), "ascii-art.nfo");
    await page.getByRole("menu").waitFor({ state: "detached" });
    assert.equal(await focusedName(page), "Export for scene viewers");
  });

  it("gives the .ans theme menu the same keys", async () => {
    const { ui, page, keyboard } = await app.open({ store: FramedHi });
    await ui.canvas().waitFor();
    await ui.button("Export as ANSI file").focus();
    await keyboard.press(" ");
    assert.equal(await focusedName(page), "Export ANSI with C64 Blue theme");
    await keyboard.press("End");
    assert.equal(await focusedName(page), "Export ANSI with Ice Blue theme");
    await keyboard.press("ArrowDown");
    assert.equal(await focusedName(page), "Export ANSI with C64 Blue theme");
    await keyboard.press("Escape");
    assert.equal(await page.getByRole("menu").count(), 0);
    assert.equal(await focusedName(page), "Export as ANSI file");
  });

  it("says politely what CP437 could not keep, and still saves", async () => {
    const store = {
      ...FramedHi,
      "quillon-options": JSON.stringify({ ...Options, border: "round" }),
    };
    const { ui, page, pointer } = await app.open({ store });
    await ui.canvas().waitFor();
    const file = await downloadScene(ui, pointer, "Export as NFO (CP437)");
    assert.equal(file.name, "ascii-art.nfo");
    assert.equal(file.bytes[0], 0xda, "╭ is written as ┌");
    const note = page.getByRole("status").filter({ hasText: "replaced for CP437" });
    await note.waitFor();
    assert.match(
      await note.textContent(),
      /^4 characters replaced for CP437: ╭ → ┌ \(1×, first at line 1, column 1\)/,
    );
    assert.equal(await note.getAttribute("aria-live"), "polite");
    await page.screenshot({ path: "/tmp/quillon-scene-note.png" });
  });

  it("keeps the Release info after a reload and writes it into the SAUCE record", async () => {
    const { ui, page, pointer, keyboard } = await app.open({ store: FramedHi });
    await ui.canvas().waitFor();
    await pointer.click(sceneButton(ui));
    await pointer.click(page.getByRole("textbox", { name: "SAUCE title" }));
    await keyboard.type("My Logo");
    await pointer.click(page.getByRole("textbox", { name: "SAUCE group" }));
    await keyboard.type("Quillon Crew");
    await page.reload();
    await ui.canvas().waitFor();
    await pointer.click(sceneButton(ui));
    assert.equal(await page.getByRole("textbox", { name: "SAUCE title" }).inputValue(), "My Logo");
    assert.equal(
      await page.getByRole("textbox", { name: "SAUCE group" }).inputValue(),
      "Quillon Crew",
    );
    const file = await ui.download(page.getByRole("menuitem", { name: "Export as ASC (CP437)" }));
    const record = file.bytes.subarray(file.bytes.length - 128);
    assert.equal(record.subarray(0, 7).toString("latin1"), "SAUCE00");
    assert.equal(record.subarray(7, 42).toString("latin1").trimEnd(), "My Logo");
    assert.equal(record.subarray(62, 82).toString("latin1").trimEnd(), "Quillon Crew");
  });
});

describe("the same bytes from every face", () => {
  it("saves each scene format of a framed, shadowed art as quillon-cli writes it", async () => {
    const { ui, pointer } = await app.open({ store: FramedHi });
    await ui.canvas().waitFor();
    assert.ok((await ui.download("Export as text file")).bytes.equals(await cliArt(FramedHiArgs)));
    for (const [name, fileName, format] of Formats) {
      const file = await downloadScene(ui, pointer, name);
      assert.equal(file.name, fileName);
      const cli = await cliArt([...FramedHiArgs, ...format]);
      assert.ok(file.bytes.equals(cli), `${name} differs from quillon-cli ${format.join(" ")}`);
    }
  });

  it("saves mIRC text and SVG with the rainbow as quillon-cli draws them", async () => {
    const { ui, page, pointer } = await app.open({ store: FramedHi });
    await ui.canvas().waitFor();
    await pointer.click(ui.button("FX"));
    await ui.afterNextArt(() =>
      pointer.click(page.getByRole("checkbox", { name: "Rainbow Gradient" })),
    );
    for (const [name, format] of [
      ["Export as mIRC text", ["--format", "irc"]],
      ["Export as SVG image", ["--format", "svg"]],
    ]) {
      const file = await downloadScene(ui, pointer, name);
      const cli = await cliArt([...FramedHiArgs, "-e", "rainbow", ...format]);
      assert.ok(file.bytes.equals(cli), `${name} with the rainbow differs from quillon-cli`);
    }
  });

  it("saves each scene format of a composition as quillon-cli --template writes it", async () => {
    const { ui, pointer } = await app.open();
    const compose = new CompositionUI(ui);
    await compose.open();
    await compose.loadTemplate("NFO Header");
    for (const [name, , format] of Formats) {
      const file = await downloadScene(ui, pointer, name);
      const cli = await cliArt(["--template", "nfo-header", ...format]);
      assert.ok(file.bytes.equals(cli), `${name} of NFO Header differs from quillon-cli`);
    }
  });
});

describe("accessibility", () => {
  it("passes axe-core with the .nfo menu open, the CP437 note and a target's warning shown", async () => {
    const store = {
      ...FramedHi,
      "quillon-options": JSON.stringify({ ...Options, border: "round" }),
    };
    const { ui, page, pointer } = await app.open({ store });
    await ui.canvas().waitFor();
    await pointer.click(sceneButton(ui));
    assert.deepEqual(await axeViolations(page), [], "the open menu");
    await ui.download(page.getByRole("menuitem", { name: "Export as NFO (CP437)" }));
    await page.getByRole("status").filter({ hasText: "replaced for CP437" }).waitFor();
    await pointer.click(ui.button("Style"));
    await page.getByRole("combobox", { name: "Target" }).selectOption({ label: "CP437 only" });
    await page.locator(".target-warning").waitFor();
    assert.deepEqual(await axeViolations(page), [], "the note and the warning");
  });
});

describe("targets", () => {
  const targetWarnings = (page) =>
    page.locator(".target-warning").evaluateAll((nodes) => nodes.map((n) => n.textContent));

  it("NFO (80 columns) warns on the NFO Header and stops once the composition fits", async () => {
    const { ui, page, pointer, keyboard } = await app.open();
    const compose = new CompositionUI(ui);
    await compose.open();
    await compose.loadTemplate("NFO Header");
    await page
      .getByRole("combobox", { name: "Target" })
      .selectOption({ label: "NFO (80 columns)" });
    assert.deepEqual(await targetWarnings(page), ["Warning: Width 201 exceeds max 80 chars"]);
    await page.screenshot({ path: "/tmp/quillon-target-nfo.png" });
    for (const [n, text] of [
      [2, "Rel"],
      [3, "Date"],
    ]) {
      await pointer.click(compose.header(n));
      await ui.afterNextArt(async () => {
        await pointer.click(compose.textField(n));
        await keyboard.selectAll();
        await keyboard.type(text);
      });
    }
    assert.deepEqual(await targetWarnings(page), []);
  });

  it("CP437 only, in the Style tab, counts the characters a CP437 file cannot hold", async () => {
    const store = {
      ...FramedHi,
      "quillon-options": JSON.stringify({ ...Options, border: "round", shadow: false }),
    };
    const { ui, page, pointer } = await app.open({ store });
    await ui.canvas().waitFor();
    await pointer.click(ui.button("Style"));
    const target = page.getByRole("combobox", { name: "Target" });
    await target.selectOption({ label: "CP437 only" });
    assert.deepEqual(await targetWarnings(page), [
      "Warning: 4 characters have no CP437 code (CP437 only required)",
    ]);
    await target.selectOption({ label: "FILE_ID.DIZ (45 x 10, ASCII)" });
    assert.deepEqual(await targetWarnings(page), [
      "Warning: Contains non-ASCII characters (ASCII only required)",
    ]);
    await target.selectOption({ label: "Free" });
    assert.deepEqual(await targetWarnings(page), []);
  });
});
