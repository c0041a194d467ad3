// The composition's own settings under the segments: separator, alignment, outer frame and outer
// padding.
import { memo } from "react";
import type { Composition } from "../core";
import type { CompositionField } from "./composition";
import { ChoiceRow } from "../app/ChoiceRow";
import { RangeSetting } from "../app/RangeSetting";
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

const labelOf = (choices: readonly { id: string; label: string }[], id: string) =>
  choices.find((choice) => choice.id === id)?.label ?? id;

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
      <ChoiceRow
        className="alignment-row"
        choices={Alignments.map(({ id }) => id)}
        current={composition.alignment}
        label={(id) => labelOf(Alignments, id)}
        name={(id) => `Alignment: ${labelOf(Alignments, id)}`}
        onChoose={(id) => onSetField("alignment", id)}
      />
      <div className="wb-separator" />
      <span className="wb-label">Outer Border</span>
      <ChoiceRow
        choices={controls.outerBorders.map(({ id }) => id)}
        current={composition.outerBorder}
        label={(id) => labelOf(controls.outerBorders, id)}
        name={(id) => `Outer border: ${labelOf(controls.outerBorders, id)}`}
        onChoose={(id) => onSetField("outerBorder", id)}
      />
      <RangeSetting
        label="Outer Padding"
        value={composition.outerPadding}
        min={controls.outerPadding.min}
        max={controls.outerPadding.max}
        name={`Outer padding: ${composition.outerPadding}`}
        onChange={(padding) => onSetField("outerPadding", padding)}
      />
    </div>
  );
});
