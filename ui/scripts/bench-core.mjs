// node scripts/bench-core.mjs MODULE FONT_DIR [ROUNDS [WORKS]]: times the WebAssembly core in Node on the
// works that quillon_bench times natively, called through the bindings as the interface calls
// them: parsing every catalogue font, the font wall's samples with the fonts loaded, 2,000 lines
// of "Standard" at width 200 and one short word. Prints one line per work: "name milliseconds" of
// CPU time, the least of ROUNDS rounds (7 unless given), each repeating the work for at least a
// quarter second: on a shared machine a round is only ever stretched, by others' work.
// CPU time, as the native side is judged, since a busy machine stretches the wall-clock time;
// run Node with --single-threaded so that the time is the core's alone.
import { readFileSync, existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [modulePath, fontDir, roundsArgument, onlyArgument] = process.argv.slice(2);
// A comma-separated list of the works to time (all when not given), for profiling one of them.
const only = onlyArgument === undefined ? undefined : new Set(onlyArgument.split(","));
const roundCount = roundsArgument === undefined ? 7 : Number(roundsArgument);
if (!modulePath || !fontDir || !(Number.isInteger(roundCount) && roundCount > 0)) {
  console.error("usage: node scripts/bench-core.mjs MODULE FONT_DIR [ROUNDS [WORKS]]");
  process.exit(2);
}
const { default: createQuillonCore } = await import(pathToFileURL(resolve(modulePath)).href);
// The module's own loader would fetch the .wasm file, which Node's fetch cannot read from disk.
const core = await createQuillonCore({
  wasmBinary: readFileSync(resolve(modulePath).replace(/\.[cm]?js$/, ".wasm")),
});

const texts = {};
for (const { id } of core.catalogueFonts()) {
  for (const extension of [".flf", ".tlf"]) {
    const path = join(fontDir, id + extension);
    if (existsSync(path)) texts[id] = readFileSync(path, "utf8");
  }
}
const ids = Object.keys(texts);

// The same lines as the native benchmark and scripts/bench.sh: four words a line, drawn by a
// fixed linear congruential sequence.
function manyLines(count, words) {
  const list =
    "pixel scroll demo greets raster copper sprite vector plasma tracker intro crack party logo font shade".split(
      " ",
    );
  let seed = 1n;
  const lines = [];
  for (let line = 0; line < count; line++) {
    const picked = [];
    for (let word = 0; word < words; word++) {
      seed = (seed * 1664525n + 1013904223n) % 4294967296n;
      picked.push(list[Number(seed / 65536n) % list.length]);
    }
    lines.push(picked.join(" "));
  }
  return lines.join("\n");
}

function check(result, what) {
  if (!result.ok) throw new Error(`${what}: ${result.error}`);
}

function parseAll() {
  for (const id of ids) check(core.parseFont(id, texts[id], true), id);
}

const catalogue = core.catalogueFonts().map((font) => font.id);
function wall() {
  for (const font of catalogue) core.generateArt("Hello Wo", { font, width: 120 }, {});
}

// Each call gets options of its own, as the native benchmark makes a RenderOptions per call;
// written out rather than spread from a shared record: V8's copy of it took about a microsecond
// here, more than half of the short word's whole native render, and is no work of the core's.
const lines = manyLines(2000, 4);
function render2000() {
  const options = {
    font: "Standard",
    horizontalLayout: "default",
    verticalLayout: "default",
    width: 200,
  };
  check(core.renderText(lines, options), "2,000 lines");
}
function shortWord() {
  core.renderText("Hello", {
    font: "Standard",
    horizontalLayout: "default",
    verticalLayout: "default",
    width: 80,
  });
}

// The floor under the font wall and the short word: the same calls with nothing to draw, so that
// their time is the crossing into the module and back alone (the arguments checked and read,
// the answer built as a JavaScript value), which the native side never pays.
function wallCalls() {
  for (const font of catalogue) core.generateArt("", { font, width: 120 }, {});
}
function wordCall() {
  core.renderText("", {
    font: "Standard",
    horizontalLayout: "default",
    verticalLayout: "default",
    width: 80,
  });
}

function cpuMs() {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
}

// Reading the CPU clock is a system call of a microsecond or two, as long as a short render: the
// clock is read after batches of calls, each twice the last, so that it adds almost nothing.
function timed(work) {
  const rounds = [];
  for (let round = 0; round < roundCount; round++) {
    let count = 0;
    let batch = 1;
    const start = cpuMs();
    let elapsed;
    do {
      for (let call = 0; call < batch; call++) work();
      count += batch;
      elapsed = cpuMs() - start;
      batch = Math.min(batch * 2, 1024);
    } while (elapsed < 250);
    rounds.push(elapsed / count);
  }
  return Math.min(...rounds);
}

parseAll();
for (const font of catalogue) core.generateArt("Hello Wo", { font, width: 120 }, texts);
for (let i = 0; i < 3; i++) {
  render2000();
  shortWord();
}

console.log(`fonts ${ids.length}`);
const works = {
  parse: parseAll,
  wall,
  lines: render2000,
  word: shortWord,
  wallcalls: wallCalls,
  wordcall: wordCall,
};
for (const [name, work] of Object.entries(works)) {
  if (!only || only.has(name)) console.log(`${name} ${timed(work)}`);
}
