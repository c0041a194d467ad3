// A setting chosen on a slider, under a header that names it and shows its value: the Style tab's
// width and padding and the composition's outer padding.
import "./settings.css";

export interface RangeSettingProps {
  label: string;
  /** The value as the header shows it, the value itself by default. */
  shown?: string;
  value: number;
  min: number;
  max: number;
  /** The slider's accessible name. */
  name: string;
  onChange: (value: number) => void;
  /** A section header of its own rather than a label line. */
  section?: boolean;
  labelClassName?: string;
}

export function RangeSetting(props: RangeSettingProps) {
  const shown = props.shown ?? String(props.value);
  return (
    <>
      {props.section ? (
        <div className="wb-section-header">
          <span>{props.label}</span>
          <span>{shown}</span>
        </div>
      ) : (
        <div className="range-setting-header">
          <span className={props.labelClassName ?? "wb-label"}>{props.label}</span>
          <b>{shown}</b>
        </div>
      )}
      <RangeInput
        min={props.min}
        max={props.max}
        value={props.value}
        name={props.name}
        onChange={props.onChange}
      />
    </>
  );
}

/** The whole-number slider every setting of this kind uses; `name` is its accessible name. */
export function RangeInput(props: {
  min: number;
  max: number;
  value: number;
  name: string;
  onChange: (value: number) => void;
}) {
  return (
    <input
      type="range"
      min={props.min}
      max={props.max}
      step={1}
      value={props.value}
      aria-label={props.name}
      onChange={(event) => props.onChange(Number(event.target.value))}
    />
  );
}
