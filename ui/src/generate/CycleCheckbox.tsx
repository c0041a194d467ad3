// The check box gadget of the FX tab: one focusable element, ticked with a click, Enter or Space.
import type { KeyboardEvent } from "react";

export interface CycleCheckboxProps {
  label: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  description?: string;
}

export function CycleCheckbox({ label, checked, onChange, description }: CycleCheckboxProps) {
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onChange(!checked);
    }
  };
  return (
    <div
      className="wb-cycle cycle-checkbox"
      role="checkbox"
      tabIndex={0}
      aria-checked={checked}
      aria-label={label}
      onClick={() => onChange(!checked)}
      onKeyDown={onKeyDown}
    >
      <span className="cycle-checkbox-line">
        <span className={"wb-cycle-box" + (checked ? " checked" : "")}>{checked ? "✓" : ""}</span>
        <span>{label}</span>
      </span>
      {description && <span className="cycle-checkbox-description">{description}</span>}
    </div>
  );
}
