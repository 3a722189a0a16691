// The browser the web build is played in: the site served from 127.0.0.1 by a small static
// server of the test's own, and Debian's chromium, headless, driven through puppeteer-core.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the files below root, nothing outside it, gzipped for a browser that takes it, as a
// web server or CDN would (compressed once, kept in memory).
function serve(root) {
  const base = fs.realpathSync(root);
  const gzipped = new Map();
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    // The game's page names its icon itself; another page of the site (a JSON file) asks for one.
    if (url.pathname === '/favicon.ico') {
      response.writeHead(204).end();
      return;
    }
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    let real;
    try {
      real = fs.realpathSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (!real.startsWith(base + path.sep) || !fs.statSync(real).isFile()) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(real);
    const headers = {'Content-Type': Types[path.extname(real)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      if (!gzipped.has(real)) gzipped.set(real, zlib.gzipSync(body, {level: 6}));
      body = gzipped.get(real);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

// TAVRIN_CHROMIUM, else chromium (or chromium-browser) on PATH.
function findChromium() {
  if (process.env.TAVRIN_CHROMIUM) return process.env.TAVRIN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/setup installs Debian\'s); or set TAVRIN_CHROMIUM');
}

// A fresh profile each time; the network flags keep it from calling home on a closed network,
// where it would hang. The sandbox cannot run as root, so only root goes without it.
async function launch(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${width},${height}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: {width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true},
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// Every console line and page error of a page, with a way to wait for a line.
function watch(page) {
  const lines = [];
  const errors = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    if (message.type() === 'error') errors.push(text);
    for (const w of waiters.slice()) {
      if (w.pattern.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => errors.push('page error: ' + error.message));
  page.on('requestfailed', (request) => errors.push('request failed: ' + request.url()));
  return {
    lines,
    errors,
    // Resolves with the first line (from now on, or already seen when `seen`) matching pattern.
    waitFor(pattern, ms, seen = false) {
      if (seen) {
        const found = lines.find((line) => pattern.test(line));
        if (found) return Promise.resolve(found);
      }
      return new Promise((resolve, reject) => {
        const w = {pattern};
        const timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`no console line like ${pattern} within ${ms} ms`));
        }, ms);
        w.resolve = (line) => {
          clearTimeout(timer);
          resolve(line);
        };
        waiters.push(w);
      });
    },
  };
}

module.exports = {serve, launch, watch};
