// The preview toolbar's exports: ".txt", ".html", ".ans" with its theme menu, ".nfo" with the
// formats of scene viewers, BBSes and IRC, ".png" and Copy, all of the art as it is shown.
import { useEffect, useRef, useState } from "react";
import { core, type ExportFormat, type RainbowStyle } from "../core";
import { MenuButton, MenuItem } from "./MenuButton";
import { SceneMenu } from "./SceneMenu";
import { copyToClipboard, saveText } from "./save";

const CopiedMillis = 2000;

export function exportFormat(id: ExportFormat["id"]): ExportFormat {
  const format = core()
    .exportFormats()
    .find((f) => f.id === id);
  if (!format) throw new Error(`Unknown export format: ${id}`);
  return format;
}

function saveFormat(id: ExportFormat["id"], body: string) {
  const format = exportFormat(id);
  return saveText(format.defaultFileName, body, format.downloadType);
}

export interface ExportButtonsProps {
  /** The art as shown. */
  displayed: string;
  /** Makes the picture; the panel owns it, as it shows why a picture could not be made. */
  onExportPng: () => void;
  zoom: number;
  rainbowEffect?: RainbowStyle;
  /** What the last scene export had to change, or null when it changed nothing. */
  onNote: (note: string | null) => void;
}

export function ExportButtons({
  displayed,
  onExportPng,
  zoom,
  rainbowEffect,
  onNote,
}: ExportButtonsProps) {
  const [copied, setCopied] = useState(false);
  const [ansiMenuOpen, setAnsiMenuOpen] = useState(false);
  const copiedTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(copiedTimer.current), []);

  const exportAnsi = async (themeId: string) => {
    const body = core().buildAnsi(displayed, themeId);
    if (body.ok) await saveFormat("ansi", body.value);
    setAnsiMenuOpen(false);
  };

  const copy = async () => {
    if (await copyToClipboard(displayed)) {
      setCopied(true);
      clearTimeout(copiedTimer.current);
      copiedTimer.current = setTimeout(() => setCopied(false), CopiedMillis);
    }
  };

  return (
    <>
      <button
        type="button"
        className="wb-gadget mono"
        aria-label="Export as text file"
        onClick={() => void saveFormat("text", core().buildText(displayed))}
      >
        .txt
      </button>
      <button
        type="button"
        className="wb-gadget mono"
        aria-label="Export as HTML file"
        onClick={() => void saveFormat("html", core().buildHtml(displayed))}
      >
        .html
      </button>
      <MenuButton
        text=".ans"
        label="Export as ANSI file"
        open={ansiMenuOpen}
        onOpenChange={setAnsiMenuOpen}
        className="preview-ansi"
      >
        {core()
          .ansiThemes()
          .map((theme) => (
            <MenuItem
              key={theme.id}
              label={`Export ANSI with ${theme.label} theme`}
              onSelect={() => void exportAnsi(theme.id)}
            >
              {theme.label}
            </MenuItem>
          ))}
      </MenuButton>
      <SceneMenu displayed={displayed} zoom={zoom} rainbowEffect={rainbowEffect} onNote={onNote} />
      <button
        type="button"
        className="wb-gadget mono"
        aria-label="Export as PNG image"
        onClick={onExportPng}
      >
        .png
      </button>
      <button
        type="button"
        className={"wb-gadget bold" + (copied ? " wb-gadget-selected" : "")}
        aria-label="Copy ASCII art to clipboard"
        onClick={() => void copy()}
      >
        {copied ? "Copied!" : "Copy"}
      </button>
    </>
  );
}
