// Work that follows typing waits for a pause: each change starts the delay again, and only when it
// runs out does a request start. Requests are numbered, and only the newest may deliver: one that
// a newer request has overtaken is dropped, whether it ends with a result or with a failure.
import { useCallback, useEffect, useRef } from "react";

export const GenerationDelayMillis = 150;

export interface GenerationRequest {
  /** Whether no newer request has started since this one. */
  isCurrent: () => boolean;
}

export interface GenerationSchedulerHandlers<Input, Result> {
  /** Runs one request; undefined means it gave up (it noticed it was overtaken). */
  generate: (input: Input, request: GenerationRequest) => Promise<Result | undefined>;
  /** Receives the result of a request that is still the newest when it ends. */
  deliver: (result: Result, input: Input) => void;
  /** Receives the failure of a request that is still the newest; without it the failure rises. */
  fail?: (error: unknown, input: Input) => void;
}

export interface GenerationScheduler<Input> {
  /** Starts the delay again, for `input`. */
  schedule: (input: Input) => void;
  /** As `schedule`, unless `input` holds exactly the values last scheduled. */
  follow: (input: Input) => void;
  /**
   * For art delivered some other way (greets, a transform, a batch, restored art): no request
   * waiting or under way may replace it. The answer tells whether anything has overtaken it since.
   */
  supersede: () => () => boolean;
  /** As `supersede`, and `input` counts as generated already: following it starts nothing. */
  adopt: (input: Input) => void;
}

function sameFields<Input extends object>(a: Input, b: Input): boolean {
  const keys = Object.keys(a) as (keyof Input)[];
  return keys.length === Object.keys(b).length && keys.every((key) => a[key] === b[key]);
}

export function useGenerationScheduler<Input extends object, Result>(
  handlers: GenerationSchedulerHandlers<Input, Result>,
  delayMillis = GenerationDelayMillis,
): GenerationScheduler<Input> {
  // The handlers of the latest render: a request started earlier delivers through them.
  const latest = useRef(handlers);
  latest.current = handlers;
  const counter = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const scheduled = useRef<Input | null>(null);

  const run = useCallback(async (input: Input) => {
    const n = ++counter.current;
    const isCurrent = () => counter.current === n;
    try {
      const result = await latest.current.generate(input, { isCurrent });
      if (result !== undefined && isCurrent()) latest.current.deliver(result, input);
    } catch (error) {
      if (!isCurrent()) return;
      const { fail } = latest.current;
      if (!fail) throw error;
      fail(error, input);
    }
  }, []);

  const schedule = useCallback(
    (input: Input) => {
      scheduled.current = input;
      clearTimeout(timer.current);
      timer.current = setTimeout(() => void run(input), delayMillis);
    },
    [run, delayMillis],
  );

  const follow = useCallback(
    (input: Input) => {
      const last = scheduled.current;
      if (last && sameFields(last, input)) return;
      schedule(input);
    },
    [schedule],
  );

  const supersede = useCallback(() => {
    clearTimeout(timer.current);
    const n = ++counter.current;
    return () => counter.current === n;
  }, []);

  const adopt = useCallback(
    (input: Input) => {
      supersede();
      scheduled.current = input;
    },
    [supersede],
  );

  useEffect(
    () => () => {
      clearTimeout(timer.current);
      scheduled.current = null;
    },
    [],
  );

  return { schedule, follow, supersede, adopt };
}
