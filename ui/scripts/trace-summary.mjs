// Summaries of a Chromium trace (as playwright-core's browser.startTracing records it): the page's
// main-thread time by kind of work (self time, nested events subtracted) and the JavaScript
// functions that took the most time by sampling. For looking at where the interface's time goes.

/** The renderer main thread with the most events: the page under study. */
function mainThread(events) {
  const names = events.filter((e) => e.ph === "M" && e.name === "thread_name");
  const counts = new Map();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  let best;
  for (const n of names) {
    if (n.args?.name !== "CrRendererMain") continue;
    const key = `${n.pid}:${n.tid}`;
    if (!best || (counts.get(key) ?? 0) > (counts.get(best) ?? 0)) best = key;
  }
  return best;
}

/** Self time (ms) of each event name on the thread within [from, to] (trace microseconds). */
export function selfTimes(events, from = -Infinity, to = Infinity) {
  const thread = mainThread(events);
  const spans = events
    .filter((e) => e.ph === "X" && `${e.pid}:${e.tid}` === thread && e.ts >= from && e.ts <= to)
    .map((e) => ({ name: e.name, start: e.ts, end: e.ts + (e.dur ?? 0), tdur: e.tdur ?? 0 }))
    .sort((a, b) => a.start - b.start || b.end - a.end);
  const self = new Map();
  const selfCpu = new Map();
  const stack = [];
  const add = (map, name, us) => map.set(name, (map.get(name) ?? 0) + us / 1000);
  for (const span of spans) {
    while (stack.length && stack.at(-1).end <= span.start) stack.pop();
    const parent = stack.at(-1);
    if (parent) {
      add(self, parent.name, -(Math.min(span.end, parent.end) - span.start));
      add(selfCpu, parent.name, -span.tdur);
    }
    add(self, span.name, span.end - span.start);
    add(selfCpu, span.name, span.tdur);
    stack.push(span);
  }
  const top = spans.filter((s) => s.name === "RunTask");
  const busy = top.reduce((sum, s) => sum + (s.end - s.start), 0) / 1000;
  const cpu = top.reduce((sum, s) => sum + (s.tdur ?? 0), 0) / 1000;
  const longest = Math.max(0, ...top.map((s) => (s.end - s.start) / 1000));
  return { self, selfCpu, busy, cpu, longest, tasks: top.length };
}

/** Self time (ms) of each sampled JavaScript function on the page's profile. */
export function jsSelfTimes(events) {
  const nodes = new Map();
  const self = new Map();
  let samples = [];
  let deltas = [];
  for (const e of events) {
    if (e.name !== "ProfileChunk") continue;
    const profile = e.args?.data?.cpuProfile;
    for (const node of profile?.nodes ?? []) nodes.set(`${e.id}:${node.id}`, node);
    samples = samples.concat((profile?.samples ?? []).map((s) => `${e.id}:${s}`));
    deltas = deltas.concat(e.args?.data?.timeDeltas ?? []);
  }
  for (let i = 0; i < samples.length - 1; i++) {
    const node = nodes.get(samples[i]);
    if (!node) continue;
    const { functionName, url, lineNumber } = node.callFrame;
    const where = url ? `${url.split("/").at(-1)}:${lineNumber}` : "";
    const key = `${functionName || "(anonymous)"} ${where}`.trim();
    self.set(key, (self.get(key) ?? 0) + deltas[i + 1] / 1000);
  }
  return self;
}

export function printTop(title, map, count = 15) {
  console.log(title);
  const rows = [...map].sort((a, b) => b[1] - a[1]).slice(0, count);
  for (const [name, ms] of rows) console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${name}`);
}
