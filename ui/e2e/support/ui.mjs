// What a user sees and does in the interface, by the names the interface gives its parts. Tests
// talk to the page through this, never through the views' internals.
import { readFile } from "node:fs/promises";

export class UI {
  constructor(page) {
    this.page = page;
  }

  // --- finding things -------------------------------------------------------------------------

  button(name) {
    return this.page.getByRole("button", { name, exact: true });
  }

  textBox() {
    return this.page.getByLabel("Text to generate ASCII art");
  }

  sidebar() {
    return this.page.getByRole("navigation", { name: "Controls" });
  }

  canvas() {
    return this.page.locator("canvas.art-canvas");
  }

  placeholder() {
    return this.page.getByText("Type something to generate ASCII art");
  }

  waitForPanel() {
    return this.textBox().waitFor({ timeout: 15000 });
  }

  // --- what the page probe saw (scripts/page-probe.mjs) ---------------------------------------

  probe() {
    return this.page.evaluate(() => window.__quillonProbe);
  }

  async draws() {
    return (await this.probe()).draws.length;
  }

  /** The writes to the key-value store so far, refused ones too: `{ key, value, at }`. */
  async storeWrites() {
    return (await this.probe()).writes;
  }

  /**
   * Waits until the preview has drawn nothing for `quiet` milliseconds, then watches the store
   * for as long again; gives the writes made while the page was at rest.
   */
  async writesAtRest(quiet = 400) {
    await this.settle(quiet);
    const before = (await this.storeWrites()).length;
    await this.page.waitForTimeout(quiet);
    return (await this.storeWrites()).slice(before);
  }

  /** Runs `action` and waits until the preview has drawn a new art. */
  async afterNextArt(action) {
    const before = await this.draws();
    await action();
    await this.page.waitForFunction((n) => window.__quillonProbe.draws.length > n, before, {
      timeout: 15000,
    });
  }

  /** Waits until the preview has drawn nothing for `quiet` milliseconds. */
  async settle(quiet = 400) {
    for (;;) {
      const before = await this.draws();
      await this.page.waitForTimeout(quiet);
      if ((await this.draws()) === before) return;
    }
  }

  // --- the Simple panel -----------------------------------------------------------------------

  async setText(text) {
    await this.afterNextArt(() => this.textBox().fill(text));
  }

  currentFont() {
    return this.page.locator(".font-picker-current").textContent();
  }

  suggestions() {
    return this.page.locator(".simple-suggestions button").allTextContents();
  }

  async warning() {
    const warning = this.page.locator(".simple-warning");
    return (await warning.count()) === 0 ? null : warning.textContent();
  }

  openTab(name) {
    return this.button(name).click();
  }

  async expand(header) {
    if ((await header.getAttribute("aria-expanded")) !== "true") await header.click();
  }

  /**
   * Opens the category if it is closed and clicks the font's button. The pointer leaves the list
   * before and after: the hover preview below the list comes and goes with the pointer, and the
   * list's height with it, which could move a header or button between aiming and clicking.
   */
  async chooseFont(category, label) {
    await this.leaveFontList();
    await this.expand(this.button(`${category} font category`));
    await this.page.getByRole("option", { name: `Font: ${label}`, exact: true }).click();
    await this.leaveFontList();
  }

  /** Moves the pointer to the window's corner and waits until no hover preview is shown. */
  async leaveFontList() {
    await this.page.mouse.move(0, 0);
    await this.page.locator(".font-preview").waitFor({ state: "detached" });
  }

  searchFonts(query) {
    return this.page.getByLabel("Search fonts").fill(query);
  }

  /** The listed categories as "name (count)", in order. */
  async categories() {
    const headers = this.page.locator(".font-category > .wb-section-header");
    return headers.evaluateAll((nodes) =>
      nodes.map((node) => {
        const [name, count] = node.querySelectorAll("span");
        return `${name.textContent} (${count.textContent.replace(/\D/g, "")})`;
      }),
    );
  }

  fontButtons() {
    return this.page.getByRole("option").allTextContents();
  }

  async chooseBorder(group, label) {
    await this.expand(this.button(`${group} border group`));
    await this.button(`Border style: ${label}`).click();
  }

  // --- the preview ----------------------------------------------------------------------------

  sizeText() {
    return this.page.locator(".preview-size").textContent();
  }

  zoomText() {
    return this.page.locator(".preview-zoom").textContent();
  }

  /** Presses an export button (by name, or a locator) and catches the download it starts. */
  async download(target) {
    const control = typeof target === "string" ? this.button(target) : target;
    const [download] = await Promise.all([
      this.page.waitForEvent("download", { timeout: 10000 }),
      control.click(),
    ]);
    const bytes = await readFile(await download.path());
    return { name: download.suggestedFilename(), bytes, text: bytes.toString("utf8") };
  }

  /** The displayed art, exactly: the body of the ".txt" export. */
  async artText() {
    return (await this.download("Export as text file")).text;
  }
}
