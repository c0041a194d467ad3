// The Help window: every shortcut, the version and the licences, with the built-in fonts'
// authors as the fonts' own comments name them. A modal window: the focus stays inside while
// it is open and goes back where it was when it closes (Escape, F1 or its close gadget).
import { useEffect, useRef, type KeyboardEvent } from "react";
import { fontCredits } from "virtual:quillon-font-credits";
import { core } from "../core";
import { Licences, ShortcutGroups } from "./helpContent";
import { useModalFocus } from "./modalFocus";
import "./help.css";

export interface HelpWindowProps {
  onClose: () => void;
}

export function HelpWindow({ onClose }: HelpWindowProps) {
  const dialog = useRef<HTMLDivElement | null>(null);
  const closeButton = useRef<HTMLButtonElement | null>(null);

  // Tab and Shift+Tab go round the window's own controls; the focus goes back on close.
  useModalFocus(dialog);
  useEffect(() => closeButton.current?.focus(), []);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    }
  };

  return (
    <div className="help-veil" onClick={(e) => e.target === e.currentTarget && onClose()}>
      <div
        ref={dialog}
        className="wb-window help-window"
        role="dialog"
        aria-modal="true"
        aria-labelledby="help-title"
        onKeyDown={onKeyDown}
      >
        <div className="wb-titlebar">
          <button
            ref={closeButton}
            type="button"
            className="wb-close"
            aria-label="Close help"
            onClick={onClose}
          >
            <span className="wb-close-dot">•</span>
          </button>
          <span className="wb-titlebar-text" id="help-title">
            Help and shortcuts
          </span>
          <span className="wb-depth" aria-hidden="true">
            <span className="wb-depth-btn wb-depth-front" />
            <span className="wb-depth-btn wb-depth-back" />
          </span>
        </div>
        <div className="help-body" tabIndex={0} aria-label="Help text">
          <p className="help-version">Quillon {core().programVersion()} by Orbelle</p>
          {ShortcutGroups.map((group) => (
            <section key={group.title} className="help-section">
              <h2 className="wb-label">{group.title}</h2>
              <table className="help-keys">
                <tbody>
                  {group.keys.map(([keys, action]) => (
                    <tr key={keys}>
                      <th scope="row">
                        <kbd>{keys}</kbd>
                      </th>
                      <td>{action}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </section>
          ))}
          <section className="help-section">
            <h2 className="wb-label">Licences</h2>
            <ul className="help-licences">
              {Licences.map(([what, terms]) => (
                <li key={what}>
                  <strong>{what}</strong>: {terms}.
                </li>
              ))}
            </ul>
          </section>
          <section className="help-section">
            <h2 className="wb-label">Font authors</h2>
            <ul className="help-credits" aria-label="Font authors">
              {fontCredits.map(({ id, font, authors }) => (
                <li key={id}>
                  <strong>{font}</strong>: {authors.join(", ")}
                </li>
              ))}
            </ul>
          </section>
        </div>
      </div>
    </div>
  );
}
