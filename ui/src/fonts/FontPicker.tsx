// The font list of the Simple panel's "Fonts" tab. It holds no state: the panel owns every value
// and operation and hands them in.
import { memo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { moveRovingFocus } from "../app/rovingFocus";
import type { FontCategory } from "../core";

export interface FontPickerProps {
  options: { font: string };
  fontSearch: string;
  setFontSearch: (search: string) => void;
  fontPreview: string | null;
  setFontPreview: (preview: string | null) => void;
  expandedCategory: string | null;
  setExpandedCategory: (name: string | null) => void;
  filteredCategories: FontCategory[];
  updateOption: (field: "font", value: string) => void;
  handleFontHover: (id: string) => void;
  onOpenFontWall?: () => void;
  batchMode: boolean;
  setBatchMode: (on: boolean) => void;
  batchSelected: readonly string[];
  toggleBatchFont: (id: string) => void;
  onBatchGenerate: () => void;
  /** The controls for the user's own font files, under the header. */
  fontFileControls?: ReactNode;
}

function gadget(selected: boolean, extra = ""): string {
  return "wb-gadget" + (selected ? " wb-gadget-selected" : "") + (extra ? " " + extra : "");
}

// The panel re-renders on every key typed into the text box; the list changes only with its props.
export const FontPicker = memo(function FontPicker(props: FontPickerProps) {
  const { expandedCategory, setExpandedCategory, batchMode, batchSelected } = props;

  const toggleCategory = (name: string) =>
    setExpandedCategory(expandedCategory === name ? null : name);

  const onHeaderKey = (event: KeyboardEvent, name: string) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      toggleCategory(name);
    }
  };

  return (
    <div className="font-picker">
      <div className="font-picker-header">
        <strong className="font-picker-current">{props.options.font}</strong>
        <span className="font-picker-actions">
          {props.onOpenFontWall && (
            <button
              type="button"
              className="wb-gadget small"
              aria-label="Open font wall viewer"
              onClick={props.onOpenFontWall}
            >
              Font Wall
            </button>
          )}
          <button
            type="button"
            className={gadget(batchMode, "small")}
            aria-label="Toggle batch font mode"
            aria-pressed={batchMode}
            onClick={() => props.setBatchMode(!batchMode)}
          >
            Batch
          </button>
        </span>
      </div>
      {props.fontFileControls}
      {batchMode && (
        <div className="font-picker-batch">
          <span>{batchSelected.length} selected</span>
          <button
            type="button"
            className="wb-gadget bold"
            disabled={batchSelected.length === 0}
            onClick={props.onBatchGenerate}
          >
            Generate All
          </button>
        </div>
      )}
      <input
        type="text"
        className="wb-input font-picker-search"
        placeholder="Search fonts..."
        aria-label="Search fonts"
        value={props.fontSearch}
        onChange={(event) => props.setFontSearch(event.target.value)}
      />
      {/* The categories' headers stand outside the list boxes: a list box holds only options. */}
      <div className="font-picker-list bevel-in" role="group" aria-label="Font list">
        {props.filteredCategories.map((category) => {
          const expanded = category.name === expandedCategory;
          const listId = `font-list-${category.name.replace(/\W+/g, "-")}`;
          return (
            <div key={category.name} className="font-category">
              <div
                className="wb-section-header"
                role="button"
                tabIndex={0}
                aria-expanded={expanded}
                aria-controls={expanded ? listId : undefined}
                aria-label={`${category.name} font category`}
                onClick={() => toggleCategory(category.name)}
                onKeyDown={(event) => onHeaderKey(event, category.name)}
              >
                <span>{category.name}</span>
                <span className="font-category-meta">
                  <span className="count-badge">{category.fonts.length}</span>
                  <span>{expanded ? "▼" : "▶"}</span>
                </span>
              </div>
              {expanded && <CategoryFonts {...props} category={category} listId={listId} />}
            </div>
          );
        })}
      </div>
      {/* The preview has a place of its own under the list, kept while it is empty: the list
          must not shorten when the pointer reaches a button, or the button moves away. */}
      <div className="font-preview-slot">
        {props.fontPreview && (
          <div className="font-preview bevel-in">
            <pre className="ascii-output">{props.fontPreview}</pre>
          </div>
        )}
      </div>
    </div>
  );
});

interface CategoryFontsProps extends FontPickerProps {
  category: FontCategory;
  listId: string;
}

/**
 * The open category's fonts: a list box of options, one of which holds the tab stop (the one last
 * moved to, else the chosen font, else the first); the arrow keys, Home and End move among them.
 */
function CategoryFonts(props: CategoryFontsProps) {
  const { category, batchMode, batchSelected } = props;
  const list = useRef<HTMLDivElement>(null);
  const [moved, setMoved] = useState<number | null>(null);
  const isSelected = (id: string) =>
    batchMode ? batchSelected.includes(id) : id === props.options.font;
  const selectedIndex = category.fonts.findIndex((font) => isSelected(font.id));
  const stop = moved !== null && moved < category.fonts.length ? moved : Math.max(selectedIndex, 0);

  return (
    <div
      ref={list}
      id={props.listId}
      className="font-buttons"
      role="listbox"
      aria-label={`${category.name} fonts`}
      aria-multiselectable={batchMode || undefined}
    >
      {category.fonts.map((font, index) => {
        const selected = isSelected(font.id);
        return (
          <button
            key={`${font.id}-${index}`}
            type="button"
            role="option"
            tabIndex={index === stop ? 0 : -1}
            aria-selected={selected}
            aria-label={`Font: ${font.label}`}
            className={gadget(selected, "font-button")}
            onClick={() =>
              batchMode ? props.toggleBatchFont(font.id) : props.updateOption("font", font.id)
            }
            onKeyDown={(event) => moveRovingFocus(event, list.current, "[role=option]", "both")}
            onFocus={() => setMoved(index)}
            onMouseEnter={() => props.handleFontHover(font.id)}
            onMouseLeave={() => props.setFontPreview(null)}
          >
            {batchMode && batchSelected.includes(font.id) ? "✓ " : ""}
            {font.label}
          </button>
        );
      })}
    </div>
  );
}
