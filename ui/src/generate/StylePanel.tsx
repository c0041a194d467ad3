// The Simple panel's "Style" tab: border style, width, shadow and padding. Every control sets
// its field through the panel's `updateOption`.
import type { KeyboardEvent, ReactNode } from "react";
import { core, type Choice } from "../core";
import { ChoiceRow } from "../app/ChoiceRow";
import { RangeSetting } from "../app/RangeSetting";
import type { PanelOptions } from "./persistence";

export type OptionField = keyof PanelOptions;

export interface StylePanelProps {
  options: PanelOptions;
  updateOption: <F extends OptionField>(field: F, value: PanelOptions[F]) => void;
  expandedBorderGroup: string | null;
  setExpandedBorderGroup: (name: string | null) => void;
  /** The "Target" choice with its warnings, shown at the end of the tab. */
  target?: ReactNode;
}

function gadget(selected: boolean, extra = ""): string {
  return "wb-gadget" + (selected ? " wb-gadget-selected" : "") + (extra ? " " + extra : "");
}

function onActivateKey(event: KeyboardEvent, action: () => void) {
  if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    action();
  }
}

// A frame character is a character as the core counts them (a code point), however many UTF-16
// units it takes: an emoji is one.
const characters = (text: string) => Array.from(text);

const ids = (choices: Choice[]) => choices.map((choice) => choice.id);
const labelOf = (choices: Choice[], id: string) =>
  choices.find((choice) => choice.id === id)?.label ?? id;

export function StylePanel({
  options,
  updateOption,
  expandedBorderGroup,
  setExpandedBorderGroup,
  target,
}: StylePanelProps) {
  const toggleGroup = (name: string) =>
    setExpandedBorderGroup(expandedBorderGroup === name ? null : name);
  const ranges = core().optionRanges();
  const fields = core().frameFields(options.border);
  const shadowStyles = core().shadowStyles();
  const shadowDirections = core().shadowDirections();
  const customCount = characters(options.customBorderChars ?? "").length;

  return (
    <div className="style-panel">
      <div className="wb-section-header">Border</div>
      <div className="border-list bevel-in">
        {core()
          .borderGroups()
          .map((group) => {
            const expanded = group.name === expandedBorderGroup;
            return (
              <div key={group.name}>
                <button
                  type="button"
                  className="wb-gadget border-group-header"
                  aria-expanded={expanded}
                  aria-label={`${group.name} border group`}
                  onClick={() => toggleGroup(group.name)}
                >
                  <span>{group.name}</span>
                  <span>{expanded ? "▼" : "▶"}</span>
                </button>
                {expanded && (
                  <div className="border-buttons">
                    {group.styles.map((style) => (
                      <button
                        key={style.id}
                        type="button"
                        className={gadget(options.border === style.id, "border-button")}
                        aria-label={`Border style: ${style.label}`}
                        aria-pressed={options.border === style.id}
                        onClick={() => updateOption("border", style.id)}
                      >
                        {style.preview || style.label}
                      </button>
                    ))}
                  </div>
                )}
              </div>
            );
          })}
      </div>

      {fields.customCharacters > 0 && (
        <>
          <label className="style-field">
            <span className="wb-label">6 chars: TL TR BL BR H V</span>
            <input
              type="text"
              className="wb-input mono"
              value={options.customBorderChars ?? ""}
              placeholder={"e.g. \\u2554\\u2557\\u255A\\u255D\\u2550\\u2551"}
              onChange={(event) =>
                updateOption(
                  "customBorderChars",
                  characters(event.target.value).slice(0, fields.customCharacters).join(""),
                )
              }
            />
          </label>
          {customCount < fields.customCharacters && (
            <span className="style-note" role="status">
              {`${customCount} of ${fields.customCharacters} characters: the frame is drawn in ascii until all ${fields.customCharacters} are given.`}
            </span>
          )}
        </>
      )}

      {fields.title && (
        <label className="style-field">
          <span className="wb-label">Border Title</span>
          <input
            type="text"
            className="wb-input"
            value={options.borderTitle ?? ""}
            placeholder="e.g. MY RELEASE"
            onChange={(event) => updateOption("borderTitle", event.target.value)}
          />
        </label>
      )}

      <RangeSetting
        section
        label="Width"
        shown={`${options.width} cols`}
        value={options.width}
        min={ranges.width.min}
        max={ranges.width.max}
        name={`Width: ${options.width} columns`}
        onChange={(width) => updateOption("width", width)}
      />

      <div className="wb-section-header">Options</div>
      <div
        className="wb-cycle"
        role="checkbox"
        tabIndex={0}
        aria-checked={options.shadow}
        aria-label="Toggle shadow"
        onClick={() => updateOption("shadow", !options.shadow)}
        onKeyDown={(event) => onActivateKey(event, () => updateOption("shadow", !options.shadow))}
      >
        <span className={"wb-cycle-box" + (options.shadow ? " checked" : "")}>
          {options.shadow ? "✓" : ""}
        </span>
        <span>Shadow</span>
      </div>
      {options.shadow && (
        <div className="shadow-options">
          <span className="wb-label small">Style</span>
          <ChoiceRow
            choices={ids(shadowStyles)}
            current={options.shadowStyle}
            label={(id) => labelOf(shadowStyles, id)}
            name={(id) => `Shadow style: ${id}`}
            onChoose={(id) => updateOption("shadowStyle", id)}
          />
          <span className="wb-label small">Direction</span>
          <ChoiceRow
            choices={ids(shadowDirections)}
            current={options.shadowDirection}
            label={(id) => labelOf(shadowDirections, id)}
            name={(id) => `Shadow direction: ${id}`}
            onChoose={(id) => updateOption("shadowDirection", id)}
          />
        </div>
      )}
      <RangeSetting
        label="Padding"
        labelClassName="wb-label small"
        value={options.padding}
        min={ranges.padding.min}
        max={ranges.padding.max}
        name={`Padding: ${options.padding}`}
        onChange={(padding) => updateOption("padding", padding)}
      />
      {target}
    </div>
  );
}
