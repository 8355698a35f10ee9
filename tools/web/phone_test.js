// The browser build on a phone-shaped page in headless Chromium, played by touch: the main menu,
// Mission, level 1, a pair removed with two touches, the level won; the page reloaded; level 2 is
// still open (the store lives in the browser's storage). Screenshots of the menu and the level, and
// copies of the store's file before and after the reload, go to OUT.
//   NODE_PATH=<folder holding playwright-core> node tools/web/phone_test.js BUILD_WEB OUT
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const [rootArg, out] = process.argv.slice(2);
if (!rootArg || !out) {
  console.error('usage: phone_test.js BUILD_WEB OUT');
  process.exit(2);
}
const root = path.resolve(rootArg);
fs.mkdirSync(out, { recursive: true });

// A phone held sideways (2340 x 1080 at a density of 3), with touch and a mobile page.
const phone = { viewport: { width: 780, height: 360 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'pairvale.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(message) {
  throw new Error(message);
}

async function state(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module._pairvale_state || !Module.calledRun) return null;
    return JSON.parse(Module.UTF8ToString(Module._pairvale_state()));
  });
}

// Waits (up to the seconds) until the game's state passes the test; returns that state.
async function until(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && test(s)) return s;
    if (Date.now() > end) fail(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(s && { scene: s.scene, buttons: (s.buttons || []).map((b) => b.path) })}`);
    await page.waitForTimeout(100);
  }
}

// The game's touch pixels count from the bottom-left of the drawn canvas; the page's from the top-left
// in CSS pixels.
async function tapPixel(page, [x, y]) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
  });
  await page.touchscreen.tap(box.left + (x * box.width) / box.w, box.top + ((box.h - y) * box.height) / box.h);
}

// The canvas's drawn pixels are the page's size times its density.
async function expectCanvas(page, w, h) {
  const end = Date.now() + 5000;
  for (;;) {
    const seen = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    if (seen[0] === w && seen[1] === h) return;
    if (Date.now() > end) fail(`the canvas is ${seen} pixels, not the page's ${w},${h}`);
    await page.waitForTimeout(100);
  }
}

async function tapButton(page, suffix) {
  const s = await until(page, `a button ${suffix}`, (st) => st.buttons.some((b) => b.path.endsWith(suffix)));
  await tapPixel(page, s.buttons.find((b) => b.path.endsWith(suffix)).pixel);
}

// The store's files as the page holds them (copied from the browser's storage at start), for a look
// with `pairvale-cli prefs --prefs OUT/NAME dump`.
async function saveStore(page, name) {
  for (const suffix of ['', '-wal']) {
    const bytes = await page.evaluate((f) => (FS.analyzePath(f).exists ? Array.from(FS.readFile(f)) : null),
      '/prefs/prefs.db' + suffix);
    if (bytes) fs.writeFileSync(path.join(out, name + suffix), Buffer.from(bytes));
  }
}

async function toLevelOne(page) {
  await until(page, 'the main menu', (s) => s.scene === 'Main');
  await tapButton(page, 'ButtonMisson');
  await until(page, 'the mission list', (s) => s.scene === 'Level');
  await tapButton(page, 'Tab1/BtnLevel');
  // Play runs once the board has dealt and shows a pair to take.
  return until(page, 'level 1 dealt', (s) => s.scene === 'GamePlay' && s.level === 1 && s.pairs && s.pairs.length > 0);
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/pairvale.html`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--autoplay-policy=no-user-gesture-required'],
  });
  let code = 0;
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => {
      if (process.env.PAIRVALE_WEB_LOG) console.log(`page: ${m.text()}`);
      if (m.type() === 'error') errors.push(m.text());
    });
    await page.goto(url);

    await until(page, 'the main menu', (s) => s.scene === 'Main', 120);
    await saveStore(page, 'store_new.db');
    await expectCanvas(page, 2340, 1080);
    await page.waitForTimeout(1500);  // the menu's entrance animation
    await page.screenshot({ path: path.join(out, 'web_menu.png') });
    // Turned upright and back: the canvas follows the page, and the game its size.
    await page.setViewportSize({ width: 360, height: 780 });
    await expectCanvas(page, 1080, 2340);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(out, 'web_menu_upright.png') });
    await page.setViewportSize(phone.viewport);
    await expectCanvas(page, 2340, 1080);

    let s = await toLevelOne(page);
    const dealt = s.tiles;
    // A new player's first level guides the touches: the pairs are tried in turn until one goes.
    async function removeAPair() {
      const before = s.tiles;
      for (let i = 0; i < 24 && s.tiles === before; ++i) {
        const pair = s.pairs[i % s.pairs.length];
        await tapPixel(page, pair[0].pixel);
        await page.waitForTimeout(200);
        await tapPixel(page, pair[1].pixel);
        await page.waitForTimeout(700);
        s = await until(page, 'the board after two touches', (st) => st.scene !== 'GamePlay' || st.tiles === 0 || (st.pairs && st.pairs.length > 0), 20);
        if (s.tiles === undefined) fail(`the play screen closed (${s.scene})`);
      }
      if (s.tiles !== before - 2) fail(`two touches did not remove a pair (${before} tiles, then ${s.tiles})`);
    }
    await removeAPair();
    await page.screenshot({ path: path.join(out, 'web_level.png') });
    while (s.tiles > 0) await removeAPair();
    await tapButton(page, 'btnNext');  // on the win panel: the result is stored before it shows
    // Between levels the game may show an advert, closed as a player would.
    for (let i = 0; i < 3; ++i) {
      s = await until(page, 'level 2 or an advert', (st) => st.level === 2 ||
        st.buttons.some((b) => b.path.endsWith('AdOverlay/card/btnClose')));
      if (s.level === 2) break;
      await page.waitForTimeout(500);
      await tapButton(page, 'AdOverlay/card/btnClose');
    }
    await until(page, 'level 2', (st) => st.scene === 'GamePlay' && st.level === 2);
    // The last flush's write-back to the browser's storage must finish before the page goes.
    await page.waitForFunction(() => !Module.pairvaleStoreBusy(), null, { timeout: 10000 });
    await saveStore(page, 'store_played.db');

    await page.reload();
    await until(page, 'the main menu after the reload', (st) => st.scene === 'Main', 120);
    await saveStore(page, 'store_reloaded.db');
    await tapButton(page, 'ButtonMisson');
    s = await until(page, 'the mission list', (st) => st.scene === 'Level');
    await page.waitForTimeout(1000);
    s = await state(page);
    const open = s.buttons.filter((b) => b.path.endsWith('/BtnLevel')).length;
    if (open < 2) fail(`after the reload ${open} mission level(s) open: the won level 1 was lost`);
    await tapButton(page, 'Tab1/BtnLevel');
    await until(page, 'level 1 again', (st) => st.scene === 'GamePlay' && st.pairs && st.pairs.length > 0);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(out, 'web_level_reloaded.png') });
    if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    console.log(`test-web: menu, Mission, level 1 by touch on a 780x360 phone page (2340x1080 pixels): a pair ` +
      `removed, all ${dealt} tiles cleared, Next; after a reload ${open} levels open; screenshots in ${out}`);
  } catch (e) {
    console.error(`test-web: ${e.message}`);
    code = 1;
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(code);
})();
