// The slow frames of a chrome trace (bench.js --trace FILE), told apart by where their time went:
//   node bench/web/trace-frames.js TRACE [SLOW_MS]
// A frame is one animation-frame callback on the page's main thread. Its wall time beside its
// thread time (the CPU the thread used) says whether the game worked through it or the thread
// waited: on the GPU process's answer, or off the CPU altogether on a loaded machine. Each slow
// frame is listed with the events inside it that took the most wall time.
'use strict';

const fs = require('fs');

// Below this share of its wall time on the CPU, a frame mostly waited.
const WorkingShare = 0.5;

function slowFrames(events, slowMs) {
  const frames = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X');
  if (frames.length === 0) return {frames: 0, slow: []};
  const {pid, tid} = frames[0];
  const mainThread = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.dur > 0);
  const slow = frames
    .filter((f) => f.dur > slowMs * 1000)
    .sort((a, b) => b.dur - a.dur)
    .map((f) => {
      const inside = {};
      for (const e of mainThread) {
        if (e === f || e.ts < f.ts || e.ts >= f.ts + f.dur || e.dur < 300) continue;
        const entry = (inside[e.name] = inside[e.name] || {ms: 0, cpuMs: 0});
        entry.ms += e.dur / 1000;
        entry.cpuMs += (e.tdur || 0) / 1000;
      }
      const ms = f.dur / 1000;
      const cpuMs = (f.tdur || 0) / 1000;
      const round = (x) => Math.round(x * 10) / 10;
      return {
        ms: round(ms),
        cpuMs: round(cpuMs),
        cause: cpuMs >= WorkingShare * ms ? "the game's own work" : 'the thread waited or was off the CPU',
        inside: Object.entries(inside)
          .sort((a, b) => b[1].ms - a[1].ms)
          .slice(0, 6)
          .map(([name, e]) => `${name} ${round(e.ms)} ms (${round(e.cpuMs)} on the CPU)`),
      };
    });
  return {frames: frames.length, slow};
}

function readTrace(file) {
  const trace = JSON.parse(fs.readFileSync(file, 'utf8'));
  return Array.isArray(trace) ? trace : trace.traceEvents;
}

module.exports = {slowFrames, readTrace};

if (require.main === module) {
  const [file, slowMs] = process.argv.slice(2);
  if (!file) {
    console.error('usage: node bench/web/trace-frames.js TRACE [SLOW_MS]');
    process.exit(2);
  }
  console.log(JSON.stringify(slowFrames(readTrace(file), Number(slowMs || 8)), null, 2));
}
