// node scripts/profile-summary.mjs PROFILE.cpuprofile [COUNT]: where a V8 CPU profile of
// bench-core.mjs spent its samples, as one line: the share in the WebAssembly module's code, in
// its JavaScript glue (the bindings' argument checks, conversions and text decoding), in the
// benchmark's own loop, and in the engine (garbage collection, the program, Node's start), then
// the COUNT (5 unless given) functions with the most samples of their own.
import { readFileSync } from "node:fs";

const [path, countArgument] = process.argv.slice(2);
const count = countArgument === undefined ? 5 : Number(countArgument);
if (!path || !(Number.isInteger(count) && count >= 0)) {
  console.error("usage: node scripts/profile-summary.mjs PROFILE.cpuprofile [COUNT]");
  process.exit(2);
}
const profile = JSON.parse(readFileSync(path, "utf8"));

function placeOf({ functionName, url }) {
  if (url.startsWith("wasm://") || functionName.startsWith("wasm-function")) return "module";
  if (/quillon_core[^/]*\.[cm]?js$/.test(url)) return "glue";
  if (url.endsWith("bench-core.mjs")) return "benchmark";
  return "engine";
}

// A C++ name without its arguments, templates and namespace (a lambda counts as its function).
function shortName({ functionName, url }) {
  if (!functionName) return "(" + (url || "program") + ")";
  let name = functionName.replace(/^void /, "").replaceAll("(anonymous namespace)::", "");
  const open = name.search(/[(<]/);
  if (open > 0) name = name.slice(0, open);
  return name.replace(/^quillon::/, "");
}

const places = { module: 0, glue: 0, benchmark: 0, engine: 0 };
const functions = new Map();
let total = 0;
for (const node of profile.nodes) {
  const hits = node.hitCount ?? 0;
  if (hits === 0) continue;
  total += hits;
  places[placeOf(node.callFrame)] += hits;
  const name = shortName(node.callFrame);
  functions.set(name, (functions.get(name) ?? 0) + hits);
}
const share = (hits) => `${((100 * hits) / Math.max(total, 1)).toFixed(0)}%`;
console.log(
  `module ${share(places.module)}, glue ${share(places.glue)}, ` +
    `benchmark ${share(places.benchmark)}, engine ${share(places.engine)}`,
);
const top = [...functions].sort((a, b) => b[1] - a[1]).slice(0, count);
console.log(top.map(([name, hits]) => `${name} ${share(hits)}`).join(", "));
