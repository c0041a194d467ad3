// The text's way between the text box, the main window and the store, under every order of
// events that used to set two copies of it chasing each other: keys landing in one commit, a
// clear while the Simple panel is away, the panel built afresh, a store that refuses writes.
// Events reach the page as a browser delivers them, outside React's test batching, so its work
// runs on the (fake) timers as it would between frames, and a re-rendering that never ends runs
// into the timers' loop limit instead of hanging the test.
import { fireEvent } from "@testing-library/dom";
import { render, screen } from "@testing-library/react";
import { Profiler } from "react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { serveFontPack } from "../test/fontPack";
import { MainWindow } from "./MainWindow";

let writes: { key: string; value: string }[] = [];
let refusing = false;
let commits = 0;

const actEnvironment = globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean };
beforeAll(() => {
  actEnvironment.IS_REACT_ACT_ENVIRONMENT = false;
});
afterAll(() => {
  actEnvironment.IS_REACT_ACT_ENVIRONMENT = true;
});

beforeEach(() => {
  localStorage.clear();
  serveFontPack();
  vi.useFakeTimers();
  writes = [];
  refusing = false;
  commits = 0;
  const setItem = Storage.prototype.setItem;
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (
    this: Storage,
    key: string,
    value: string,
  ) {
    writes.push({ key, value });
    if (refusing) throw new DOMException("The store refuses writes", "QuotaExceededError");
    setItem.call(this, key, value);
  });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const settle = (ms = 1000) => vi.advanceTimersByTimeAsync(ms);

const textBox = () => screen.queryByLabelText<HTMLTextAreaElement>("Text to generate ASCII art");
const chord = (key: string) => fireEvent.keyDown(window, { key, ctrlKey: true, shiftKey: true });
const change = (value: string) => fireEvent.change(textBox()!, { target: { value } });

function countCommit() {
  commits++;
}

/** One step a user takes; keys given together land in one task, and so in one commit. */
type Step =
  | { type: string }
  | { together: string[] }
  | "clear"
  | "fold"
  | "unfold"
  | "composition"
  | "simple"
  | "refuse writes";

function apply(step: Step) {
  if (typeof step === "object" && "type" in step) change(step.type);
  else if (typeof step === "object") step.together.forEach(change);
  else if (step === "clear") chord("C");
  else if (step === "fold" || step === "unfold") chord("S");
  else if (step === "refuse writes") refusing = true;
  else
    fireEvent.click(
      screen.getByRole("tab", { name: step === "simple" ? "Simple" : "Composition" }),
    );
}

/** Keys typed one by one: the text after each of them. */
const typed = (text: string): Step[] =>
  Array.from(text, (_, i) => ({ type: text.slice(0, i + 1) }));

describe("the text's flow", () => {
  // The text box's text and the stored text at the end; a refusing store keeps the text of the
  // start.
  it.each<[string, Step[], string, string]>([
    ["typing key by key", typed("greets"), "greets", "greets"],
    [
      "two keys landing in one commit",
      [{ together: ["g", "gr"] }, { together: ["gre", "gree"] }, { type: "greet" }],
      "greet",
      "greet",
    ],
    ["typing, then a clear", [...typed("hi"), "clear"], "", ""],
    ["a clear, then typing", ["clear", ...typed("yo")], "yo", "yo"],
    ["a clear while the sidebar is folded", [...typed("hi"), "fold", "clear", "unfold"], "", ""],
    [
      "a clear while Composition is shown",
      [...typed("hi"), "composition", "clear", "simple"],
      "",
      "",
    ],
    ["the panel folded away and back", [...typed("hi"), "fold", "unfold"], "hi", "hi"],
    [
      "a refusing store, then the panel folded away and back",
      ["refuse writes", ...typed("hi"), "fold", "unfold"],
      "hi",
      "Stronger Than All",
    ],
    [
      "a refusing store, a clear while away, then typing",
      ["refuse writes", "fold", "clear", "unfold", ...typed("ok")],
      "ok",
      "Stronger Than All",
    ],
  ])("%s", async (_, steps, shown, stored) => {
    render(
      <Profiler id="window" onRender={countCommit}>
        <MainWindow />
      </Profiler>,
    );
    await settle();
    const before = writes.length;
    for (const step of steps) {
      apply(step);
      await settle(10);
    }
    await settle();

    expect(textBox()!.value).toBe(shown);
    expect(localStorage.getItem("quillon-text")).toBe(stored);
    const changes = steps
      .map((step) =>
        step === "clear"
          ? 1
          : typeof step !== "object"
            ? 0
            : "together" in step
              ? step.together.length
              : 1,
      )
      .reduce((sum, n) => sum + n, 0);
    const textWrites = writes.slice(before).filter((write) => write.key === "quillon-text");
    expect(textWrites.length).toBeLessThanOrEqual(changes);

    const [writesAtRest, commitsAtRest] = [writes.length, commits];
    await settle();
    expect(writes.length).toBe(writesAtRest);
    expect(commits).toBe(commitsAtRest);
  });
});
