// The template picker: a folding list of the templates by category, and under it the warnings of
// the last render against the loaded template's limits.
import { memo, useState } from "react";
import type { ConstraintWarning } from "../core";
import { templateToLoad, type LoadedComposition } from "./composition";
import { templateGroups } from "./tables";

export interface TemplatePickerProps {
  onLoadTemplate: (loaded: LoadedComposition) => void;
  warnings: ConstraintWarning[];
}

export const TemplatePicker = memo(function TemplatePicker({
  onLoadTemplate,
  warnings,
}: TemplatePickerProps) {
  const [open, setOpen] = useState(false);
  return (
    <div className="template-picker">
      <button
        type="button"
        className="wb-gadget compose-toggle"
        aria-label="Template selector"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        <span>Templates</span>
        <span>{open ? "▼" : "▶"}</span>
      </button>
      {open && (
        <div className="template-list bevel-in">
          {templateGroups().map((group) => (
            <div key={group.category} className="compose-group">
              <div className="compose-group-heading">{group.category}</div>
              {group.entries.map((template) => (
                <button
                  key={template.id}
                  type="button"
                  className="wb-gadget template-button"
                  aria-label={`Load template: ${template.name}`}
                  onClick={() => {
                    onLoadTemplate(templateToLoad(template.id));
                    setOpen(false);
                  }}
                >
                  <span className="template-name">{template.name}</span>
                  <span className="template-description">{template.description}</span>
                </button>
              ))}
            </div>
          ))}
        </div>
      )}
      {warnings.map((warning) => (
        <div key={warning.type} className="compose-warning">
          Warning: {warning.message}
        </div>
      ))}
    </div>
  );
});
