// What the Help window lists: every shortcut of the program, by where it works, and the
// licences. The fonts' authors are not written here: the build reads them from the fonts.

export interface ShortcutGroup {
  title: string;
  keys: [keys: string, action: string][];
}

export const ShortcutGroups: ShortcutGroup[] = [
  {
    title: "Anywhere in the window",
    keys: [
      ["F1", "Open or close this help"],
      ["Ctrl+Shift+C", "Clear the text and the art"],
      ["Ctrl+Z", "Bring back what the last Clear took (outside text fields and the editor)"],
      ["Ctrl+Shift+F", "Open or close the font wall"],
      ["Ctrl+Shift+S", "Fold the Controls sidebar away, or bring it back"],
    ],
  },
  {
    title: "Tabs, the font list and the mood row",
    keys: [
      ["Left / Right, Up / Down", "Move to the previous or next entry"],
      ["Home / End", "Move to the first or last entry"],
      ["Tab", "Move on to the next control"],
    ],
  },
  {
    title: "Composition panel",
    keys: [["Ctrl+Z", "Undo the last template load or segment removal"]],
  },
  {
    title: "Font wall",
    keys: [
      ["Enter or Space", "Pick the font of the tile"],
      ["Escape", "Close the wall"],
    ],
  },
  {
    title: "Character editor",
    keys: [
      ["Arrow keys", "Move the cursor"],
      ["Home / End", "Go to the start or end of the line"],
      ["A character", "Draw it (Draw tool), or fill the selection with it (Select tool)"],
      ["Delete / Backspace", "Clear the cell, or the selection"],
      ["Ctrl+Z", "Undo"],
      ["Ctrl+Y or Ctrl+Shift+Z", "Redo"],
      ["Ctrl+C / Ctrl+X / Ctrl+V", "Copy, cut or paste through the system clipboard"],
      ["Escape", "Hand the edited art back to the preview"],
    ],
  },
  {
    title: "Text fields",
    keys: [["Right-click", "Cut, Copy, Paste and Select All"]],
  },
];

export const Licences: [what: string, terms: string][] = [
  [
    "TopazPlus",
    "the interface's face, by dMG of TrueSchool: Creative Commons BY-NC-SA 3.0, or the GPL " +
      "with the font exception",
  ],
  [
    "FIGlet and TOIlet fonts",
    "the built-in fonts, each under the terms written in its own file, by the authors below",
  ],
  ["React", "the interface's views: MIT licence"],
  ["GTK and WebKitGTK", "the desktop window: GNU LGPL"],
  ["Brotli", "the compressed fonts and interface files: MIT licence"],
];
