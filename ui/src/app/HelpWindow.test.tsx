import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { fontCredits } from "virtual:quillon-font-credits";
import { core } from "../core";
import { setUpMainWindowTests } from "../test/mainWindow";
import { ShortcutGroups } from "./helpContent";
import { MainWindow } from "./MainWindow";
import { shortcutFor } from "./shortcuts";

setUpMainWindowTests();

const helpDialog = () => screen.queryByRole("dialog", { name: "Help and shortcuts" });
const gadget = () => screen.getByRole("button", { name: "Help and shortcuts" });
// The window's code is loaded the first time it opens: read here once, so that opening it waits
// only for the promises that hand it over.
await import("./HelpWindow");
async function openedHelp(): Promise<HTMLElement> {
  for (let turn = 0; turn < 20 && !helpDialog(); turn++) await act(async () => {});
  return helpDialog()!;
}

describe("the Help window", () => {
  it("opens with F1 and with the screen bar's gadget, and closes with F1, Escape or its gadget", async () => {
    render(<MainWindow />);
    expect(helpDialog()).toBeNull();
    const ways: [string, () => void, () => void][] = [
      [
        "F1",
        () => fireEvent.keyDown(window, { key: "F1" }),
        () => fireEvent.keyDown(window, { key: "F1" }),
      ],
      [
        "Escape",
        () => fireEvent.click(gadget()),
        () => fireEvent.keyDown(helpDialog()!, { key: "Escape" }),
      ],
      [
        "close gadget",
        () => fireEvent.click(gadget()),
        () => fireEvent.click(screen.getByRole("button", { name: "Close help" })),
      ],
    ];
    for (const [name, open, close] of ways) {
      act(open);
      expect(await openedHelp(), name).not.toBeNull();
      expect(helpDialog()!.getAttribute("aria-modal")).toBe("true");
      act(close);
      expect(helpDialog(), name).toBeNull();
    }
  });

  it("keeps the focus inside while open and gives it back to the gadget", async () => {
    render(<MainWindow />);
    gadget().focus();
    fireEvent.click(gadget());
    const dialog = await openedHelp();
    const close = within(dialog).getByRole("button", { name: "Close help" });
    const body = within(dialog).getByLabelText("Help text");
    expect(document.activeElement).toBe(close);
    fireEvent.keyDown(close, { key: "Tab", shiftKey: true });
    expect(document.activeElement).toBe(body);
    fireEvent.keyDown(body, { key: "Tab" });
    expect(document.activeElement).toBe(close);
    fireEvent.keyDown(close, { key: "Escape" });
    expect(document.activeElement).toBe(gadget());
  });

  it("lists every shortcut, the global ones as the window handles them, and the version", async () => {
    render(<MainWindow />);
    fireEvent.click(gadget());
    const dialog = await openedHelp();
    const listed = [...dialog.querySelectorAll("kbd")].map((k) => k.textContent);
    expect(listed).toEqual(ShortcutGroups.flatMap((g) => g.keys.map(([keys]) => keys)));
    // Each Ctrl+Shift shortcut listed is one the window acts on, and the window has no other.
    const global = listed.filter((keys) => keys?.startsWith("Ctrl+Shift+") && keys.length === 12);
    expect(
      global.map((k) => shortcutFor({ key: k!.at(-1)!, ctrlKey: true, shiftKey: true })),
    ).toEqual(["clear", "toggleFontWall", "toggleSidebar"]);
    const handled = [..."ABCDEFGHIJKLMNOPQRSTUVWXYZ"].filter((key) =>
      shortcutFor({ key, ctrlKey: true, shiftKey: true }),
    );
    expect(handled.map((key) => `Ctrl+Shift+${key}`)).toEqual(global);
    expect(within(dialog).getByText(`Quillon ${core().programVersion()} by Orbelle`)).toBeTruthy();
  });

  it("credits the fonts' authors as the fonts' own comments name them", async () => {
    render(<MainWindow />);
    fireEvent.click(gadget());
    const credits = within(await openedHelp()).getByRole("list", { name: "Font authors" });
    const lines = [...credits.querySelectorAll("li")].map((li) => li.textContent);
    expect(lines).toHaveLength(fontCredits.length);
    expect(fontCredits.length).toBeGreaterThan(100);
    // From the fonts' comments: "Standard by Glenn Chappell & Ian Chai 3/93", and its modifiers.
    expect(lines).toContain("Standard: Glenn Chappell, Ian Chai, John Cowan, Paul Burton");
    expect(lines).toContain("Bear: myflix");
    // A font whose comment names nobody is not listed.
    expect(lines.some((line) => line?.startsWith("Stronger Than All:"))).toBe(false);
    expect(within(helpDialog()!).getByText("TopazPlus")).toBeTruthy();
  });
});
