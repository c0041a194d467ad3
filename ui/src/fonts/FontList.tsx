// The font list of the Simple panel's "Fonts" tab with its own view state: the search, the open
// category and the hover preview. The panel owns only what generation needs (the font, the batch
// choice) and keeps the list mounted while another tab is shown, so the list comes back as it was
// left, scrolled where it was.
import { memo, useCallback, useMemo, useRef, useState } from "react";
import { core } from "../core";
import { FontFileControls } from "./FontFileControls";
import { FontPicker, type FontPickerProps } from "./FontPicker";
import { renderFontPreview } from "./loader";
import { useUserFontsVersion } from "./userFonts";

export type FontListProps = Pick<
  FontPickerProps,
  | "options"
  | "updateOption"
  | "onOpenFontWall"
  | "batchMode"
  | "setBatchMode"
  | "batchSelected"
  | "toggleBatchFont"
  | "onBatchGenerate"
>;

export const FontList = memo(function FontList(props: FontListProps) {
  const [fontSearch, setFontSearch] = useState("");
  const [expandedCategory, setExpandedCategory] = useState<string | null>("Legendary");
  const [fontPreview, setFontPreviewState] = useState<string | null>(null);
  const hoveredFont = useRef<string | null>(null);
  const userFontsVersion = useUserFontsVersion();
  const filteredCategories = useMemo(
    () => core().filterFontCategories(fontSearch),
    // A font added or removed changes "My Fonts".
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [fontSearch, userFontsVersion],
  );
  const { updateOption } = props;
  const onFontAdded = useCallback(
    (id: string) => {
      updateOption("font", id);
      setExpandedCategory("My Fonts");
    },
    [updateOption],
  );
  const onFontRemoved = useCallback(() => updateOption("font", "Standard"), [updateOption]);

  const setFontPreview = useCallback((preview: string | null) => {
    if (preview === null) hoveredFont.current = null;
    setFontPreviewState(preview);
  }, []);

  // A preview that arrives after the pointer moved on belongs to another button: dropped.
  const handleFontHover = useCallback((id: string) => {
    hoveredFont.current = id;
    renderFontPreview(id).then(
      (preview) => {
        if (hoveredFont.current === id) setFontPreviewState(preview || null);
      },
      () => {
        if (hoveredFont.current === id) setFontPreviewState(null);
      },
    );
  }, []);

  return (
    <FontPicker
      {...props}
      fontSearch={fontSearch}
      setFontSearch={setFontSearch}
      fontPreview={fontPreview}
      setFontPreview={setFontPreview}
      expandedCategory={expandedCategory}
      setExpandedCategory={setExpandedCategory}
      filteredCategories={filteredCategories}
      handleFontHover={handleFontHover}
      fontFileControls={
        <FontFileControls
          currentFont={props.options.font}
          onFontAdded={onFontAdded}
          onFontRemoved={onFontRemoved}
        />
      }
    />
  );
});
