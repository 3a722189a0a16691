// Screenshots of the web build in chromium, as a phone shows it (360x640 CSS pixels at a device
// pixel ratio of 2): node tests/web/shots.js OUT_DIR [SITE]. The loading page, the home screen,
// level 1 while the bot scrapes it, and the skin store over level 1.
'use strict';

const fs = require('fs');
const path = require('path');
const {serve, launch, watch} = require('./browser.js');

const shots = [
  // The page's own progress bar, on a phone's network (about 12 Mbit/s).
  {name: 'loading', query: '', throttle: 1.5e6, after: 2500},
  {name: 'home', query: '?scene=Tavrin_MenuScene', ready: /server configuration applied/, after: 2500},
  {name: 'level1-mid-scrape', query: '?autoplay&fixed-dt=0.033&seed=3', ready: /web: the level is in play/, after: 1200},
  {name: 'store', query: '?fixed-dt=0.033&diamonds=1500&skin=2,7&store=tools', ready: /web: the level is in play/, after: 3000},
];

async function main() {
  const out = process.argv[2];
  const site = process.argv[3] || path.join(__dirname, '../../build/web/site');
  if (!out) throw new Error('usage: node tests/web/shots.js OUT_DIR [SITE]');
  fs.mkdirSync(out, {recursive: true});
  const {server, url} = await serve(site);
  try {
    for (const shot of shots) {
      // A fresh browser each time: a new player, as a first visit from a link.
      const {browser, close} = await launch(360, 640);
      try {
        const page = await browser.newPage();
        await page.setViewport({width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
        const log = watch(page);
        if (shot.throttle) {
          const cdp = await page.createCDPSession();
          await cdp.send('Network.emulateNetworkConditions', {
            offline: false,
            latency: 40,
            downloadThroughput: shot.throttle,
            uploadThroughput: shot.throttle / 4,
          });
        }
        await page.goto(url + shot.query);
        if (shot.ready) await log.waitFor(shot.ready, 60000, true);
        await new Promise((r) => setTimeout(r, shot.after));
        const file = path.join(out, shot.name + '.png');
        await page.screenshot({path: file});
        console.log(file + (log.errors.length ? ' (console errors: ' + log.errors.join('; ') + ')' : ''));
      } finally {
        await close();
      }
    }
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
