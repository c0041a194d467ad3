// The Auto Logo button and its list: five logo styles, each with a small live preview of the
// current text, taken over with "Use".
import { memo, useEffect, useRef, useState } from "react";
import { core } from "../core";
import { generateArt } from "./generation";
import "./looks.css";
import { CellGraphicsText } from "../output/CellGraphicsText";

export interface AutoLogoProps {
  text: string;
  onUse: (styleName: string) => void;
}

/** Every style's preview of `text`, rendered one after the other. */
export async function autoLogoPreviews(text: string): Promise<Record<string, string>> {
  const sample = core().autoLogoSample(text);
  const previews: Record<string, string> = {};
  for (const { name } of core().autoLogoStyles()) {
    let art: string | undefined;
    try {
      art = await generateArt(sample, core().autoLogoPreviewOptions(name) ?? {});
    } catch {
      art = undefined;
    }
    previews[name] = core().autoLogoPreview(art, name);
  }
  return previews;
}

export const AutoLogo = memo(function AutoLogo({ text, onUse }: AutoLogoProps) {
  const [open, setOpen] = useState(false);
  const [previews, setPreviews] = useState<Record<string, string>>({});
  const mounted = useRef(true);
  const textNow = useRef(text);
  textNow.current = text;
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const toggle = () => {
    if (open) {
      setOpen(false);
      return;
    }
    setOpen(true);
    // The list shows the previous previews until all five new ones are in.
    void autoLogoPreviews(textNow.current).then((next) => {
      if (mounted.current) setPreviews(next);
    });
  };

  const use = (name: string) => {
    onUse(name);
    setOpen(false);
  };

  return (
    <div className="auto-logo">
      <button
        type="button"
        className="wb-gadget auto-logo-toggle"
        aria-expanded={open}
        onClick={toggle}
      >
        {open ? "Close Auto Logo" : "Auto Logo"}
      </button>
      {open && (
        <div className="auto-logo-list bevel-in" role="list" aria-label="Auto Logo styles">
          {core()
            .autoLogoStyles()
            .map(({ name }) => (
              <div key={name} className="auto-logo-row" role="listitem">
                <div className="auto-logo-body">
                  <strong>{name}</strong>
                  <CellGraphicsText
                    className="ascii-output auto-logo-preview"
                    art={previews[name] ?? ""}
                  />
                </div>
                <button
                  type="button"
                  className="wb-gadget small"
                  aria-label={`Use ${name}`}
                  onClick={() => use(name)}
                >
                  Use
                </button>
              </div>
            ))}
        </div>
      )}
    </div>
  );
});
