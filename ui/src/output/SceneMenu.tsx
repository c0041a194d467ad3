// The ".nfo" menu: the files scene viewers, BBSes and IRC clients read (NFO, ASC and FILE_ID.DIZ
// in CP437, DOS ANSI in five themes, mIRC colour text, an SVG picture), with the "Release info"
// that fills their SAUCE record, kept between runs. The files are built by the files module,
// loaded the first time one is exported.
import { useState } from "react";
import { core, type RainbowStyle, type SceneFormat } from "../core";
import { readSetting, writeSetting } from "../app/storage";
import { userFiles } from "../app/userFiles";
import { MenuButton, MenuItem } from "./MenuButton";
import { saveBytes, saveText } from "./save";

export const ReleaseInfoKey = "quillon-release-info";

export interface ReleaseInfo {
  title: string;
  author: string;
  group: string;
}

const NoReleaseInfo: ReleaseInfo = { title: "", author: "", group: "" };

export function readReleaseInfo(): ReleaseInfo {
  try {
    const stored: unknown = JSON.parse(readSetting(ReleaseInfoKey) ?? "null");
    if (typeof stored !== "object" || stored === null) return NoReleaseInfo;
    const field = (key: keyof ReleaseInfo) => {
      const value = (stored as Record<string, unknown>)[key];
      return typeof value === "string" ? value : "";
    };
    return { title: field("title"), author: field("author"), group: field("group") };
  } catch {
    return NoReleaseInfo;
  }
}

/** Today as CCYYMMDD, the SAUCE record's date, in local time as the command line writes it. */
export function sauceDate(now = new Date()): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}`;
}

const ReleaseFields: {
  key: keyof ReleaseInfo;
  label: string;
  accessibleName: string;
  max: number;
}[] = [
  { key: "title", label: "Title", accessibleName: "SAUCE title", max: 35 },
  { key: "author", label: "Author", accessibleName: "SAUCE author", max: 20 },
  { key: "group", label: "Group", accessibleName: "SAUCE group", max: 20 },
];

export interface SceneMenuProps {
  displayed: string;
  zoom: number;
  rainbowEffect?: RainbowStyle;
  onNote: (note: string | null) => void;
}

function sceneFormat(id: SceneFormat["id"]): SceneFormat {
  const format = core()
    .sceneFormats()
    .find((f) => f.id === id);
  if (!format) throw new Error(`Unknown scene format: ${id}`);
  return format;
}

export function SceneMenu({ displayed, zoom, rainbowEffect, onNote }: SceneMenuProps) {
  const [open, setOpen] = useState(false);
  const [release, setRelease] = useState<ReleaseInfo>(readReleaseInfo);

  const changeRelease = (key: keyof ReleaseInfo, value: string) => {
    const next = { ...release, [key]: value };
    setRelease(next);
    writeSetting(ReleaseInfoKey, JSON.stringify(next));
  };

  const exportScene = async (id: SceneFormat["id"], themeId = "c64-blue") => {
    const format = sceneFormat(id);
    const files = await userFiles();
    const file = files.buildSceneFile(displayed, id, {
      ...release,
      date: sauceDate(),
      themeId,
      rainbowStyle: rainbowEffect,
    });
    if (file.ok) {
      const notes = [file.value.report];
      if (id === "diz") {
        const warnings = core().targetWarnings(displayed, "file-id-diz");
        notes.push(...warnings.map((w) => `FILE_ID.DIZ: ${w.message}`));
      }
      const note = notes.filter((n) => n !== "").join("; ");
      onNote(note === "" ? null : note);
      await saveBytes(format.defaultFileName, file.value.bytes, format.downloadType, format.filter);
    }
    setOpen(false);
  };

  const exportSvg = async () => {
    const svg = (await userFiles()).buildSvg(displayed, zoom, rainbowEffect ?? null);
    const target = core().svgExport();
    onNote(null);
    if (svg.ok)
      await saveText(target.defaultFileName, svg.value, target.downloadType, target.filter);
    setOpen(false);
  };

  const entry = (id: SceneFormat["id"]) => {
    const format = sceneFormat(id);
    return (
      <MenuItem key={id} label={format.accessibleName} onSelect={() => void exportScene(id)}>
        {format.label}
      </MenuItem>
    );
  };

  const dosAnsi = sceneFormat("ans");
  const form = (
    <fieldset className="preview-release">
      <legend>Release info</legend>
      {ReleaseFields.map((field) => (
        <label key={field.key}>
          <span>{field.label}</span>
          <input
            className="wb-input"
            aria-label={field.accessibleName}
            maxLength={field.max}
            value={release[field.key]}
            onChange={(event) => changeRelease(field.key, event.target.value)}
          />
        </label>
      ))}
    </fieldset>
  );

  return (
    <MenuButton
      text=".nfo"
      label="Export for scene viewers"
      open={open}
      onOpenChange={setOpen}
      footer={form}
    >
      {entry("nfo")}
      {entry("asc")}
      {entry("diz")}
      <div role="group" aria-label={dosAnsi.label} className="preview-menu-group">
        <span className="preview-menu-heading" aria-hidden="true">
          {dosAnsi.label}
        </span>
        {core()
          .ansiThemes()
          .map((theme) => (
            <MenuItem
              key={theme.id}
              className="preview-menu-sub"
              label={dosAnsi.accessibleName + theme.label}
              onSelect={() => void exportScene("ans", theme.id)}
            >
              {theme.label}
            </MenuItem>
          ))}
      </div>
      {entry("irc")}
      <MenuItem label="Export as SVG image" onSelect={() => void exportSvg()}>
        SVG
      </MenuItem>
    </MenuButton>
  );
}
