// Installed in the page before its own scripts: notes when the preview's canvas is drawn (one
// ground fill per drawing) and when that drawing reached the screen, when keys go down and when
// the text box first appears, in the page's own clock (milliseconds since navigation start).
// The product itself carries no probes.
export function installPageProbe() {
  const probe = { draws: [], painted: [], keys: [], panelShown: undefined };
  window.__quillonProbe = probe;
  const fillRect = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (...args) {
    const result = fillRect.apply(this, args);
    if (this.canvas.classList.contains("art-canvas")) {
      probe.draws.push(performance.now());
      // The frame after the drawing task is painted before a task queued from its callback runs.
      requestAnimationFrame(() => setTimeout(() => probe.painted.push(performance.now())));
    }
    return result;
  };
  addEventListener("keydown", () => probe.keys.push(performance.now()), true);
  new MutationObserver((_, observer) => {
    if (document.querySelector("textarea")) {
      probe.panelShown = performance.now();
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
}
