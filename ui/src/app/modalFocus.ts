// A modal view keeps the focus inside itself while it is open, and gives it back to whatever had
// it before once it closes: Tab and Shift+Tab go round its own controls, and focus that lands
// behind it (a click cannot, but a script or the browser's own moves can) is brought back.
import { useEffect, useState, type RefObject } from "react";

const Focusable =
  "button:not(:disabled), input:not(:disabled), textarea:not(:disabled), select:not(:disabled), " +
  "[tabindex]:not([tabindex='-1'])";

function focusableIn(root: HTMLElement): HTMLElement[] {
  // Elements taken out of the tab order (the wall's tiles) stay out of it.
  return [...root.querySelectorAll<HTMLElement>(Focusable)].filter(
    (el) => !el.hidden && el.tabIndex >= 0,
  );
}

/** The next element Tab (or Shift+Tab with `back`) reaches inside `root`, going round. */
export function nextInside(root: HTMLElement, from: Element | null, back: boolean) {
  const all = focusableIn(root);
  if (all.length === 0) return null;
  const at = from ? all.indexOf(from as HTMLElement) : -1;
  if (at === -1) return back ? all[all.length - 1] : all[0];
  return all[(at + (back ? all.length - 1 : 1)) % all.length];
}

export function useModalFocus(root: RefObject<HTMLElement | null>) {
  // Read while the view is first rendered, before its own first focus (the search box's
  // autofocus, which runs before any effect) has moved it.
  const [before] = useState(() => document.activeElement);
  useEffect(() => {
    const element = root.current;
    return () => {
      // Only once the view has really gone (a development build also runs this while the view
      // stays), and only to an element still there (a panel may have been rebuilt meanwhile).
      if (element?.isConnected) return;
      if (before instanceof HTMLElement && before.isConnected) before.focus();
    };
  }, [root, before]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const element = root.current;
      if (event.key !== "Tab" || !element || event.defaultPrevented) return;
      event.preventDefault();
      nextInside(element, document.activeElement, event.shiftKey)?.focus();
    };
    const onFocusIn = (event: FocusEvent) => {
      const element = root.current;
      if (element && event.target instanceof Node && !element.contains(event.target)) {
        nextInside(element, null, false)?.focus();
      }
    };
    window.addEventListener("keydown", onKeyDown);
    document.addEventListener("focusin", onFocusIn);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      document.removeEventListener("focusin", onFocusIn);
    };
  }, [root]);
}
