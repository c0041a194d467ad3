// Installed in the page before its own scripts: notes when the preview's canvas is drawn (one
// ground fill per drawing) and when that drawing reached the screen, when keys go down and when
// the text box first appears, and every write to the key-value store (refused ones too), in the
// page's own clock (milliseconds since navigation start). With `refuseStoreWrites` the store
// turns every write away, as a full or locked store does. The product itself carries no probes.
export function installPageProbe({ refuseStoreWrites = false } = {}) {
  const probe = { draws: [], painted: [], keys: [], writes: [], panelShown: undefined };
  window.__quillonProbe = probe;
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    probe.writes.push({ key, value: String(value), at: performance.now() });
    if (refuseStoreWrites) throw new DOMException("The store refuses writes", "QuotaExceededError");
    return setItem.call(this, key, value);
  };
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

/** A new 1200 x 800 page with the probe (and `initScripts`) installed, once its first art is
 * painted. */
export async function openProbedPage(browser, url, ...initScripts) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  await context.addInitScript(installPageProbe);
  for (const script of initScripts) await context.addInitScript(script);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.__quillonProbe.painted.length > 0, null, {
    timeout: 20000,
  });
  return { context, page };
}
