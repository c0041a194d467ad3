// The row of moods at the top of the Simple panel: one click restyles the text, and the chosen
// mood stays marked until an option or effect is changed by hand.
import { memo, useRef, type KeyboardEvent } from "react";
import { moveRovingFocus } from "../app/rovingFocus";
import { core, type MoodPreset } from "../core";
import "./looks.css";

export interface MoodSelectorProps {
  activeMood: string | null;
  onSelect: (mood: MoodPreset) => void;
}

export const MoodSelector = memo(function MoodSelector({
  activeMood,
  onSelect,
}: MoodSelectorProps) {
  const row = useRef<HTMLDivElement>(null);
  const moods = core().moodPresets();
  // One tab stop, on the chosen mood (the first while none is); the arrows move and choose.
  const stop = Math.max(
    moods.findIndex((mood) => mood.id === activeMood),
    0,
  );
  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    const target = moveRovingFocus(event, row.current, "[role=radio]", "both");
    if (target !== null && moods[target].id !== activeMood) onSelect(moods[target]);
  };
  return (
    <div className="mood-selector">
      <span className="wb-label">Moods</span>
      <div ref={row} className="mood-row" role="radiogroup" aria-label="Mood presets">
        {moods.map((mood, index) => {
          const active = mood.id === activeMood;
          return (
            <button
              key={mood.id}
              type="button"
              role="radio"
              aria-checked={active}
              tabIndex={index === stop ? 0 : -1}
              className={"wb-gadget small mood-button" + (active ? " wb-gadget-selected" : "")}
              title={mood.description}
              aria-label={`Mood: ${mood.name} - ${mood.description}`}
              onClick={() => onSelect(mood)}
              onKeyDown={onKeyDown}
            >
              <span className="mood-icon">{mood.icon}</span>
              {mood.name}
            </button>
          );
        })}
      </div>
    </div>
  );
});
