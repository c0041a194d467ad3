import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HandBack } from "./handBack";

describe("HandBack", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("reports a burst of changes once, 50 ms after the last", () => {
    const deliver = vi.fn();
    const handBack = new HandBack(deliver);
    for (let i = 0; i < 5; i++) {
      handBack.schedule();
      vi.advanceTimersByTime(30);
    }
    expect(deliver).not.toHaveBeenCalled();
    vi.advanceTimersByTime(19);
    expect(deliver).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(deliver).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(500);
    expect(deliver).toHaveBeenCalledTimes(1);
  });

  it("flushes a waiting report at once and only once", () => {
    const deliver = vi.fn();
    const handBack = new HandBack(deliver);
    handBack.flush();
    expect(deliver).not.toHaveBeenCalled();
    handBack.schedule();
    handBack.flush();
    expect(deliver).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(100);
    expect(deliver).toHaveBeenCalledTimes(1);
  });

  it("drops a cancelled report", () => {
    const deliver = vi.fn();
    const handBack = new HandBack(deliver);
    handBack.schedule();
    handBack.cancel();
    vi.advanceTimersByTime(100);
    handBack.flush();
    expect(deliver).not.toHaveBeenCalled();
  });
});
