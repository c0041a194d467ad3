// One segment of the composition: a header that folds the row open and shut, with the move and
// remove buttons where they act, and below it the text, font, frame and shadow of the segment.
import { useState, type KeyboardEvent, type MouseEvent } from "react";
import type { Segment } from "../core";
import type { SegmentChanges } from "./composition";
import { useUserFontsVersion } from "../fonts/userFonts";
import { segmentRow, segmentFonts } from "./tables";

export interface SegmentEditorProps {
  segment: Segment;
  /** Position in the list, from 0. */
  index: number;
  total: number;
  onUpdate: (changes: SegmentChanges) => void;
  onRemove: () => void;
  onMove: (delta: -1 | 1) => void;
}

export function onActivateKey(event: KeyboardEvent, action: () => void) {
  if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    action();
  }
}

export function gadget(selected: boolean, extra = ""): string {
  return "wb-gadget" + (selected ? " wb-gadget-selected" : "") + (extra ? " " + extra : "");
}

// The buttons in the header act on their own; the click must not fold the row as well.
const alone = (action: () => void) => (event: MouseEvent) => {
  event.stopPropagation();
  action();
};

export function SegmentEditor({
  segment,
  index,
  total,
  onUpdate,
  onRemove,
  onMove,
}: SegmentEditorProps) {
  // Rows are keyed by segment id: the flag follows the segment when it moves, and a row made for a
  // new segment starts open only at the top.
  const [expanded, setExpanded] = useState(index === 0);
  const number = index + 1;
  const toggle = () => setExpanded((open) => !open);

  return (
    <div className="segment-editor bevel-in">
      {/* The row folds open and shut from anywhere on it; the toggle is a button of its own so
          that the move and remove buttons sit beside it, not inside it. */}
      <div className="segment-header" onClick={toggle}>
        <button
          type="button"
          className="segment-toggle"
          aria-expanded={expanded}
          aria-label={`Segment ${number}: ${segment.text || "empty"}`}
        >
          <span className="segment-number">#{number}</span>
          <span className="segment-summary">{segment.text || "(empty)"}</span>
        </button>
        {index > 0 && (
          <button
            type="button"
            className="wb-gadget segment-button"
            aria-label="Move segment up"
            onClick={alone(() => onMove(-1))}
          >
            ▲
          </button>
        )}
        {index < total - 1 && (
          <button
            type="button"
            className="wb-gadget segment-button"
            aria-label="Move segment down"
            onClick={alone(() => onMove(1))}
          >
            ▼
          </button>
        )}
        {total > 1 && (
          <button
            type="button"
            className="wb-gadget segment-button segment-remove"
            aria-label="Remove segment"
            onClick={alone(onRemove)}
          >
            X
          </button>
        )}
        <span className="segment-indicator" aria-hidden="true">
          {expanded ? "▼" : "▶"}
        </span>
      </div>
      {expanded && <SegmentFields segment={segment} number={number} onUpdate={onUpdate} />}
    </div>
  );
}

function SegmentFields({
  segment,
  number,
  onUpdate,
}: {
  segment: Segment;
  number: number;
  onUpdate: (changes: SegmentChanges) => void;
}) {
  const toggleShadow = () => onUpdate({ shadow: !segment.shadow });
  const userFontsVersion = useUserFontsVersion();
  const font = segmentRow("font");
  const border = segmentRow("border");
  const shadow = segmentRow("shadow");
  return (
    <div className="segment-fields">
      <input
        type="text"
        className="wb-input"
        placeholder="Enter text..."
        aria-label={`Segment ${number} ${segmentRow("text").description}`}
        value={segment.text}
        onChange={(event) => onUpdate({ text: event.target.value })}
      />
      <label className="segment-font">
        <span className="wb-label small">{font.label}</span>
        <select
          className="wb-input"
          aria-label={`Segment ${number} ${font.description}`}
          value={segment.font}
          onChange={(event) => onUpdate({ font: event.target.value })}
        >
          {/* The flat list names "Caligraphy" twice, once under each of its categories. */}
          {segmentFonts(userFontsVersion).map((font, i) => (
            <option key={`${i}:${font.id}`} value={font.id}>
              {font.label}
            </option>
          ))}
        </select>
      </label>
      <div className="button-row">
        {border.choices.map((choice) => (
          <button
            key={choice.id}
            type="button"
            className={gadget(segment.border === choice.id, "small")}
            aria-label={`${border.description}: ${choice.label}`}
            aria-pressed={segment.border === choice.id}
            onClick={() => onUpdate({ border: choice.id })}
          >
            {choice.label}
          </button>
        ))}
      </div>
      <div
        className="wb-cycle"
        role="checkbox"
        tabIndex={0}
        aria-checked={segment.shadow}
        aria-label={shadow.description}
        onClick={toggleShadow}
        onKeyDown={(event) => onActivateKey(event, toggleShadow)}
      >
        <span className={"wb-cycle-box" + (segment.shadow ? " checked" : "")}>
          {segment.shadow ? "✓" : ""}
        </span>
        <span>{shadow.label}</span>
      </div>
    </div>
  );
}
