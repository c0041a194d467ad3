import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  GenerationDelayMillis,
  useGenerationScheduler,
  type GenerationRequest,
} from "./useGenerationScheduler";

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

interface Input {
  text: string;
}

/** A request's end, held until the test opens it with a result or fails it. */
function deferred() {
  let open: (result: string | undefined) => void = () => {};
  let fail: (error: Error) => void = () => {};
  const promise = new Promise<string | undefined>((resolve, reject) => {
    open = resolve;
    fail = reject;
  });
  return { promise, open, fail };
}

/**
 * A scheduler whose requests wait for the gates the test hands out, one per started request in
 * order; `started` records the input and the request of each start.
 */
function renderScheduler() {
  const gates: ReturnType<typeof deferred>[] = [];
  const started: { input: Input; request: GenerationRequest }[] = [];
  const deliver = vi.fn<(result: string, input: Input) => void>();
  const fail = vi.fn<(error: unknown, input: Input) => void>();
  const generate = (input: Input, request: GenerationRequest) => {
    started.push({ input, request });
    const next = deferred();
    gates.push(next);
    return next.promise;
  };
  const hook = renderHook(() => useGenerationScheduler<Input, string>({ generate, deliver, fail }));
  return { scheduler: () => hook.result.current, gates, started, deliver, fail, hook };
}

async function wait(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

describe("the restartable delay", () => {
  it("starts one request for the last of a burst, the whole delay after it", async () => {
    const { scheduler, started } = renderScheduler();
    for (const text of ["a", "ab", "abc"]) {
      scheduler().schedule({ text });
      await wait(GenerationDelayMillis - 1);
    }
    expect(started).toEqual([]);
    await wait(1);
    expect(started.map(({ input }) => input.text)).toEqual(["abc"]);
  });

  it.each([
    ["the same values", { text: "a" }, 0],
    ["a changed value", { text: "b" }, 1],
  ])("following %s restarts the delay only for a change", async (_, next, restarts) => {
    const { scheduler, started } = renderScheduler();
    scheduler().follow({ text: "a" });
    await wait(100);
    scheduler().follow(next);
    await wait(GenerationDelayMillis - 100);
    expect(started.length).toBe(1 - restarts);
    await wait(100);
    expect(started.map(({ input }) => input.text)).toEqual([next.text]);
  });

  it("starts nothing once the component is gone", async () => {
    const { scheduler, started, hook } = renderScheduler();
    scheduler().schedule({ text: "a" });
    hook.unmount();
    await wait(GenerationDelayMillis * 2);
    expect(started).toEqual([]);
  });
});

describe("numbered requests", () => {
  it("lets only the newest deliver when an older one ends later", async () => {
    const { scheduler, gates, started, deliver } = renderScheduler();
    scheduler().schedule({ text: "old" });
    await wait(GenerationDelayMillis);
    scheduler().schedule({ text: "new" });
    await wait(GenerationDelayMillis);
    expect(started.map(({ request }) => request.isCurrent())).toEqual([false, true]);
    gates[1].open("new art");
    await wait(0);
    gates[0].open("old art");
    await wait(0);
    expect(deliver.mock.calls).toEqual([["new art", { text: "new" }]]);
  });

  it("drops an older request's result even when it ends first", async () => {
    const { scheduler, gates, deliver } = renderScheduler();
    scheduler().schedule({ text: "old" });
    await wait(GenerationDelayMillis);
    scheduler().schedule({ text: "new" });
    await wait(GenerationDelayMillis);
    gates[0].open("old art");
    await wait(0);
    expect(deliver).not.toHaveBeenCalled();
    gates[1].open("new art");
    await wait(0);
    expect(deliver).toHaveBeenCalledExactlyOnceWith("new art", { text: "new" });
  });

  it("ignores the failure of an overtaken request and reports the newest's", async () => {
    const { scheduler, gates, deliver, fail } = renderScheduler();
    scheduler().schedule({ text: "old" });
    await wait(GenerationDelayMillis);
    scheduler().schedule({ text: "new" });
    await wait(GenerationDelayMillis);
    gates[0].fail(new Error("old failed"));
    await wait(0);
    expect(fail).not.toHaveBeenCalled();
    gates[1].fail(new Error("new failed"));
    await wait(0);
    expect(fail).toHaveBeenCalledExactlyOnceWith(new Error("new failed"), { text: "new" });
    expect(deliver).not.toHaveBeenCalled();
  });

  it("delivers nothing for a request that gave up", async () => {
    const { scheduler, gates, deliver } = renderScheduler();
    scheduler().schedule({ text: "a" });
    await wait(GenerationDelayMillis);
    gates[0].open(undefined);
    await wait(0);
    expect(deliver).not.toHaveBeenCalled();
  });
});
