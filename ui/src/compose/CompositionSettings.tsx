// The composition's own settings under the segments: separator, alignment, outer frame and outer
// padding, with the labels, choices and range of the core's rows.
import { memo } from "react";
import type { Composition } from "../core";
import type { CompositionField } from "./composition";
import { ChoiceRow } from "../app/ChoiceRow";
import { RangeSetting } from "../app/RangeSetting";
import { compositionRow } from "./tables";

export interface CompositionSettingsProps {
  composition: Composition;
  onSetField: <F extends CompositionField>(field: F, value: Composition[F]) => void;
}

const labelOf = (choices: readonly { id: string; label: string }[], id: string) =>
  choices.find((choice) => choice.id === id)?.label ?? id;

export const CompositionSettings = memo(function CompositionSettings({
  composition,
  onSetField,
}: CompositionSettingsProps) {
  const separator = compositionRow("separator");
  const alignment = compositionRow("alignment");
  const outerBorder = compositionRow("outerBorder");
  const outerPadding = compositionRow("outerPadding");
  return (
    <div className="composition-settings">
      <label className="compose-field">
        <span className="wb-label">{separator.label}</span>
        <select
          className="wb-input"
          aria-label={separator.description}
          value={composition.separator}
          onChange={(event) => onSetField("separator", event.target.value)}
        >
          {separator.choices.map((style) => (
            <option key={style.id} value={style.id}>
              {style.label}
            </option>
          ))}
        </select>
      </label>
      <span className="wb-label">{alignment.label}</span>
      <ChoiceRow
        className="alignment-row"
        choices={alignment.choices.map(({ id }) => id)}
        current={composition.alignment}
        label={(id) => labelOf(alignment.choices, id)}
        name={(id) => `${alignment.description}: ${labelOf(alignment.choices, id)}`}
        onChoose={(id) => onSetField("alignment", id)}
      />
      <div className="wb-separator" />
      <span className="wb-label">{outerBorder.label}</span>
      <ChoiceRow
        choices={outerBorder.choices.map(({ id }) => id)}
        current={composition.outerBorder}
        label={(id) => labelOf(outerBorder.choices, id)}
        name={(id) => `${outerBorder.description}: ${labelOf(outerBorder.choices, id)}`}
        onChoose={(id) => onSetField("outerBorder", id)}
      />
      <RangeSetting
        label={outerPadding.label}
        value={composition.outerPadding}
        min={outerPadding.least}
        max={outerPadding.mostInPanel}
        name={`${outerPadding.description}: ${composition.outerPadding}`}
        onChange={(padding) => onSetField("outerPadding", padding)}
      />
    </div>
  );
});
