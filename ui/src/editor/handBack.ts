// The editor's report of its text to the preview, delayed until changes pause so that typing
// and erase drags do not redraw the preview at every cell.

export const HandBackDelayMs = 50;

export class HandBack {
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly deliver: () => void,
    private readonly delayMs = HandBackDelayMs,
  ) {}

  /** (Re)starts the delay: a newer change cancels the waiting report. */
  schedule(): void {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = undefined;
      this.deliver();
    }, this.delayMs);
  }

  /** Delivers a waiting report at once; nothing when none waits. */
  flush(): void {
    if (this.timer === undefined) return;
    this.cancel();
    this.deliver();
  }

  cancel(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
  }
}
