// The composition's own settings under the segments: separator, alignment, outer frame and outer
// padding.
import { memo } from "react";
import type { Composition } from "../core";
import type { CompositionField } from "./composition";
import { gadget } from "./SegmentEditor";
import { compositionControls } from "./tables";

export interface CompositionSettingsProps {
  composition: Composition;
  onSetField: <F extends CompositionField>(field: F, value: Composition[F]) => void;
}

const Alignments = [
  { id: "left", label: "Left" },
  { id: "center", label: "Center" },
  { id: "right", label: "Right" },
] as const;

export const CompositionSettings = memo(function CompositionSettings({
  composition,
  onSetField,
}: CompositionSettingsProps) {
  const controls = compositionControls();
  return (
    <div className="composition-settings">
      <label className="compose-field">
        <span className="wb-label">Separator</span>
        <select
          className="wb-input"
          aria-label="Separator style"
          value={composition.separator}
          onChange={(event) => onSetField("separator", event.target.value)}
        >
          {controls.separatorStyles.map((style) => (
            <option key={style.id} value={style.id}>
              {style.label}
            </option>
          ))}
        </select>
      </label>
      <span className="wb-label">Alignment</span>
      <div className="alignment-row">
        {Alignments.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            className={gadget(composition.alignment === id, "small")}
            aria-label={`Alignment: ${label}`}
            aria-pressed={composition.alignment === id}
            onClick={() => onSetField("alignment", id)}
          >
            {label}
          </button>
        ))}
      </div>
      <div className="wb-separator" />
      <span className="wb-label">Outer Border</span>
      <div className="button-row">
        {controls.outerBorders.map((border) => (
          <button
            key={border.id}
            type="button"
            className={gadget(composition.outerBorder === border.id, "small")}
            aria-label={`Outer border: ${border.label}`}
            aria-pressed={composition.outerBorder === border.id}
            onClick={() => onSetField("outerBorder", border.id)}
          >
            {border.label}
          </button>
        ))}
      </div>
      <div className="outer-padding-header">
        <span className="wb-label">Outer Padding</span>
        <b>{composition.outerPadding}</b>
      </div>
      <input
        type="range"
        min={controls.outerPadding.min}
        max={controls.outerPadding.max}
        step={1}
        value={composition.outerPadding}
        aria-label={`Outer padding: ${composition.outerPadding}`}
        onChange={(event) => onSetField("outerPadding", Number(event.target.value))}
      />
    </div>
  );
});
