// The Composition panel as a user meets it, on top of the shared UI helpers, and the command line
// that must draw the same art.
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

import { compositionTab, templateButton } from "../../scripts/composition-page.mjs";

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const cliPath =
  process.env.QUILLON_CLI ??
  path.join(repoRoot, process.env.BUILD_DIR ?? "build", "cli/quillon-cli");

export class CompositionUI {
  constructor(ui) {
    this.ui = ui;
    this.page = ui.page;
  }

  /** Switches to the Composition tab and waits for its first art. */
  async open() {
    await this.ui.canvas().waitFor();
    await this.ui.settle();
    await this.ui.afterNextArt(() => compositionTab(this.page).click());
  }

  async loadTemplate(name) {
    await this.ui.afterNextArt(async () => {
      await (await templateButton(this.page, name)).click();
    });
  }

  headers() {
    return this.page
      .getByRole("button", { name: /^Segment \d+: /s })
      .evaluateAll((nodes) =>
        nodes.map((n) => [n.getAttribute("aria-label"), n.getAttribute("aria-expanded")]),
      );
  }

  header(n) {
    return this.page.getByRole("button", { name: new RegExp(`^Segment ${n}: `) });
  }

  summary(n) {
    return this.header(n).locator(".segment-summary");
  }

  textField(n) {
    return this.page.getByLabel(`Segment ${n} text`, { exact: true });
  }

  warnings() {
    return this.page.locator(".compose-warning").allTextContents();
  }

  async openPalette(tab) {
    const toggle = this.ui.button("Decorations palette");
    if ((await toggle.getAttribute("aria-expanded")) !== "true") await toggle.click();
    await this.ui.button(tab === "motifs" ? "Show motifs" : "Show separators").click();
  }

  selectedOuterBorders() {
    return this.page
      .locator("button[aria-label^='Outer border: '][aria-pressed='true']")
      .allTextContents();
  }
}

const run = promisify(execFile);

/**
 * The bytes quillon-cli writes into its output file for these arguments.
 * @param {string[]} args
 * @param {{ composition?: object }} [options] a composition to hand over as a JSON file
 */
export async function cliArt(args, { composition } = {}) {
  const dir = await mkdtemp(path.join(tmpdir(), "quillon-e2e-"));
  try {
    const extra = [];
    if (composition) {
      await writeFile(path.join(dir, "composition.json"), JSON.stringify(composition));
      extra.push("--composition", path.join(dir, "composition.json"));
    }
    await run(cliPath, [...args, ...extra, "--output", path.join(dir, "art.txt")]);
    return await readFile(path.join(dir, "art.txt"));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}
