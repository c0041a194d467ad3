// The "Target" choice of the Simple and Composition panels: what the art is meant for (free, an
// NFO's 80 columns, FILE_ID.DIZ's 45 x 10 ASCII, CP437 only), and the warnings of the art shown
// against it.
import { useId } from "react";
import { core, type ConstraintWarning } from "../core";
import "./settings.css";

export const FreeTarget = "free";

export interface TargetChoiceProps {
  target: string;
  onChange: (target: string) => void;
  /** The warnings to show under the choice; none for "Free". */
  warnings?: ConstraintWarning[];
}

export function TargetChoice({ target, onChange, warnings = [] }: TargetChoiceProps) {
  const id = useId();
  return (
    <div className="target-choice">
      <label className="wb-label small" htmlFor={id}>
        Target
      </label>
      <select
        id={id}
        className="wb-input"
        aria-label="Target"
        value={target}
        onChange={(event) => onChange(event.target.value)}
      >
        {core()
          .exportTargets()
          .map((t) => (
            <option key={t.id} value={t.id}>
              {t.label}
            </option>
          ))}
      </select>
      {warnings.map((warning) => (
        <div key={warning.type} className="target-warning">
          Warning: {warning.message}
        </div>
      ))}
    </div>
  );
}
