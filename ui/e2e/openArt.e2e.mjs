// Existing art opened in the preview by "Open" and by drops: a CP437 .nfo with a SAUCE record, a
// UTF-8 .txt and an .ans; the ".txt" export is the decoded text without the record and escapes.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useApp } from "./support/app.mjs";

const app = useApp();

/** A SAUCE 00 record for character art `width` columns wide, after its end-of-file byte. */
function sauce(contentSize, width) {
  const record = Buffer.alloc(128, 0x20);
  record.write("SAUCE00", 0, "latin1");
  record.write("Logo", 7, "latin1");
  record.write("20270103", 82, "latin1");
  record.writeUInt32LE(contentSize, 90);
  record[94] = 1; // character data
  record[95] = 0; // ASCII
  record.writeUInt16LE(width, 96);
  record.fill(0, 98, 128);
  return Buffer.concat([Buffer.from([0x1a]), record]);
}

const nfoBody = Buffer.from([
  ...[0xc9, 0xcd, 0xcd, 0xbb, 0x0d, 0x0a],
  ...[0xba, 0xdb, 0xb1, 0xba, 0x0d, 0x0a],
  ...[0xc8, 0xcd, 0xcd, 0xbc],
]);
const nfo = Buffer.concat([nfoBody, sauce(nfoBody.length, 4)]);
const ans = Buffer.from("\x1b[0;1;33m\xdb\xdb\x1b[0m Hi\r\n\x1b[3C\xb0\x1b[0m\r\n", "latin1");

async function openByButton(page, name, buffer) {
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", { name: "Open art file", exact: true }).click(),
  ]);
  await chooser.setFiles({ name, mimeType: "application/octet-stream", buffer });
}

async function drop(page, name, buffer) {
  await page.evaluate(
    ([fileName, data]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], fileName));
      const target = document.querySelector(".main-window");
      target.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true }));
      target.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
    },
    [name, buffer.toString("base64")],
  );
}

const sizeIs = (page, text) => page.locator(".preview-size", { hasText: text }).waitFor();

describe("opening existing art", () => {
  it("opens a CP437 .nfo with a SAUCE record, a UTF-8 .txt and an .ans as the preview's art", async () => {
    const { page, ui } = await app.open();
    await ui.settle();
    await openByButton(page, "logo.nfo", nfo);
    await sizeIs(page, "4 x 3 chars");
    assert.equal(await ui.artText(), "╔══╗\n║█▒║\n╚══╝");

    await drop(page, "note.txt", Buffer.from("Grüße █▓▒░  \nline two\n", "utf8"));
    await sizeIs(page, "12 x 2 chars");
    assert.equal(await ui.artText(), "Grüße █▓▒░  \nline two");

    await openByButton(page, "screen.ans", ans);
    await sizeIs(page, "5 x 2 chars");
    assert.equal(await ui.artText(), "██ Hi\n   ░");

    // Typing does not replace the opened art; Clear does.
    await ui.textBox().fill("Other");
    await ui.settle();
    assert.equal(await ui.artText(), "██ Hi\n   ░");
    await ui.button("Clear ASCII art").click();
    await ui.setText("Back");
    assert.notEqual(await ui.artText(), "██ Hi\n   ░");
  });

  it("refuses an oversized file with a visible message and keeps the art", async () => {
    const { page, ui } = await app.open();
    await ui.settle();
    const before = await ui.artText();
    await openByButton(page, "huge.txt", Buffer.alloc(1024 * 1024 + 1, 0x41));
    assert.equal(
      await page.getByRole("alert").textContent(),
      '"huge.txt" was not opened: The file is larger than 1 MiB, more than an art file holds.',
    );
    assert.equal(await ui.artText(), before);
  });
});
