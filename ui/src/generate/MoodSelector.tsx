// The row of moods at the top of the Simple panel: one click restyles the text, and the chosen
// mood stays marked until an option or effect is changed by hand.
import { memo } from "react";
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
  return (
    <div className="mood-selector">
      <span className="wb-label">Moods</span>
      <div className="mood-row" role="radiogroup" aria-label="Mood presets">
        {core()
          .moodPresets()
          .map((mood) => {
            const active = mood.id === activeMood;
            return (
              <button
                key={mood.id}
                type="button"
                role="radio"
                aria-checked={active}
                className={"wb-gadget small mood-button" + (active ? " wb-gadget-selected" : "")}
                title={mood.description}
                aria-label={`Mood: ${mood.name} - ${mood.description}`}
                onClick={() => onSelect(mood)}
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
