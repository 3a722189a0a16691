// The web build's side of the benchmark run (scripts/bench runs it through bench_game): the game in
// Debian's chromium, headless, on software WebGL, at 720x1280, served from 127.0.0.1.
//   node bench/web/bench.js --site DIR --out FILE [--seconds S]
// Measures what a player's phone would pay: the bytes the page downloaded before level 1 took
// touches, the time until then, and the main-thread time of each frame (the page's own clock
// around each frame of the main loop) while the bot cleans level 1 at 60 fixed frames a second.
'use strict';

const fs = require('fs');
const path = require('path');
const {serve, launch, watch} = require('../../tests/web/browser.js');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

function percentile(sorted, p) {
  if (sorted.length === 0) return 0;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function main() {
  const site = option('site', path.join(__dirname, '../../build/web/site'));
  const out = option('out', null);
  const seconds = Number(option('seconds', '20'));
  const {server, url} = await serve(site);
  const {browser, close} = await launch(720, 1280);
  let result;
  try {
    const page = await browser.newPage();
    const log = watch(page);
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
    const first = await page.evaluate(() => window.tavrin.frameMs.length);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const frames = (await page.evaluate((from) => window.tavrin.frameMs.slice(from), first)).sort((a, b) => a - b);
    result = {
      ok: frames.length > 0 && log.errors.length === 0,
      errors: log.errors.slice(0, 5),
      bytesBeforeTouch: bytes,
      pageBytesBeforeTouch: inPlay.bytes,
      msBeforeTouch: inPlay.ms,
      frames: frames.length,
      seconds,
      frameMs: {median: percentile(frames, 50), p99: percentile(frames, 99), max: frames[frames.length - 1] || 0},
    };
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
