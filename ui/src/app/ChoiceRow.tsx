// A row of small gadgets of which one is chosen: the FX, Style and Composition panels' choices.

const gadget = (selected: boolean, extra = "") =>
  "wb-gadget" + (selected ? " wb-gadget-selected" : "") + (extra ? " " + extra : "");

/** One button per choice, the current one selected and reported pressed. */
export function ChoiceRow<T extends string | number>(props: {
  choices: T[];
  current: T | undefined;
  label: (choice: T) => string;
  name: (choice: T) => string;
  onChoose: (choice: T) => void;
  /** The row's layout class, "button-row" by default. */
  className?: string;
}) {
  return (
    <div className={props.className ?? "button-row"}>
      {props.choices.map((choice) => (
        <button
          key={choice}
          type="button"
          className={gadget(props.current === choice, "small")}
          aria-label={props.name(choice)}
          aria-pressed={props.current === choice}
          onClick={() => props.onChoose(choice)}
        >
          {props.label(choice)}
        </button>
      ))}
    </div>
  );
}
