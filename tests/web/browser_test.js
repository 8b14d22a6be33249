// Plays the web build in headless Chromium on a phone-sized page, by touch: load, close the
// loading ad, open the table, stake, spin, collect, reload and find the same credit, refuse
// a second tab, and start again offline from the service worker. Prints one JSON line of
// figures (start-up, frames a second, memory) at the end.
// Usage: node browser_test.js OUT_WEB_DIR SCREENSHOT.png   (PUPPETEER_CORE: the module's folder)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require(process.env.PUPPETEER_CORE || 'puppeteer-core');

const root = path.resolve(process.argv[2] || "out/web");
const shotFile = process.argv[3] || 'web-table.png';
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const W = 480, H = 854;  // the game's reference screen

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// A local server of the page's folder. `holds` maps a file's name to a promise its answer waits
// for (a slow network for that file).
function serve(holds = new Map()) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    // As a static server that keeps compressed copies: the best one the browser takes.
    const accepts = String(req.headers['accept-encoding'] || '');
    const copy = [['br', '.br'], ['gzip', '.gz']].find(([enc, ext]) => accepts.includes(enc) && fs.existsSync(file + ext));
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (copy) { headers['Content-Encoding'] = copy[0]; headers.Vary = 'Accept-Encoding'; }
    const send = () => { res.writeHead(200, headers); fs.createReadStream(copy ? file + copy[1] : file).pipe(res); };
    const hold = holds.get(name);
    if (hold) hold.then(send); else send();
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); }),
  })));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(why) { throw new Error(why); }

class Game {
  constructor(page) { this.page = page; this.log = []; this.dialogs = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('pageerror: ' + e.message));
    page.on('dialog', (d) => { this.dialogs.push(d.message()); d.dismiss().catch(() => {}); });
  }
  async summary() {
    return this.page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return null;
      const line = Module.ccall('zedi_probe_summary', 'string', [], []);
      return line ? JSON.parse(line) : null;
    }).catch(() => null);
  }
  // A visible button's centre in page pixels, through the same letterbox the game draws with.
  async at(name) {
    return this.page.evaluate((name, W, H) => {
      if (typeof Module === 'undefined' || !Module.calledRun) return null;
      const xy = Module.ccall('zedi_probe_button', 'string', ['string'], [name]);
      if (!xy) return null;
      const [x, y] = xy.split(' ').map(Number);
      const r = Module.canvas.getBoundingClientRect();
      const s = Math.min(r.width / W, r.height / H);
      return { x: r.left + (r.width - W * s) / 2 + x * s, y: r.top + (r.height - H * s) / 2 + (H - y) * s };
    }, name, W, H).catch(() => null);
  }
  async until(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) fail(`timed out waiting for ${what}; last state ${JSON.stringify(await this.summary())}`);
      await sleep(50);
    }
  }
  async tap(name, seconds = 10) {
    const p = await this.until(`button ${name}`, () => this.at(name), seconds);
    await this.page.touchscreen.tap(p.x, p.y);
    await sleep(100);
  }
  // Taps an ad's close or skip control whenever one shows.
  async closeAds() {
    for (const b of ['BTN_AdClose', 'BTN_AdSkip']) if (await this.at(b)) { await this.tap(b); return true; }
    return false;
  }
  // Waits for one of the table's states, closing ads and playing out a bonus round on the way.
  async state(wanted, seconds) {
    return this.until(`table state ${wanted}`, async () => {
      await this.closeAds();
      const s = await this.summary();
      if (s && s.screen === 'DodevIvuz_UI') {
        this.bonus = true;
        if (await this.at('BTN_Exit')) await this.tap('BTN_Exit');
        else await this.page.touchscreen.tap(195, 300);  // a shot into the sea
      }
      return s && wanted.includes(s.table_state) ? s : null;
    }, seconds);
  }
  async fps(seconds) {
    const a = await this.summary(), t0 = Date.now();
    await sleep(seconds * 1000);
    const b = await this.summary();
    return (b.frames - a.frames) / ((Date.now() - t0) / 1000);
  }
}

async function notBlank(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < d.length && colours.size < 64; i += 4 * 97) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return colours.size;
  }, png.toString('base64'));
}

async function main() {
  const server = await serve();
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const figures = {};
  let game = null;
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    game = new Game(page);
    const t0 = Date.now();
    await page.goto(server.url + '?lang=en&seed=1', { waitUntil: 'load' });
    await game.until('the first frame', () => page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 30);
    figures.first_frame_ms = Math.round(await page.evaluate(() => Module.zediFirstFrame));
    figures.first_frame_wall_ms = Date.now() - t0;

    figures.audio_before_any_tap = await page.evaluate(() =>
      Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    // The loading screen's ad, then the lobby.
    await game.until('the loading ad', () => game.closeAds(), 40);
    // Phones hold the sound until a tap (headless Chromium does not, so the state before it is
    // only reported); after the tap that closed the ad the game's audio must be running.
    figures.audio_after_first_tap = await page.evaluate(() =>
      Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    if (figures.audio_after_first_tap !== 'running') fail(`the sound did not start on the first tap: ${figures.audio_after_first_tap}`);
    figures.fullscreen_asked = await page.evaluate(() => !!document.fullscreenElement);
    await game.until('the lobby', async () => (await game.summary())?.screen === 'GameMenu' || (await game.closeAds() && false), 30);
    await game.tap('BTN_PlayZeDi', 20);
    let s = await game.state(['PA_Play'], 30);
    const before = s.credit;
    figures.table_fps = +(await game.fps(5)).toFixed(1);

    // Stake everything, spin, and collect a win (or take the loss).
    await game.tap('BTN_BetAll');
    await game.tap('BTN_Start');
    s = await game.state(['PA_Compare', 'PA_Play', 'AutoPlayDelay'], 180);
    if (s.table_state === 'PA_Compare') {
      await game.tap('BTN_WinScore');
      s = await game.state(['PA_Play'], 60);
    }
    if (s.credit === before) fail(`the spin changed nothing: credit ${before}`);
    await game.until('the credit in the store', async () => {
      const n = await game.summary();
      return n.stored_credit === n.credit && (await page.evaluate(() => Module.zediPersisted || 0)) > 0 ? n : null;
    }, 10);
    await sleep(500);  // the last copy to IndexedDB
    s = await game.summary();
    const credit = s.credit;
    const png = await page.screenshot({ path: shotFile });
    const colours = await notBlank(page, png);
    if (colours < 8) fail(`the screenshot is blank (${colours} colours)`);
    figures.memory_mb = +(await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0) / 1048576)).toFixed(1);
    figures.wasm_heap_mb = +(await page.evaluate(() => Module.HEAPU8.length / 1048576)).toFixed(1);

    // A second tab on the same site is refused while this one plays.
    const second = new Game(await context.newPage());
    await second.page.goto(server.url, { waitUntil: 'load' });
    await second.until('the second tab refused', () => second.page.evaluate(() =>
      document.getElementById('message').textContent.includes('already open in another tab')), 30);
    await second.page.close();

    // A reload finds the credit of the last save.
    await page.reload({ waitUntil: 'load' });
    await game.until('the store after the reload', async () => (await game.summary()) || null, 30);
    s = await game.summary();
    if (s.stored_credit !== credit) fail(`after the reload the store holds ${s.stored_credit}, saved was ${credit}`);

    // Offline: the service worker serves every file with the server stopped.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    await page.reload({ waitUntil: 'load' });
    await game.until('the first frame offline', () => page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 30);
    s = await game.summary();
    if (s.stored_credit !== credit) fail(`offline the store holds ${s.stored_credit}, saved was ${credit}`);
    figures.credit = credit;
    figures.bonus_round = !!game.bonus;
    console.log(JSON.stringify({ ok: true, ...figures }));
  } catch (e) {
    console.error('browser test: ' + e.message);
    if (game) console.error('the page said:\n  ' + game.log.slice(-40).join('\n  '));
    process.exitCode = 1;
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
  }
}

if (require.main === module) main();
module.exports = { serve, Game, sleep };
