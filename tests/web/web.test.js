// The web build played in a real browser: Debian's chromium, headless, on the site that
// scripts/web/build laid out (TAVRIN_WEB_SITE, by default build/web/site), served from 127.0.0.1.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {test} = require('node:test');
const {serve, launch, watch} = require('./browser.js');

const site = process.env.TAVRIN_WEB_SITE || path.join(__dirname, '../../build/web/site');
const PlayerKey = 'kestrel_loom_player_key';
// Level 1 played by the bot at 30 fixed frames a game second, on the software renderer.
const LevelMs = 300000;

// The player record as the page's IndexedDB holds it: the store file copied out of IDBFS, read
// with SQLite's own shell.
async function storedRecord(page) {
  const bytes = await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(new Error('no IndexedDB /data'));
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
          const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/prefs.sqlite');
          get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
          get.onerror = () => reject(get.error);
        };
      })
  );
  if (!bytes) return null;
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-store-')), 'prefs.sqlite');
  fs.writeFileSync(file, Buffer.from(bytes));
  const text = execFileSync('sqlite3', [file, `SELECT value FROM prefs WHERE key = '${PlayerKey}'`]).toString().trim();
  fs.rmSync(path.dirname(file), {recursive: true, force: true});
  return text || null;
}

async function waitForRecord(page, accept, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const text = await storedRecord(page);
    if (text && accept(JSON.parse(text))) return text;
    if (Date.now() > end) throw new Error('the stored record never changed as expected; last: ' + text);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// A screenshot with a picture in it: many colours, not one flat fill.
async function distinctColours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

test('the web build in chromium', {timeout: 15 * 60 * 1000}, async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no web build at ${site} (scripts/web/build makes it)`);
  const {server, url} = await serve(site);
  const {browser, close} = await launch(360, 640);
  t.after(async () => {
    await close();
    server.close();
  });
  const shots = process.env.TAVRIN_WEB_SHOTS;
  let record = null;

  await t.test('plays level 1 to its LevelPass, with no console error', async (t) => {
    const page = await browser.newPage();
    const log = watch(page);
    await page.goto(url + '?autoplay&fixed-dt=0.033&seed=3');
    await log.waitFor(/web: the level is in play/, 60000, true);
    const bytes = await page.evaluate(() => window.tavrin.bytesAtPlay);
    assert.ok(bytes > 0, 'the page counted what it downloaded before play');
    // Mid-scrape: the bot's tool is on the pane.
    await new Promise((r) => setTimeout(r, 4000));
    const png = await page.screenshot({type: 'png'});
    if (shots) fs.writeFileSync(path.join(shots, 'level1-mid-scrape.png'), png);
    const colours = await distinctColours(page, png);
    assert.ok(colours > 200, `level 1 on screen has only ${colours} colours`);
    // The server configuration came through the browser's fetch, from beside the page.
    await log.waitFor(/server configuration applied/, 10000, true);
    await log.waitFor(/"event":"Tavrin_LevelPass"|"event":"LevelPass"/, LevelMs, true);
    record = await waitForRecord(page, (r) => r.level >= 2, 10000);
    t.diagnostic('stored record: ' + record);
    // A float of the record is written as the desktop writes it: its shortest digits as a float
    // (nine at most), never the double it widens to.
    const percent = record.match(/"skinPercent":(-?[0-9.eE+-]+)/);
    assert.ok(percent, 'the record has its skin progress');
    assert.ok(percent[1].replace(/^-?0*\.?0*|[.eE].*$|\./g, '').length <= 9, percent[1]);
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  await t.test('a reload keeps the level won, the stored record reading the same', async () => {
    assert.ok(record, 'level 1 was won first');
    const page = await browser.newPage();
    const log = watch(page);
    await page.goto(url);
    await log.waitFor(/web: the level is in play/, 60000, true);
    const level = JSON.parse(record).level;
    await log.waitFor(new RegExp(`level path:.*Level ${level}$`), 10000, true);
    // What the save holds reads back the same, text for text; only the day's login count may
    // have moved on with the new visit.
    const again = await storedRecord(page);
    const members = (text) => text.replace(/"(lastLoginDay|consecutiveLoginDays)":-?\d+,?/g, '');
    assert.equal(members(again), members(record));
    // The browser's back navigation is the back key: the level screen goes home.
    const home = log.waitFor(/back from level \d+ to Tavrin_MenuScene/, 15000);
    await page.evaluate(() => history.back());
    await home;
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  await t.test('the page turns with the phone, and going to the background pauses the game and schedules the reminders', async () => {
    const page = await browser.newPage();
    const log = watch(page);
    // Remote values from the address's query, over the (empty) remote_config.json beside the page.
    await page.goto(url + '?remote.abGroup=b&remote.interval=45');
    await log.waitFor(/remote config ready, 2 values/, 30000, true);
    await log.waitFor(/web: the level is in play/, 60000, true);
    // Turned to landscape and back, at a phone's pixel ratio: the canvas follows the viewport.
    // Each wait is set before its change: the game may answer before setViewport returns.
    const landscape = log.waitFor(/Engine window 1280x720/, 15000);
    await page.setViewport({width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await landscape;
    const portrait = log.waitFor(/Engine window 360x640/, 15000);
    await page.setViewport({width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await portrait;
    const setHidden = (hidden) =>
      page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {value: h, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await setHidden(true);
    await log.waitFor(/OnApplicationPause:True/, 15000, true);
    assert.equal(await page.evaluate(() => window.tavrin.reminders.length), 14);
    await setHidden(false);
    await log.waitFor(/OnApplicationPause:False/, 15000, true);
    assert.equal(await page.evaluate(() => window.tavrin.reminders.length), 0);
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  await t.test('a second tab waits for the first, so two never save over each other', async () => {
    const first = await browser.newPage();
    const firstLog = watch(first);
    await first.goto(url);
    await firstLog.waitFor(/web: the level is in play/, 60000, true);
    const second = await browser.newPage();
    const secondLog = watch(second);
    await second.goto(url);
    await secondLog.waitFor(/web: the game is open in another tab/, 15000, true);
    // Still waiting a moment later: it never opened the store.
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok(!secondLog.lines.some((line) => /web: the level is in play/.test(line)), 'the second tab started too');
    await first.close();
    await secondLog.waitFor(/web: the other tab is gone; starting here/, 15000, true);
    await secondLog.waitFor(/web: the level is in play/, 60000, true);
    assert.deepEqual(firstLog.errors, []);
    assert.deepEqual(secondLog.errors, []);
    await second.close();
  });

  await t.test('a new player past level 1 before the later levels are here waits for them', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const log = watch(page);
    await page.goto(url + '?level=3');
    await log.waitFor(/web: waiting for the later levels/, 30000, true);
    await log.waitFor(/web: the later levels are here/, 30000, true);
    await log.waitFor(/level path:.*Level 3$/, 30000, true);
    await log.waitFor(/web: the level is in play/, 30000, true);
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  await t.test('a store that is no store is moved aside and a fresh one starts', async () => {
    const page = await browser.newPage();
    const log = watch(page);
    // Another page of the site, so that no game writes the store meanwhile.
    await page.goto(url + 'manifest.json');
    await page.evaluate(
      () =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open('/data');
          open.onsuccess = () => {
            const files = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
            const get = files.get('/data/prefs.sqlite');
            get.onsuccess = () => {
              const entry = get.result;
              entry.contents = new TextEncoder().encode('this is not a preferences store, '.repeat(200));
              files.put(entry, '/data/prefs.sqlite').onsuccess = resolve;
            };
            get.onerror = reject;
          };
          open.onerror = reject;
        })
    );
    await page.goto(url);
    await log.waitFor(/prefs\.sqlite was unreadable .*moved it to/, 30000, true);
    await log.waitFor(/web: the level is in play/, 60000, true);
    await log.waitFor(/level path:.*Level 1$/, 1000, true);
    assert.deepEqual(log.errors, []);
    await page.close();
  });
});
