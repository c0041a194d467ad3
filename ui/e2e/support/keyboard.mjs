// Key presses as a user makes them, into whatever has the focus.
export class Keyboard {
  constructor(page) {
    this.page = page;
  }

  /** A chord such as "Control+Shift+C". */
  chord(keys) {
    return this.page.keyboard.press(keys);
  }

  /** Types letter by letter, `delay` milliseconds apart. */
  type(text, delay = 40) {
    return this.page.keyboard.type(text, { delay });
  }

  /**
   * Types with roll-over, as fast typists do: each key goes down before the previous one comes
   * up.
   */
  async roll(text) {
    const keyOf = (ch) => (ch === " " ? "Space" : ch);
    let held = null;
    for (const ch of text) {
      await this.page.keyboard.down(keyOf(ch));
      if (held) await this.page.keyboard.up(held);
      held = keyOf(ch);
    }
    if (held) await this.page.keyboard.up(held);
  }

  selectAll() {
    return this.page.keyboard.press("Control+A");
  }

  press(key, times = 1) {
    return Array.from({ length: times }).reduce(
      (done) => done.then(() => this.page.keyboard.press(key)),
      Promise.resolve(),
    );
  }
}
