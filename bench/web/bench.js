// The web build's side of the benchmark run (scripts/bench runs it through bench_game): the game in
// Debian's chromium, headless, on software WebGL, at 720x1280, served from 127.0.0.1.
//   node bench/web/bench.js --site DIR --out FILE [--seconds S] [--trace FILE]
// Measures what a player's phone would pay: the bytes the page downloaded before level 1 took
// touches, the time until then, and the main-thread time of each frame (the page's own clock
// around each frame of the main loop) while the bot cleans level 1 at 60 fixed frames a second.
//
// Slow frames are told apart by what they waited for. The WebGL calls that chromium answers with
// a round trip to its GPU process (the page's thread stops until that process has run everything
// queued before the call, on a software renderer up to a whole compositor frame) are timed in
// every frame; a slow frame is put down to the largest of them, or to the game's own work when none
// took long. Each slow frame is listed with its waits and the game's log lines of that frame.
// The saves' writes into IndexedDB are counted and timed beside the frames (storeWrites).
// --trace FILE also writes a chrome trace of the measured seconds (open it in chrome://tracing or
// DevTools; a build linked with --profiling-funcs names the game's functions in its samples), and
// lists each slow frame's wall time beside the CPU time its thread used (trace-frames.js).
'use strict';

const fs = require('fs');
const path = require('path');
const {serve, launch, watch} = require('../../tests/web/browser.js');
const {slowFrames, readTrace} = require('./trace-frames.js');

// Above this a frame is slow: half of a 60 Hz frame.
const SlowMs = 8;
// A wait shorter than this is not worth naming.
const WaitMs = 1;

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

function percentile(sorted, p) {
  if (sorted.length === 0) return 0;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// Runs in the page before its own scripts: times the round-trip WebGL calls and the game's log
// lines, frame by frame (a frame is one animation-frame callback, the main loop's).
function instrument(waitMs) {
  const RoundTrips = [
    'getError',
    'getBufferSubData',
    'checkFramebufferStatus',
    'getShaderParameter',
    'getProgramParameter',
    'getShaderInfoLog',
    'getProgramInfoLog',
    'getUniformLocation',
    'getAttribLocation',
    'getActiveUniform',
    'getExtension',
    'getSupportedExtensions',
    'finish',
  ];
  const bench = (window.tavrinBench = {frames: [], lines: [], stores: []});
  let current = null;
  const proto = WebGL2RenderingContext.prototype;
  const timed = (name, call) =>
    function (...args) {
      const start = performance.now();
      try {
        return call.apply(this, args);
      } finally {
        const ms = performance.now() - start;
        if (current) {
          current.calls[name] = (current.calls[name] || 0) + 1;
          if (ms >= waitMs) current.waits[name] = (current.waits[name] || 0) + ms;
        }
      }
    };
  for (const name of RoundTrips) proto[name] = timed(name, proto[name]);
  // readPixels into the page's memory waits too; into a pixel-pack buffer (an offset) it does not.
  const readPixels = proto.readPixels;
  const readNow = timed('readPixels', readPixels);
  proto.readPixels = function (...args) {
    return (typeof args[6] === 'number' ? readPixels : readNow).apply(this, args);
  };
  for (const level of ['log', 'warn', 'error']) {
    const print = console[level].bind(console);
    console[level] = (...args) => {
      if (current) current.lines.push(String(args[0]).slice(0, 160));
      print(...args);
    };
  }
  // The saves' copies into IndexedDB (the store's flush after each commit): the clone of a file's
  // bytes is made on the page's thread, in a task of its own between frames.
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, ...rest) {
    const start = performance.now();
    try {
      return put.call(this, value, ...rest);
    } finally {
      const bytes = value && value.contents ? value.contents.byteLength : 0;
      if (bench.stores.length < 100000) bench.stores.push({at: start, ms: performance.now() - start, bytes, inFrame: !!current});
    }
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      current = {start: performance.now(), ms: 0, waits: {}, calls: {}, lines: []};
      try {
        callback(time);
      } finally {
        current.ms = performance.now() - current.start;
        if (bench.frames.length < 100000) bench.frames.push(current);
        current = null;
      }
    });
}

// Every round trip made while the level was played, however short: a game in play should make
// none (a shader compiled or a target made mid-level waits on the next busy frame).
function roundTrips(frames) {
  const totals = {};
  for (const frame of frames) {
    for (const [name, calls] of Object.entries(frame.calls)) {
      const entry = (totals[name] = totals[name] || {calls: 0, frames: 0});
      entry.calls += calls;
      entry.frames++;
    }
  }
  return totals;
}

// Slow frames grouped by their largest wait, and the slowest of them in full.
function causes(frames) {
  const slow = frames.filter((f) => f.ms > SlowMs);
  const byCause = {};
  for (const frame of slow) {
    const waits = Object.entries(frame.waits).sort((a, b) => b[1] - a[1]);
    const cause = waits.length && waits[0][1] >= SlowMs / 2 ? waits[0][0] : 'the game\'s own work';
    const entry = (byCause[cause] = byCause[cause] || {frames: 0, ms: 0, max: 0});
    entry.frames++;
    entry.ms += frame.ms;
    entry.max = Math.max(entry.max, frame.ms);
  }
  for (const entry of Object.values(byCause)) entry.ms = Math.round(entry.ms * 10) / 10;
  const round = (x) => Math.round(x * 10) / 10;
  const slowest = slow
    .slice()
    .sort((a, b) => b.ms - a.ms)
    .slice(0, 12)
    .map((f) => ({
      ms: round(f.ms),
      waits: Object.fromEntries(Object.entries(f.waits).map(([k, v]) => [k, round(v)])),
      lines: f.lines.slice(0, 4),
    }));
  return {slowMs: SlowMs, slowFrames: slow.length, byCause, slowest};
}

async function main() {
  const site = option('site', path.join(__dirname, '../../build/web/site'));
  const out = option('out', null);
  const trace = option('trace', null);
  const seconds = Number(option('seconds', '20'));
  const {server, url} = await serve(site);
  const {browser, close} = await launch(720, 1280);
  let result;
  try {
    const page = await browser.newPage();
    const log = watch(page);
    await page.evaluateOnNewDocument(instrument, WaitMs);
    // Every byte the page took over the network, as the browser counted it (headers included).
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    let counting = true;
    cdp.on('Network.loadingFinished', (event) => {
      if (counting) bytes += event.encodedDataLength;
    });
    await page.goto(url + '?autoplay&fixed-dt=0.0166667&seed=1');
    await log.waitFor(/web: the level is in play/, 120000, true);
    counting = false;
    const inPlay = await page.evaluate(() => ({ms: window.tavrin.inPlayAt, bytes: window.tavrin.bytesAtPlay}));
    const first = await page.evaluate(() => ({
      page: window.tavrin.frameMs.length,
      bench: window.tavrinBench.frames.length,
      at: performance.now(),
    }));
    if (trace) {
      await page.tracing.start({
        path: trace,
        // DevTools' own set, with the GPU client's waits and V8's samples of the game's functions.
        categories: [
          'devtools.timeline',
          'disabled-by-default-devtools.timeline',
          'disabled-by-default-devtools.timeline.frame',
          'toplevel',
          'blink',
          'v8',
          'v8.execute',
          'disabled-by-default-v8.cpu_profiler',
          'disabled-by-default-v8.gc',
          'gpu',
        ],
      });
    }
    await new Promise((r) => setTimeout(r, seconds * 1000));
    if (trace) await page.tracing.stop();
    const measured = await page.evaluate(
      (from) => ({
        page: window.tavrin.frameMs.slice(from.page),
        bench: window.tavrinBench.frames.slice(from.bench),
        stores: window.tavrinBench.stores.filter((s) => s.at >= from.at),
      }),
      first
    );
    const frames = measured.page.slice().sort((a, b) => a - b);
    result = {
      ok: frames.length > 0 && log.errors.length === 0,
      errors: log.errors.slice(0, 5),
      bytesBeforeTouch: bytes,
      pageBytesBeforeTouch: inPlay.bytes,
      msBeforeTouch: inPlay.ms,
      frames: frames.length,
      seconds,
      frameMs: {
        median: percentile(frames, 50),
        p95: percentile(frames, 95),
        p99: percentile(frames, 99),
        max: frames[frames.length - 1] || 0,
      },
      slow: causes(measured.bench),
      roundTrips: roundTrips(measured.bench),
      storeWrites: {
        count: measured.stores.length,
        bytes: measured.stores.reduce((sum, s) => sum + s.bytes, 0),
        maxMs: measured.stores.reduce((most, s) => Math.max(most, s.ms), 0),
      },
    };
    // The trace tells the slow frames the game worked through from those its thread waited in.
    if (trace) result.traced = slowFrames(readTrace(trace), SlowMs);
  } catch (error) {
    result = {ok: false, error: error.message};
  } finally {
    await close();
    server.close();
  }
  const text = JSON.stringify(result, null, 2);
  if (out) fs.writeFileSync(out, text + '\n');
  else console.log(text);
  process.exitCode = result.ok ? 0 : 1;
}

main();
