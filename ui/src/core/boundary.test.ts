// The module survives any call: every binding, called a few thousand times with hostile values
// from a fixed seed, either answers or throws an Error with a message (never a bare number, never
// an abort), and leaves no heap bytes or JavaScript handles behind.
import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import type { QuillonCore } from "./generated/quillon_core.mjs";
import { editorCore, type EditorSession, type QuillonEditor } from "../editor/editorCore";
import { declaredMembers } from "../../scripts/check-bindings.mjs";
import { startFreshCore } from "../test/coreInstance";
import { fontPackDir } from "../../build/assets";
import { userFiles } from "../app/userFiles";

type Call = (...args: unknown[]) => unknown;
type Checked = Call & { quillonChecked?: boolean; quillonArity?: number };

const standardFont = readFileSync(path.join(fontPackDir(), "Standard.flf"), "utf8");

// The values a careless or hostile caller hands over: wrong types, edges of int's range and past
// it, unpaired surrogates, long texts and lists that claim to be huge.
const hostileValues: unknown[] = [
  "",
  "a",
  "\uD800ab",
  "\uDC00",
  "x\uDBFF",
  "Standard",
  "double",
  "commas",
  "\u0000",
  "█▓▒░ ╔═╗ 😀",
  "ab\r\ncd\n",
  "flf2a$ 20000000 1 1 0 -2040000000",
  "w".repeat(3000),
  standardFont,
  0,
  1,
  -1,
  2,
  1.5,
  -0,
  100000,
  1e9,
  2 ** 31 - 1,
  -(2 ** 31),
  2 ** 31,
  -2147483649,
  Number.MAX_SAFE_INTEGER,
  NaN,
  Infinity,
  -Infinity,
  true,
  false,
  null,
  undefined,
  1n,
  Symbol("hostile"),
  {},
  [],
  ["a", 1, null],
  { length: 1e9 },
  { length: -5 },
  { length: "many" },
  [{ font: "Standard", art: "x" }, { font: 7 }],
  { padding: 100000, width: 2 ** 31 - 1, font: "Standard", border: "double" },
  { padding: -2147483649, width: NaN, font: null, effects: { scrollText: true, scrollWidth: 1e9 } },
  {
    effects: {
      reflection: true,
      reflectionDepth: 2 ** 31 - 1,
      glitch: true,
      glitchIntensity: -1e9,
      leetSpeak: true,
      leetLevel: 1e9,
      rainbow: true,
      rainbowStyle: "\uD800",
    },
  },
  { segments: { length: 1e9 }, outerPadding: 100000 },
  { segments: new Array(1e8) },
  { segments: [{ text: "\uD800x", padding: 2 ** 31 - 1, font: "Standard" }], outerPadding: 1e9 },
  { Standard: standardFont },
];

// Mulberry32: the same seed gives the same calls on every run.
function seeded(seed: number) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Every call on the core, on the editor's module and on an editor session, by name. The session's
// history grows with its edits, as it should: each round works on a session of its own, deleted at
// the end.
function callsOf(core: QuillonCore, editor: QuillonEditor, session: EditorSession) {
  const calls: [string, Call, number][] = [];
  for (const [prefix, owner] of [
    ["", core],
    ["editor.", editor],
  ] as const) {
    const module = owner as unknown as Record<string, Checked>;
    for (const name of Object.keys(module).sort()) {
      const fn = module[name];
      if (typeof fn === "function" && fn.quillonChecked) {
        calls.push([prefix + name, fn.bind(owner), fn.quillonArity ?? 0]);
      }
    }
  }
  // The calls made without embind, and their argument counts.
  calls.push(["renderText", core.renderText.bind(core) as Call, 2]);
  calls.push(["generateArt", core.generateArt.bind(core) as Call, 3]);
  const prototype = Object.getPrototypeOf(session) as Record<string, Checked>;
  for (const name of Object.getOwnPropertyNames(prototype).sort()) {
    const fn = prototype[name];
    if (typeof fn === "function" && fn.quillonChecked) {
      calls.push([`EditorSession.${name}`, fn.bind(session), fn.quillonArity ?? 0]);
    }
  }
  return calls;
}

// One round: each call `perCall` times with hostile arguments (sometimes one too few or too
// many). Returns what was thrown that is not an Error with a message, and how many calls
// answered.
function hostileRound(calls: [string, Call, number][], seed: number, perCall: number) {
  const random = seeded(seed);
  const pick = () => hostileValues[Math.floor(random() * hostileValues.length)];
  const bad: string[] = [];
  let answered = 0;
  for (const [name, call, arity] of calls) {
    for (let i = 0; i < perCall; i++) {
      const count = Math.max(0, arity + (random() < 0.1 ? (random() < 0.5 ? -1 : 1) : 0));
      const args = Array.from({ length: count }, pick);
      try {
        call(...args);
        answered++;
      } catch (error) {
        if (!(error instanceof Error) || error.message === "") {
          bad.push(`${name}: threw ${typeof error} ${String(error)}`);
        }
      }
    }
  }
  return { bad, answered };
}

describe("the module's boundary", () => {
  it("answers hostile calls of every binding without bare throws, aborts or leaks", async () => {
    const core = await startFreshCore();
    core.parseFont("Standard", standardFont, true);
    const editor = editorCore();
    const round = () => {
      const session = new editor.EditorSession("ab\ncd");
      const calls = callsOf(core, editor, session);
      expect(calls.length).toBeGreaterThan(100);
      const { bad, answered } = hostileRound(calls, 29, 25);
      session.delete();
      // Not every call is turned away at the door: a good share reaches the core.
      expect(answered).toBeGreaterThan(calls.length * 5);
      return bad;
    };
    // The first rounds fill what stays for the module's life: the font cache, the property names,
    // the allocator's blocks (which settle in the second round).
    expect(round()).toEqual([]);
    expect(round()).toEqual([]);
    const before = core.memoryCounts();
    const editorBefore = editor.memoryCounts();
    for (let i = 0; i < 4; i++) expect(round()).toEqual([]);
    const after = core.memoryCounts();
    const editorAfter = editor.memoryCounts();
    expect(after.handles).toBe(before.handles);
    expect(editorAfter.handles).toBe(editorBefore.handles);
    expect(editorAfter.heapBytes).toBeLessThanOrEqual(editorBefore.heapBytes + 1024);
    // The small-block allocator keeps freed blocks on its lists, so the count moves by a few
    // hundred bytes from round to round; the leaks this guards against lost an argument or more on
    // each of the thousands of refused calls, tens of kilobytes a round.
    expect(after.heapBytes).toBeLessThanOrEqual(before.heapBytes + 1024);
    // Still alive: a plain call draws as before.
    const art = core.renderText("ok", { font: "Standard" });
    expect(art).toEqual(core.renderText("ok", { font: "Standard" }));
    expect(art.ok && art.value.split("\n")).toHaveLength(6);
  }, 120_000);

  it("has every call the types declare behind its check", async () => {
    const core = await startFreshCore();
    const declared = declaredMembers(readFileSync(typesFile, "utf8"));
    const editorDeclared = declaredMembers(readFileSync(editorTypesFile, "utf8"));
    const module = core as unknown as Record<string, Checked>;
    const editor = editorCore() as unknown as Record<string, Checked>;
    const session = new (editorCore().EditorSession)("");
    const methods = Object.getPrototypeOf(session) as Record<string, Checked>;
    const unchecked = [
      ...[...(declared.get("QuillonCore") ?? [])]
        .filter((name) => !directCalls.includes(name))
        .filter((name) => !module[name]?.quillonChecked),
      ...[...(editorDeclared.get("QuillonEditor") ?? [])]
        .filter((name) => name !== "EditorSession")
        .filter((name) => !editor[name]?.quillonChecked)
        .map((name) => `editor.${name}`),
      ...[...(editorDeclared.get("EditorSession") ?? [])]
        .filter((name) => !boundObjectMembers.includes(name))
        .filter((name) => !methods[name]?.quillonChecked)
        .map((name) => `EditorSession.${name}`),
    ];
    session.delete();
    expect(declared.get("QuillonCore")?.size).toBeGreaterThan(90);
    expect(editorDeclared.get("EditorSession")?.size).toBeGreaterThan(20);
    expect(unchecked).toEqual([]);
  });

  it("checks the files module's calls as the core's, and its hostile calls throw Errors", async () => {
    const files = (await userFiles()) as unknown as Record<string, Checked>;
    const declared = declaredMembers(readFileSync(filesTypesFile, "utf8")).get("QuillonFiles");
    expect([...(declared ?? [])].filter((name) => !files[name]?.quillonChecked)).toEqual([]);
    expect(declared?.size).toBe(4);
    const calls: [string, Call, number][] = [...(declared ?? [])].map((name) => [
      name,
      files[name].bind(files),
      files[name].quillonArity ?? 0,
    ]);
    const { bad, answered } = hostileRound(calls, 31, 200);
    expect(bad).toEqual([]);
    expect(answered).toBeGreaterThan(calls.length * 20);
    expect(() => files.buildSvg(7, 1, null)).toThrow(
      new TypeError("buildSvg: argument 1 must be a string"),
    );
    expect(() => files.buildSceneFile("art", null, {})).toThrow(TypeError);
    // An unpaired surrogate reaches the builder as U+FFFD, as the core's texts do.
    expect(files.buildSvg("\uD800x", 1, null)).toEqual(files.buildSvg("\uFFFDx", 1, null));
  });

  it.each<[string, (core: QuillonCore) => unknown, unknown]>([
    // An unpaired surrogate is one U+FFFD and the next character stays, in short and long texts.
    [
      "a lone surrogate in a short text",
      (core) => core.renderText("\uD800ab", { font: "Standard" }),
      "\uFFFDab",
    ],
    [
      "a lone surrogate in a long text",
      (core) => core.renderText("\uD800ab" + " ".repeat(300), { font: "Standard" }),
      "\uFFFDab" + " ".repeat(300),
    ],
    ["a lone surrogate in the editor", () => editorTextOf("\uDBFFx"), "\uFFFDx"],
    ["a lone surrogate in an option", (core) => fontOf(core, "\uD800ab"), "\uFFFDab"],
  ])("%s becomes U+FFFD", (_name, call, sameAs) => {
    return startFreshCore().then((core) => {
      core.parseFont("Standard", standardFont, true);
      const expected =
        typeof sameAs === "string" && call.toString().includes("renderText")
          ? core.renderText(sameAs, { font: "Standard" })
          : sameAs;
      expect(call(core)).toEqual(expected);
    });
  });

  it.each<[string, (core: QuillonCore) => unknown, RegExp]>([
    ["padArt 2^31-1", (core) => core.padArt("a", 2 ** 31 - 1), /^padArt: argument 2 .* to 100$/],
    ["padArt 100000", (core) => core.padArt("a", 100000), /^padArt: argument 2 .* to 100$/],
    ["padArt below int", (core) => core.padArt("a", -2147483649), /^padArt: argument 2/],
    ["fillPattern 2^31-1", (core) => core.fillPattern("-=", 2 ** 31 - 1), /^fillPattern: arg/],
    [
      "frameArt 2^31-1",
      (core) => core.frameArt("a", "single", 2 ** 31 - 1, undefined, undefined),
      /^frameArt: argument 3/,
    ],
    ["centerText 2^31-1", (core) => core.centerText("a", 2 ** 31 - 1), /^centerText: argument 2/],
    [
      "buildGreets 2^31-1",
      (core) => core.buildGreets("a", "commas", 2 ** 31 - 1),
      /^buildGreets: argument 3/,
    ],
    [
      "batchArt of a billion",
      (core) => core.batchArt({ length: 1e9 } as never),
      /^batchArt: argument 1 must be a list of 0 to 10000 entries$/,
    ],
    ["a number for a text", (core) => core.padArt(7 as never, 1), /^padArt: argument 1 must be/],
  ])("%s is refused with a message", async (_name, call, message) => {
    const core = await startFreshCore();
    expect(() => call(core)).toThrow(message);
    expect(core.padArt("a", 1)).toBe("   \n a \n   ");
  });

  it.each<[string, (core: QuillonCore) => unknown, unknown]>([
    [
      "generateArt with padding 100000",
      (core) => core.generateArt("a", { font: "Standard", padding: 100000 }, {}),
      { ok: false, error: "The padding must be from 0 to 100.", wanted: [] },
    ],
    [
      "renderComposition with outer padding 1e9",
      (core) => {
        const composition = core.initialComposition();
        composition.segments = composition.segments.map((s) => ({ ...s, font: "Standard" }));
        return core.renderComposition({ ...composition, outerPadding: 1e9 }, {});
      },
      { ok: false, error: "The outer padding must be from 0 to 100.", wanted: [] },
    ],
    [
      "a font whose comment count hides missing data",
      (core) => core.parseFont("x", "flf2a$ 20000000 1 1 0 -2040000000", true).ok,
      false,
    ],
    ["digitsWarning", (core) => core.digitsWarning("Doom"), digitsWarningOfDoom],
    ["unsupportedWarning", (core) => typeof core.unsupportedWarning("Doom"), "string"],
    ["failureWarning", (core) => typeof core.failureWarning("Doom"), "string"],
  ])("%s answers a value", async (_name, call, expected) => {
    const core = await startFreshCore();
    core.parseFont("Standard", standardFont, true);
    expect(call(core)).toEqual(expected);
  });
});

const digitsWarningOfDoom = '"Doom" only supports letters — numbers are ignored';

const typesFile = path.join(__dirname, "../../wasm/quillon_core.d.mts");
const filesTypesFile = path.join(__dirname, "../../wasm/files/quillon_files.d.mts");
const editorTypesFile = path.join(__dirname, "../../wasm/editor/quillon_editor.d.mts");
// Set on the module by direct_calls.js, which checks their texts itself.
const directCalls = ["renderText", "generateArt"];
// What embind gives every object of a bound class.
const boundObjectMembers = ["delete", "isDeleted", "clone", "isAliasOf", "deleteLater"];

function editorTextOf(text: string) {
  const session = new (editorCore().EditorSession)("");
  session.stampBlock(text, 0, 0);
  const out = session.text();
  session.delete();
  return out;
}

function fontOf(core: QuillonCore, font: string) {
  return core.mergeOptions(undefined as never, { font }).font;
}
