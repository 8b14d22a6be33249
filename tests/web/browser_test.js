// Plays the web build in headless Chromium on a phone-sized page, by touch: load, close the
// loading ad, open the table, stake, spin, collect, reload and find the same credit, hold
// a second tab, and start again offline from the service worker.
// Also: the splash before the program has loaded, a hidden page (the clock held, the credit
// kept at once), a tab hidden and closed at once while the ring runs (a waiting tab starts
// with what it saved), the lobby's Quit, the page in portrait and in landscape, and a new
// build replacing the offline copy. Prints one JSON line of figures (start-up, frames a
// second, memory) at the end.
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
                '.otf': 'font/otf', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// A local server of the page's folder (`dir`, else the one the command names). `holds` maps a
// file's name to a promise its answer waits for (a slow network for that file). `line`, when
// given ({ kbit_s, rtt_ms }), is a phone's line: every answer waits a round trip for its first
// byte, and all of them, the page's and its service worker's, share one bandwidth.
function serve(holds = new Map(), dir = root, line = null) {
  const sockets = new Set();
  const overrides = new Map();  // a file's name to other contents (a new build)
  const asked = [];  // every request: the file's name and when it came (the clock's epoch ms)
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    asked.push({ name, at: Date.now() });
    const file = path.join(dir, name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    // As a static server that keeps compressed copies: the best one the browser takes.
    const accepts = String(req.headers['accept-encoding'] || '');
    const copy = [['br', '.br'], ['gzip', '.gz']].find(([enc, ext]) => accepts.includes(enc) && fs.existsSync(file + ext));
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (copy) { headers['Content-Encoding'] = copy[0]; headers.Vary = 'Accept-Encoding'; }
    const send = () => {
      res.writeHead(200, headers);
      const body = fs.createReadStream(copy ? file + copy[1] : file, line ? { highWaterMark: 16384 } : {});
      if (line) sendOverLine(body, res); else body.pipe(res);
    };
    if (overrides.has(name)) {
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(overrides.get(name));
      return;
    }
    const hold = holds.get(name);
    const sent = () => (line ? sleep(line.rtt_ms).then(send) : send());
    if (hold) hold.then(sent); else sent();
  });
  // The line's bytes go one after the other: each piece waits until the line is free.
  let lineFreeAt = 0;
  async function sendOverLine(body, res) {
    const bytesPerMs = line.kbit_s / 8;
    for await (const piece of body) {
      const now = Date.now();
      lineFreeAt = Math.max(now, lineFreeAt) + piece.length / bytesPerMs;
      await sleep(lineFreeAt - now);
      if (!res.write(piece)) await new Promise((drained) => res.once('drain', drained));
    }
    res.end();
  }
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    overrides,
    asked,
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
  // The game's state once it has started (its first step, after the store opened), else null.
  async summary() {
    return this.page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.zediFirstStep || !Module.ccall) return null;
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

// What `measure(g, width, height, ...args)` finds in a screenshot drawn into a canvas of the
// page (g: the canvas's 2D context).
async function onScreenshot(page, png, measure, ...args) {
  return page.evaluate(async (b64, source, args) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return (0, eval)(`(${source})`)(g, c.width, c.height, ...args);
  }, png.toString('base64'), measure.toString(), args);
}

// How many colours a screenshot shows (up to 64, sampled).
function notBlank(page, png) {
  return onScreenshot(page, png, (g, w, h) => {
    const d = g.getImageData(0, 0, w, h).data;
    const colours = new Set();
    for (let i = 0; i < d.length && colours.size < 64; i += 4 * 97) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return colours.size;
  });
}

// Where a screenshot's outermost rows show one colour only: a band the game did not fill.
function edgeBands(page, png, rows) {
  return onScreenshot(page, png, (g, w, h, rows) => {
    const plain = (y0) => {
      const d = g.getImageData(0, y0, w, rows).data;
      for (let i = 4; i < d.length; i += 4) if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) return false;
      return true;
    };
    return [plain(0) ? 'top' : '', plain(h - rows) ? 'bottom' : ''].filter(Boolean);
  }, rows);
}

// How much a screenshot changes from row y - 1 to row y, against how much it changes between
// the rows on either side: the mean colour difference of each pair, across the width.
function seamAt(page, png, y) {
  return onScreenshot(page, png, (g, w, h, y) => {
    const row = (r) => g.getImageData(0, r, w, 1).data;
    const apart = (a, b) => {
      let sum = 0;
      for (let i = 0; i < a.length; i += 4) sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
      return sum / (a.length / 4);
    };
    const [a, b, c, d] = [row(y - 2), row(y - 1), row(y), row(y + 1)];
    return { across: apart(b, c), beside: (apart(a, b) + apart(c, d)) / 2 };
  }, y);
}

// The first row of the game's picture on a tall page and the first row below it, as the game
// places the picture: across the canvas's width, its height rounded down, centred.
function pictureRows(page) {
  return page.evaluate((W, H) => {
    const r = Module.canvas.getBoundingClientRect(), height = Math.floor(r.width * H / W);
    const top = r.top + Math.floor((r.height - height) / 2);
    return [top, top + height];
  }, W, H);
}

// The mean brightness (0 to 255) of `rows` rows of a screenshot from row `y0`.
function brightness(page, png, y0, rows) {
  return onScreenshot(page, png, (g, w, h, y0, rows) => {
    const d = g.getImageData(0, y0, w, rows).data;
    let sum = 0;
    for (let i = 0; i < d.length; i += 4) sum += (d[i] + d[i + 1] + d[i + 2]) / 3;
    return sum / (d.length / 4);
  }, y0, rows);
}

// The page hidden or shown as a phone does when the player leaves the tab: the browser's own
// visibility, as the page's handlers read it.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The splash: the game's own, in the player's language, while the program has not even loaded.
async function splashBeforeTheProgram(browser, figures) {
  let release;
  const holds = new Map([['zedi.wasm', new Promise((r) => { release = r; })]]);
  const server = await serve(holds);
  const context = await browser.createBrowserContext();
  try {
    const page = await newPhonePage(context);
    const game = new Game(page);
    await page.goto(server.url + '?lang=zh-TW', { waitUntil: 'domcontentloaded' });
    const seen = await game.until('the splash', () => page.evaluate(() => {
      const splash = document.getElementById('splash');
      if (!splash || splash.hidden || !getComputedStyle(splash).display.startsWith('flex')) return null;
      if (!window.zediSplashShown) return null;
      return { text: document.body.innerText, painted_ms: window.zediSplashShown,
               loaded: typeof Module !== 'undefined' && !!Module.calledRun };
    }), 10);
    await sleep(300);  // the wasm is still held
    if (await page.evaluate(() => !!(Module.calledRun || Module.asm))) fail('the program ran before its wasm was sent');
    if (!seen.text.includes('載入中') || !seen.text.includes('ZeDi')) fail(`the splash says ${JSON.stringify(seen.text)}`);
    if (/Downloading|emscripten|Running/i.test(await page.evaluate(() => document.body.innerText))) fail('toolchain text on the page');
    const shot = await page.screenshot({ path: shotFile.replace(/\.png$/, '') + '-splash.png' });
    if (await notBlank(page, shot) < 8) fail('the splash is blank');
    figures.splash_ms = Math.round(seen.painted_ms);
    release();
    await game.until('the first frame after the splash', () => page.evaluate(() => !!Module.zediFirstFrame), 30);
    if (!(await page.evaluate(() => document.getElementById('splash').hidden))) fail('the splash stayed over the first frame');
    // The page's language rule is the game's (host::LanguageFromTag).
    const tags = { 'zh': 'zh', 'zh-TW': 'zh', 'zh-HK': 'zh', 'ZH_mo': 'zh', 'zh-Hant-CN': 'zh', 'zh_TW.UTF-8': 'zh',
                   'zh-CN': 'en', 'zh-Hans-HK': 'en', 'zh-SG': 'en', 'en-US': 'en', 'fr': 'en', 'zhx': 'en' };
    const wrong = await page.evaluate((tags) => Object.keys(tags).filter((t) => zediLanguage(t) !== tags[t]), tags);
    if (wrong.length) fail(`the page picks another language than the game for ${wrong.join(', ')}`);
  } finally {
    release();
    await context.close();
    await server.stop();
  }
}

// A store that cannot open, found after the loading screen went up (the store opens after its
// first picture): the page says why, as for a start that failed before any picture.
async function storeRefusedAfterTheFirstPicture(browser, server) {
  const context = await browser.createBrowserContext();
  try {
    const page = await newPhonePage(context);
    const game = new Game(page);
    // The saved data folder holds a folder where the store's file goes.
    await page.goto(server.url + 'manifest.webmanifest');
    await page.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('/data', 21);
      request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const put = request.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA')
          .put({ timestamp: new Date(), mode: 0o40700 }, '/data/prefs.sqlite3');
        put.onsuccess = () => resolve();
        put.onerror = () => reject(put.error);
      };
    }));
    await page.goto(server.url + '?lang=en');
    const said = await game.until('the refusal', () => page.evaluate(() => {
      const splash = document.getElementById('splash');
      return !splash.hidden && document.getElementById('message').textContent.includes('cannot open preferences file')
        ? { text: document.getElementById('message').textContent, first_frame: !!Module.zediFirstFrame,
            ended: !document.getElementById('ended').hidden, stepped: !!Module.zediFirstStep } : null;
    }), 30);
    if (!said.first_frame) fail('the store was refused before the loading screen was up');
    if (said.ended || said.stepped) fail(`a refused store: the game ${said.stepped ? 'went on' : 'said "You can close this tab"'}`);
    if (!said.text.includes('/data/prefs.sqlite3')) fail(`the refusal says ${JSON.stringify(said.text)}`);
  } finally {
    await context.close();
  }
}

// A new build on the server: its service worker takes over and drops the old caches.
function newBuild(server, root) {
  const sw = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
  const oldCache = /const CACHE = '([^']+)'/.exec(sw)[1];
  const oldPictures = /const PICTURES = '([^']+)'/.exec(sw)[1];
  server.overrides.set('sw.js', sw.replace(oldCache, oldCache + 'b').replace(oldPictures, oldPictures + 'b'));
  return { oldCache, oldPictures, newCache: oldCache + 'b', newPictures: oldPictures + 'b' };
}

// The commits the page's localStorage copy of the data folder counts (0: no copy).
function keptCommits(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('zedi-data-folder') || '{}').commits || 0);
}

// A phone's page, upright (390 x 844 CSS pixels, touch), and the same phone turned.
const PORTRAIT = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const LANDSCAPE = { ...PORTRAIT, width: 844, height: 390 };
async function newPhonePage(context) {
  const page = await context.newPage();
  await page.setViewport(PORTRAIT);
  return page;
}
// The same page on a slower phone: its processor slowed `slowdown` times by the browser's own
// throttling. The page, its protocol session and a game probe on it.
async function slowedPhonePage(context, slowdown) {
  const page = await newPhonePage(context);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  return { page, cdp, game: new Game(page) };
}

// Headless Chromium with a software GL. Its sandbox is turned off only for root, where it
// will not start otherwise.
// ZEDI_CHROMIUM_ARGS: more of the browser's switches, space-separated (for an experiment).
function launch(executablePath = chromium) {
  const root = process.getuid?.() === 0;
  const more = (process.env.ZEDI_CHROMIUM_ARGS || '').split(' ').filter(Boolean);
  return puppeteer.launch({
    executablePath, headless: true,
    args: [...(root ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', ...more],
  });
}

async function main() {
  const server = await serve();
  const browser = await launch();
  const figures = { stage_s: {} };
  let game = null;
  let last = Date.now();
  // Seconds each part of the visit took, for a slow run's reader.
  const stage = (name) => { figures.stage_s[name] = +((Date.now() - last) / 1000).toFixed(1); last = Date.now(); };
  try {
    await splashBeforeTheProgram(browser, figures);
    stage('splash');
    await storeRefusedAfterTheFirstPicture(browser, server);
    stage('refused store');
    const context = await browser.createBrowserContext();
    const page = await newPhonePage(context);
    game = new Game(page);
    const t0 = Date.now(), askedBefore = server.asked.length;
    await page.goto(server.url + '?lang=en&seed=1', { waitUntil: 'load' });
    await game.until('the first frame', () => page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 30);
    figures.first_frame_ms = Math.round(await page.evaluate(() => Module.zediFirstFrame));
    figures.first_frame_wall_ms = Date.now() - t0;
    // The offline copy's download waits for the first frame: on a phone's line it would share
    // the line with the start's own. (The page's clock from its origin, the server's from the epoch.)
    await page.evaluate(() => navigator.serviceWorker.ready);
    const firstFrameAt = await page.evaluate(() => performance.timeOrigin + Module.zediFirstFrame);
    const worker = server.asked.slice(askedBefore).find((r) => r.name === 'sw.js');
    if (!worker || worker.at < firstFrameAt) fail(`the offline copy was asked for ${worker ? Math.round(firstFrameAt - worker.at) + ' ms before the first frame' : 'never'}`);
    // The loading screen is up before the store opens; its first step reads the credit.
    const started = await game.until('the first step', () => game.summary(), 30);
    figures.first_step_ms = Math.round(await page.evaluate(() => Module.zediFirstStep));
    if (!(figures.first_frame_ms < figures.first_step_ms)) fail(`the first step (${figures.first_step_ms} ms) came before the first picture`);
    if (started.stored_credit !== 10000) fail(`the first start stored the credit ${started.stored_credit}`);
    // A first start takes the loading screen's pictures as the build painted them.
    figures.first_start_pictures = await page.evaluate(() => ({ painted: Module.zediPaintedSprites || 0,
                                                                 built: Module.zediCachedSprites || 0 }));
    if (figures.first_start_pictures.painted || figures.first_start_pictures.built !== 2)
      fail(`the first start painted ${figures.first_start_pictures.painted} pictures and took ${figures.first_start_pictures.built} built ones`);

    figures.audio_before_any_tap = await page.evaluate(() =>
      Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    stage('start');
    // The loading screen's ad dims the whole screen, the margins of a tall phone too: the band
    // above the game's picture is as dark as the picture's top under the veil.
    await game.until('the loading ad on screen', () => game.at('BTN_AdVisit'), 40);
    const veiled = await page.screenshot();
    const [canvasTop] = await pictureRows(page);
    const band = await brightness(page, veiled, 0, 20), inside = await brightness(page, veiled, canvasTop + 10, 20);
    figures.ad_band_brightness = [Math.round(band), Math.round(inside)];
    if (canvasTop < 30 || band > inside + 12) fail(`under the ad's veil the band above the picture is ${band.toFixed(0)} bright, the picture ${inside.toFixed(0)}`);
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
    figures.table_fps = +(await game.fps(5)).toFixed(1);

    stage('lobby');
    // Stake everything, spin, and collect a win (or take the loss); the credit once stored.
    const spin = async () => {
      const was = (await game.summary()).credit;
      const vibrations = await page.evaluate(() => Module.zediVibrations || 0);
      await game.tap('BTN_BetAll');
      await game.tap('BTN_Start');
      let n = await game.state(['PA_Compare', 'PA_Play', 'AutoPlayDelay'], 180);
      const won = n.table_state === 'PA_Compare';
      if (won) {
        await game.tap('BTN_WinScore');
        n = await game.state(['PA_Play'], 60);
      }
      if (n.credit === was) fail(`the spin changed nothing: credit ${was}`);
      // A win buzzes the phone (the sound is on); a loss does not.
      const buzzes = (await page.evaluate(() => Module.zediVibrations || 0)) - vibrations;
      if (won !== (buzzes > 0)) fail(`${won ? 'a win' : 'a loss'} buzzed the phone ${buzzes} times`);
      (figures.spins_won ||= []).push(won);
      await game.until('the credit in the store', async () => {
        const m = await game.summary();
        return m.stored_credit === m.credit && (await page.evaluate(() => Module.zediPersisted || 0)) > 0 ? m : null;
      }, 10);
      await sleep(500);  // the last copy to IndexedDB
      return (await game.summary()).credit;
    };
    let credit = await spin();
    const png = await page.screenshot({ path: shotFile });
    const colours = await notBlank(page, png);
    if (colours < 8) fail(`the screenshot is blank (${colours} colours)`);
    figures.memory_mb = +(await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0) / 1048576)).toFixed(1);
    figures.wasm_heap_mb = +(await page.evaluate(() => Module.HEAPU8.length / 1048576)).toFixed(1);

    stage('spin');
    // Hidden: the game's clock stands still and the sound fades; what the player has is in the
    // store and in the page's copy that is written at once. Shown again, it plays on.
    const commits = await keptCommits(page);
    await setHidden(page, true);
    const hid = await game.summary();
    await sleep(1500);
    const still = await game.summary();
    if (Math.abs(still.seconds - hid.seconds) > 0.001) fail(`hidden, the game's clock ran on: ${hid.seconds} to ${still.seconds}`);
    const heldAudio = await page.evaluate(() => Module.SDL2.audioContext.state);
    if (heldAudio !== 'suspended') fail(`hidden, the sound is ${heldAudio}`);
    if (still.stored_credit !== credit) fail(`hidden, the store holds ${still.stored_credit}, the credit is ${credit}`);
    const copied = await keptCommits(page);
    if (copied < commits || copied === 0) fail(`the page's copy of the store counts ${copied} commits`);
    await setHidden(page, false);
    await sleep(500);
    if ((await game.summary()).seconds <= still.seconds) fail('shown again, the game did not go on');
    if (await page.evaluate(() => Module.SDL2.audioContext.state) !== 'running') fail('shown again, the sound stayed off');
    figures.hidden_held_s = +(still.seconds - hid.seconds).toFixed(3);

    stage('hidden');
    // A second tab on the same site is refused while this one plays.
    const second = new Game(await context.newPage());
    await second.page.goto(server.url, { waitUntil: 'load' });
    await second.until('the second tab refused', () => second.page.evaluate(() =>
      document.getElementById('message').textContent.includes('already open in another tab')), 30);
    await second.page.close();

    stage('second_tab');
    // A reload finds the credit of the last save.
    await page.reload({ waitUntil: 'load' });
    await game.until('the store after the reload', async () => (await game.summary()) || null, 30);
    s = await game.summary();
    if (s.stored_credit !== credit) fail(`after the reload the store holds ${s.stored_credit}, saved was ${credit}`);
    // The reload waited only for the pictures of its first frame; the others came during play,
    // in time for the lobby: nothing is painted again.
    const pictures = () => page.evaluate(() => ({ painted: Module.zediPaintedSprites || 0, kept: Module.zediCachedSprites || 0,
                                                  late: Module.zediLatePictures || 0 }));
    let p = await pictures();
    if (p.painted || !p.kept) fail(`the reload's first frame painted ${p.painted} pictures and found ${p.kept} kept`);

    stage('reload');
    // The lobby in portrait fills the screen (no band of one colour at the top or bottom); on
    // its side the page asks for the phone to be turned.
    await game.until('the loading ad', () => game.closeAds(), 40);
    await game.until('the lobby', async () => (await game.summary())?.screen === 'GameMenu' || (await game.closeAds() && false), 30);
    await sleep(500);
    p = await pictures();
    if (p.painted || !p.late) fail(`after the reload the lobby painted ${p.painted} pictures; ${p.late} arrived during play`);
    figures.pictures_after_reload = p;
    const portrait = await page.screenshot({ path: shotFile.replace(/\.png$/, '') + '-portrait.png' });
    const bands = await edgeBands(page, portrait, 8);
    if (bands.length) fail(`portrait has a plain band at the ${bands.join(' and ')}`);
    // Nor a seam where the picture meets the margins above and below it.
    figures.portrait_seams = [];
    for (const edge of await pictureRows(page)) {
      const seam = await seamAt(page, portrait, edge);
      figures.portrait_seams.push([Math.round(seam.across), Math.round(seam.beside)]);
      if (seam.across > 2 * seam.beside + 12) fail(`portrait has a seam at row ${edge}: ${seam.across.toFixed(0)} across it, ${seam.beside.toFixed(0)} beside it`);
    }
    await page.setViewport(LANDSCAPE);
    await sleep(300);
    await page.screenshot({ path: shotFile.replace(/\.png$/, '') + '-landscape.png' });
    if (!(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'flex' &&
                               document.getElementById('turn').innerText.includes('upright')))) fail('landscape shows no "turn your phone"');
    await page.setViewport(PORTRAIT);
    await sleep(300);

    stage('screens');
    // Quit: a page cannot close itself, so it says the tab may be closed, and can start again.
    await game.tap('BTN_QUIT');
    await game.until('the quit screen', () => page.evaluate(() => !document.getElementById('ended').hidden &&
      document.getElementById('ended').innerText.includes('You can close this tab')), 10);
    if ((await game.summary()).stored_credit !== credit) fail('Quit lost the credit');
    await page.tap('#again');
    await page.waitForNavigation({ waitUntil: 'load' }).catch(() => {});
    await game.until('the first frame after Quit', () => page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 30);

    stage('quit');
    // The game opened again while it plays (its icon tapped twice): the new tab waits.
    await game.until('the loading ad', () => game.closeAds(), 40);
    await game.until('the lobby', async () => (await game.summary())?.screen === 'GameMenu' || (await game.closeAds() && false), 30);
    const revived = new Game(await newPhonePage(context));
    await revived.page.goto(server.url + '?lang=en&seed=3', { waitUntil: 'load' });
    await revived.until('the new tab waiting', () => revived.page.evaluate(() =>
      document.getElementById('message').textContent.includes('already open in another tab')), 30);
    // A spin here changes the credit the waiting tab read at its start (the player back on
    // this tab, which a browser draws only in front).
    await page.bringToFront();
    await game.tap('BTN_PlayZeDi', 20);
    await game.state(['PA_Play'], 30);
    credit = await spin();
    // Then this tab is hidden and closed at once (swiped away) while the ring runs: the
    // waiting tab starts with the credit from before that spin, as leaving the table then
    // would have stored. The table keeps the last spin's stakes: Start alone spins again.
    await game.tap('BTN_Start');
    const running = await game.until('the ring running', async () => {
      const n = await game.summary();
      return n && n.table_state === 'PA_RunLight' ? n : null;
    }, 10);
    figures.stored_while_the_ring_ran = running.stored_credit;
    await setHidden(page, true);
    await page.close({ runBeforeUnload: false });
    s = await revived.until('the waiting tab started', () => revived.summary(), 30);
    if (s.stored_credit !== credit) fail(`after a closed tab the waiting tab's store holds ${s.stored_credit}, saved was ${credit}`);
    // Whether the closed tab's IndexedDB copy was cut short (then the localStorage copy served).
    figures.closed_tab_restored_from_copy = await revived.page.evaluate(() => !!Module.zediRestoredFromCopy);

    stage('closed_tab');
    // A new build replaces the offline copy: its worker takes over and the old caches go.
    const build = newBuild(server, root);
    await revived.page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.update()));
    await revived.until('the new build\'s caches', () => revived.page.evaluate(async (b) => {
      const names = await caches.keys();
      return names.includes(b.newCache) && !names.includes(b.oldCache) && !names.includes(b.oldPictures) ? names : null;
    }, build), 30);
    figures.new_build_took_over = true;
    game = revived;

    stage('new_build');
    // Offline: the service worker serves every file with the server stopped. The page's own
    // early read of the saved folder is refused this time: the file system reads it itself,
    // and the credit is the one of that copy, not of the localStorage one.
    await revived.page.evaluate(() => navigator.serviceWorker.ready);
    // Nothing left to store and the last commit in IndexedDB too (its copy there is
    // asynchronous): else the localStorage copy is rightly the newer one at the reload, and
    // the check of where the credit came from would mean nothing.
    await revived.until('every commit in IndexedDB', async () => {
      const n = await revived.summary();
      if (!n || n.saves_pending) return null;
      const kept = await keptCommits(revived.page);
      return revived.page.evaluate((kept) => new Promise((resolve) => {
        const request = indexedDB.open('/data');
        request.onerror = () => resolve(null);
        request.onsuccess = () => {
          const db = request.result;
          const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/.zedi-commits');
          get.onerror = () => { db.close(); resolve(null); };
          get.onsuccess = () => {
            const stored = get.result && get.result.contents ? +new TextDecoder().decode(get.result.contents) : 0;
            db.close();
            resolve(kept && stored === kept ? stored : null);
          };
        };
      }), kept);
    }, 20);
    await server.stop();
    await revived.page.evaluateOnNewDocument(() => {
      const open = indexedDB.open.bind(indexedDB);
      let refused = false;
      indexedDB.open = (...args) => {
        if (refused) return open(...args);
        refused = true;
        throw new Error('refused once by the test');
      };
    });
    await revived.page.reload({ waitUntil: 'load' });
    await game.until('the first frame offline', () => revived.page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 30);
    s = await game.summary();
    if (s.stored_credit !== credit) fail(`offline the store holds ${s.stored_credit}, saved was ${credit}`);
    if (!game.log.some((line) => line.includes('the saved data folder is read again'))) fail('the saved folder was not read again');
    if (await revived.page.evaluate(() => Module.zediRestoredFromCopy)) fail('the saved folder came from the localStorage copy');
    figures.saved_folder_read_again = true;
    stage('offline');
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
module.exports = { serve, Game, sleep, launch, newPhonePage, slowedPhonePage };
