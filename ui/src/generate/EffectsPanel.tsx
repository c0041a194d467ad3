// The Simple panel's "FX" tab: the transforms of the shown art, one check box per text effect with
// its parameters while it is on, and the greets generator.
import { ChoiceRow } from "../app/ChoiceRow";
import { RangeInput } from "../app/RangeSetting";
import { core, type EffectSettings, type GreetsStyle } from "../core";
import { CycleCheckbox } from "./CycleCheckbox";
import type { EffectsPanelProps } from "./SimplePanel";
import "./looks.css";

type EffectKey = keyof EffectSettings;
type Parameter = "rainbowStyle" | "reflectionDepth" | "glitchIntensity" | "leetLevel";

// The parameters the tab has a control for; the others (the scroll width) keep their defaults.
const Shown: readonly Parameter[] = [
  "rainbowStyle",
  "reflectionDepth",
  "glitchIntensity",
  "leetLevel",
];

/** The effects in the core's order, each with the parameter the tab shows while it is on. */
function effectRows(): {
  label: string;
  description: string;
  key: EffectKey;
  parameter?: Parameter;
}[] {
  const fields = core().effectFields();
  return fields
    .filter((field) => field.kind === "flag")
    .map(({ label, description, name }) => ({
      label,
      description,
      key: name,
      parameter: fields
        .map((field) => field.name)
        .find(
          (parameter): parameter is Parameter =>
            (Shown as readonly string[]).includes(parameter) &&
            fields.some((field) => field.name === parameter && field.switchedBy === name),
        ),
    }));
}

/** A parameter's row of the core's table. */
function fieldOf(name: Parameter) {
  const field = core()
    .effectFields()
    .find((candidate) => candidate.name === name);
  if (!field) throw new Error(`The core describes no effect parameter ${name}`);
  return field;
}

/** Without `onTransformArt` the transform buttons do nothing. */
export type EffectsPanelViewProps = Omit<EffectsPanelProps, "onTransformArt"> &
  Partial<Pick<EffectsPanelProps, "onTransformArt">>;

/** The whole numbers of a parameter's range. */
function levelsOf(name: Parameter): number[] {
  const { least, most } = fieldOf(name);
  return Array.from({ length: most - least + 1 }, (_, i) => least + i);
}

function Slider(props: {
  label: string;
  name: string;
  min: number;
  max: number;
  value: number;
  onChange: (value: number) => void;
}) {
  return (
    <label className="effect-slider">
      <span className="effect-slider-label">
        <span>{props.label}</span>
        <span>{props.value}</span>
      </span>
      <RangeInput
        min={props.min}
        max={props.max}
        value={props.value}
        name={`${props.name}: ${props.value}`}
        onChange={props.onChange}
      />
    </label>
  );
}

function ParameterControl({
  parameter,
  effects,
  updateEffect,
}: {
  parameter: Parameter;
  effects: EffectSettings;
  updateEffect: EffectsPanelProps["updateEffect"];
}) {
  const values = core().effectValuesOf(effects);
  switch (parameter) {
    case "rainbowStyle":
      return (
        <ChoiceRow
          choices={core().rainbowStyles()}
          current={effects.rainbowStyle}
          label={(style) => style}
          name={(style) => `Rainbow style: ${style}`}
          onChoose={(style) => updateEffect("rainbowStyle", style)}
        />
      );
    case "reflectionDepth": {
      const field = fieldOf(parameter);
      return (
        <Slider
          label={field.label}
          name={field.description}
          min={field.least}
          max={field.most}
          value={values.reflectionDepth}
          onChange={(depth) => updateEffect("reflectionDepth", depth)}
        />
      );
    }
    case "glitchIntensity": {
      const field = fieldOf(parameter);
      return (
        <Slider
          label={field.label}
          name={field.description}
          min={field.least}
          max={field.most}
          value={values.glitchIntensity}
          onChange={(intensity) => updateEffect("glitchIntensity", intensity)}
        />
      );
    }
    case "leetLevel":
      return (
        <ChoiceRow
          choices={levelsOf(parameter)}
          current={effects.leetLevel}
          label={(level) => `Lvl ${level}`}
          name={(level) => `Leet speak level ${level}`}
          onChoose={(level) => updateEffect("leetLevel", level)}
        />
      );
  }
}

function GreetsStyleRow({
  greetsStyle,
  setGreetsStyle,
}: Pick<EffectsPanelProps, "greetsStyle" | "setGreetsStyle">) {
  const choices = core().greetsStyleChoices();
  const labels = new Map(choices.map(({ style, label }) => [style, label]));
  return (
    <ChoiceRow<GreetsStyle>
      choices={choices.map(({ style }) => style)}
      current={greetsStyle}
      label={(style) => labels.get(style) ?? style}
      name={(style) => `Greets style: ${style}`}
      onChoose={setGreetsStyle}
    />
  );
}

export function EffectsPanel({
  effects,
  updateEffect,
  greetsInput,
  setGreetsInput,
  greetsStyle,
  setGreetsStyle,
  onGenerateGreets,
  onTransformArt,
}: EffectsPanelViewProps) {
  return (
    <div className="effects-panel">
      <div className="wb-section-header">Transforms</div>
      <div className="transform-row">
        {core()
          .transformChoices()
          .map(({ id, label, name }) => (
            <button
              key={label}
              type="button"
              className="wb-gadget small"
              aria-label={name}
              onClick={() => onTransformArt?.((art: string) => core().applyTransform(id, art))}
            >
              {label}
            </button>
          ))}
      </div>

      <div className="wb-separator" />
      <div className="wb-section-header">Demoscene Effects</div>
      {effectRows().map(({ label, description, key, parameter }) => {
        const on = effects[key] === true;
        return (
          <div key={key} className="effect-entry">
            <CycleCheckbox
              label={label}
              description={description}
              checked={on}
              onChange={(checked) => updateEffect(key, checked)}
            />
            {on && parameter && (
              <div className="effect-parameter">
                <ParameterControl
                  parameter={parameter}
                  effects={effects}
                  updateEffect={updateEffect}
                />
              </div>
            )}
          </div>
        );
      })}

      <div className="wb-separator" />
      <div className="wb-section-header">Greets Generator</div>
      <textarea
        className="wb-textarea greets-input"
        rows={2}
        placeholder="Group1, Group2, Group3..."
        aria-label="Greets input: comma-separated group names"
        value={greetsInput}
        onChange={(event) => setGreetsInput(event.target.value)}
      />
      <GreetsStyleRow greetsStyle={greetsStyle} setGreetsStyle={setGreetsStyle} />
      <button
        type="button"
        className="wb-gadget bold greets-generate"
        aria-label="Generate greets section"
        onClick={onGenerateGreets}
      >
        Generate Greets
      </button>
    </div>
  );
}
