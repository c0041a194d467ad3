// A toolbar button with a drop-down menu, usable from the keyboard as menu buttons are: Enter,
// Space or the down arrow opens the menu on its first entry (the up arrow on its last), the arrows
// move round the entries, Home and End go to the ends, Enter or Space chooses, Escape closes the
// menu and puts the focus back on the button. A click toggles the menu as before.
import { useEffect, useId, useRef, type KeyboardEvent, type ReactNode } from "react";

export interface MenuButtonProps {
  /** The button's text and accessible name. */
  text: string;
  label: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The entries: elements with role "menuitem" (in groups if need be). */
  children: ReactNode;
  /** Shown in the drop-down below the menu, outside it (a form, for instance). */
  footer?: ReactNode;
  className?: string;
}

const ItemSelector = '[role="menuitem"]';

export interface MenuItemProps {
  /** The entry's accessible name. */
  label: string;
  onSelect: () => void;
  children: ReactNode;
  className?: string;
}

/** One entry of a MenuButton's menu: reached by the arrows, so out of the tab order. */
export function MenuItem({ label, onSelect, children, className = "" }: MenuItemProps) {
  return (
    <button
      type="button"
      role="menuitem"
      tabIndex={-1}
      className={("wb-gadget " + className).trim()}
      aria-label={label}
      onClick={onSelect}
    >
      {children}
    </button>
  );
}

export function MenuButton({
  text,
  label,
  open,
  onOpenChange,
  children,
  footer,
  className = "",
}: MenuButtonProps) {
  const menuId = useId();
  const buttonRef = useRef<HTMLButtonElement>(null);
  const popupRef = useRef<HTMLDivElement>(null);
  // Which entry takes the focus when the menu opens: "first", "last", or none (a click).
  const focusOnOpen = useRef<"first" | "last" | null>(null);

  // A menu closed by its entry (the entry is gone) hands the focus back to its button rather
  // than to the page.
  const wasOpen = useRef(open);
  useEffect(() => {
    const closed = wasOpen.current && !open;
    wasOpen.current = open;
    if (closed && (document.activeElement === document.body || document.activeElement === null)) {
      buttonRef.current?.focus();
    }
  }, [open]);

  useEffect(() => {
    if (!open || !focusOnOpen.current) return;
    const items = popupRef.current?.querySelectorAll<HTMLElement>(ItemSelector);
    if (items && items.length > 0) {
      (focusOnOpen.current === "first" ? items[0] : items[items.length - 1]).focus();
    }
    focusOnOpen.current = null;
  }, [open]);

  const close = () => {
    onOpenChange(false);
    buttonRef.current?.focus();
  };

  const onButtonKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    const where =
      event.key === "ArrowDown" || event.key === "Enter" || event.key === " "
        ? "first"
        : event.key === "ArrowUp"
          ? "last"
          : null;
    if (!where) return;
    event.preventDefault();
    focusOnOpen.current = where;
    if (open) {
      // Already open: go straight to the entry.
      const items = popupRef.current?.querySelectorAll<HTMLElement>(ItemSelector);
      if (items && items.length > 0) {
        (where === "first" ? items[0] : items[items.length - 1]).focus();
      }
      focusOnOpen.current = null;
    } else {
      onOpenChange(true);
    }
  };

  const onPopupKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      close();
      return;
    }
    const target = event.target as HTMLElement;
    if (!target.matches(ItemSelector) || event.altKey || event.ctrlKey || event.metaKey) return;
    const items = Array.from(popupRef.current?.querySelectorAll<HTMLElement>(ItemSelector) ?? []);
    const index = items.indexOf(target);
    const count = items.length;
    const next =
      event.key === "ArrowDown"
        ? (index + 1) % count
        : event.key === "ArrowUp"
          ? (index - 1 + count) % count
          : event.key === "Home"
            ? 0
            : event.key === "End"
              ? count - 1
              : null;
    if (next === null) return;
    event.preventDefault();
    items[next].focus();
  };

  return (
    <span className={"preview-menu-anchor " + className}>
      <button
        ref={buttonRef}
        type="button"
        className="wb-gadget mono"
        aria-label={label}
        aria-expanded={open}
        aria-haspopup="menu"
        aria-controls={open ? menuId : undefined}
        onClick={() => onOpenChange(!open)}
        onKeyDown={onButtonKeyDown}
        // Space would click the button on its release and close the menu it just opened.
        onKeyUp={(event) => {
          if (event.key === " ") event.preventDefault();
        }}
      >
        {text}
      </button>
      {open && (
        <div ref={popupRef} className="preview-menu-popup" onKeyDown={onPopupKeyDown}>
          <div id={menuId} className="preview-menu" role="menu" aria-label={label}>
            {children}
          </div>
          {footer}
        </div>
      )}
    </span>
  );
}
