// The web build as a mid-range phone sees it: headless Chromium on a 390 x 844 touch page with
// the processor slowed 4x by the browser's own throttling. Prints one JSON line: the first
// game frame on the first page of a browser just started, on a first start (empty caches), on
// a repeat start (the service worker's copy and the painted pictures kept) and on a repeat
// start once every screen's pictures are kept, each start in a page of its own,
// where the start's main-thread time went, and frames a second on the table and in the bonus
// round while firing.
// Usage: node phone.js OUT_WEB_DIR [--profile N]   (PUPPETEER_CORE, CHROMIUM as for browser_test.js)
//   --slowdown N the processor slowed N times instead of 4 (1: this machine as it is)
//   --profile N  also lists the N functions that took the most of a first start's time
//   --blank DIR  also a first and a repeat start of the page in DIR that only clears the
//                screen (out/web-blank): the floor of a start in this browser
//   node phone.js OUT_WEB_DIR --against OTHER_DIR [--rounds N]
//     a first and a repeat start of each build in turn, N rounds (default 6) in one browser, so
//     that both meet the same machine: each build's medians and every round's figures (first
//     and repeat start, then the splash on each)
//     --marks  also every start's steps, as the page marks them (on standard error)
//   --line KBIT_S,RTT_MS  the page served over a phone's line: that bandwidth, shared by every
//                answer, and that round trip before each one's first byte
'use strict';
const { serve, sleep, launch, slowedPhonePage } = require('./browser_test.js');

const args = process.argv.slice(2);
const SLOWDOWN = args.includes('--slowdown') ? +args[args.indexOf('--slowdown') + 1] : 4;
const profileTop = args.includes('--profile') ? +args[args.indexOf('--profile') + 1] || 25 : 0;
const against = args.includes('--against') ? args[args.indexOf('--against') + 1] : null;
const rounds = args.includes('--rounds') ? +args[args.indexOf('--rounds') + 1] : 6;
const showMarks = args.includes('--marks');
const blank = args.includes('--blank') ? args[args.indexOf('--blank') + 1] : null;
const line = args.includes('--line')
  ? (([kbit_s, rtt_ms]) => ({ kbit_s, rtt_ms }))(args[args.indexOf('--line') + 1].split(',').map(Number)) : null;

async function compare(browser) {
  const dirs = [args[0], against];
  const servers = await Promise.all(dirs.map((d) => serve(new Map(), require('path').resolve(d), line)));
  try {
    await firstStart(browser, servers[0].url + '?lang=en');  // the browser's own start, in neither build's figures
    const runs = dirs.map(() => []);
    for (let i = 0; i < rounds; ++i) {
      for (let d = 0; d < dirs.length; ++d) {
        const s = await starts(browser, servers[d].url + '?lang=en', false);
        runs[d].push([s.first.first_frame_ms, s.repeat.first_frame_ms, s.first.splash_ms, s.repeat.splash_ms]);
        if (showMarks) console.error(JSON.stringify({ dir: dirs[d], first: s.first.marks, repeat: s.repeat.marks }));
      }
    }
    const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[(s.length - 1) >> 1]; };
    return dirs.map((dir, d) => ({ dir, first_start_ms: median(runs[d].map((r) => r[0])),
                                   repeat_start_ms: median(runs[d].map((r) => r[1])),
                                   splash_first_ms: median(runs[d].map((r) => r[2])),
                                   splash_repeat_ms: median(runs[d].map((r) => r[3])), rounds: runs[d] }));
  } finally {
    await Promise.all(servers.map((s) => s.stop()));
  }
}

const phonePage = (context) => slowedPhonePage(context, SLOWDOWN);

// The first frame's figures; on the game's page also its first step, which comes once the
// store has opened after that first picture (a build from before that marks no step: its
// probe counting a step will do).
async function firstFrame(page, game) {
  await game.until('the first frame', () => page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 60);
  await game.until('the first step', () => page.evaluate(() => !Module.zediPictures || Module.zediFirstStep ||
    JSON.parse(Module.ccall('zedi_probe_summary', 'string', [], []) || '{}').frames > 0), 60);
  return page.evaluate(() => {
    // The splash's first paint as the browser reports it, else the page's own mark of it.
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const splash = paint ? paint.startTime : window.zediSplashShown;
    const marks = {};
    for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('zedi-')) marks[m.name.slice(5)] = Math.round(m.startTime);
    return { first_frame_ms: Math.round(Module.zediFirstFrame),
             first_step_ms: Module.zediFirstStep ? Math.round(Module.zediFirstStep) : null,
             splash_ms: splash ? Math.round(splash) : null, marks,
             painted: Module.zediPaintedSprites || 0, from_cache: Module.zediCachedSprites || 0 };
  });
}

// Time per function over a profile, the largest first: its own ("self") and with what it
// called ("total").
function topFunctions(profile, n) {
  const self = new Map(), total = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const c of node.children || []) parent.set(c, node.id);
  const nameOf = (node) => `${node.callFrame.functionName || '(anonymous)'} ${node.callFrame.url ? node.callFrame.url.split('/').pop() : ''}`.trim();
  const dt = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; ++i) {
    const ms = (dt[i + 1] || 0) / 1000;  // a sample's time runs until the next one
    const leaf = profile.samples[i];
    self.set(nameOf(byId.get(leaf)), (self.get(nameOf(byId.get(leaf))) || 0) + ms);
    const seen = new Set();
    for (let id = leaf; id !== undefined; id = parent.get(id)) seen.add(nameOf(byId.get(id)));
    for (const k of seen) total.set(k, (total.get(k) || 0) + ms);
  }
  const top = (m) => [...m.entries()].sort((a, b) => b[1] - a[1]).slice(0, n).map(([k, v]) => `${v.toFixed(0)} ms ${k}`);
  return { self: top(self), total: top(total) };
}

// The next start's page, made before the old one closes, so that no browser-level command
// follows a close at once (a puppeteer before 24.10 could take a late answer about the closed
// page for it: "Session with given id not found").
async function nextPage(context, old) {
  const phone = await phonePage(context);
  await old.close();
  return phone;
}

// Each start opens a page of its own, as a player's tap on the game's icon does: a reload
// stays in the page's process, where the new start finds every function the old one compiled.
async function starts(browser, url, everyScreen = true) {
  const context = await browser.createBrowserContext();
  try {
    let { page, cdp, game } = await phonePage(context);
    const reopen = async (address) => {
      ({ page, cdp, game } = await nextPage(context, page));
      await page.goto(address, { waitUntil: 'load' });
      return firstFrame(page, game);
    };
    if (profileTop) { await cdp.send('Profiler.enable'); await cdp.send('Profiler.start'); }
    await page.goto(url, { waitUntil: 'load' });
    const first = await firstFrame(page, game);
    let profile = null;
    if (profileTop) profile = topFunctions((await cdp.send('Profiler.stop')).profile, profileTop);
    // The repeat start: the offline copy installed and the painted pictures stored.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await game.until('the pictures stored', () => page.evaluate(() => Module.zediPaintStoreIdle !== false), 30);
    await sleep(500);
    const repeat = await reopen(url);
    if (!everyScreen) return { first, repeat };
    // A player who has been everywhere keeps every screen's pictures: the start waits for its
    // first frame's alone.
    for (const screen of ['Prefabs/PlayZeDi_UI02', 'DodevIvuz/Prefabs/DodevIvuz_UI', 'Prefabs/FishRoomUI']) {
      await reopen(`${url}&open=${screen}`);
      await sleep(2500);
      await game.until('the pictures stored', () => page.evaluate(() => Module.zediPaintStoreIdle !== false), 30);
    }
    const kept = await page.evaluate(async () => (await (await caches.open(Module.zediPictures)).keys()).length);
    const everywhere = { ...(await reopen(url)), kept };
    return { first, repeat, everywhere, profile };
  } finally {
    await context.close();
  }
}

// The page that only clears the screen (and shows one word, whose first paint is the floor of
// the splash's), started as the game is: a first start in a context of its own, then a repeat
// start in a page of its own.
async function blankStarts(browser, dir) {
  const server = await serve(new Map(), require('path').resolve(dir));
  try {
    return await firstStart(browser, server.url, async (phone, first) => {
      await sleep(500);
      const { page, game } = await nextPage(phone.page.browserContext(), phone.page);
      await page.goto(server.url, { waitUntil: 'load' });
      const repeat = await firstFrame(page, game);
      return { first_frame_ms: first.first_frame_ms, repeat_first_frame_ms: repeat.first_frame_ms,
               word_ms: first.splash_ms, repeat_word_ms: repeat.splash_ms };
    });
  } finally {
    await server.stop();
  }
}

// A first start in a context of its own (empty caches), then `then(phone, first)`'s answer.
async function firstStart(browser, url, then = (phone, first) => first) {
  const context = await browser.createBrowserContext();
  try {
    const phone = await phonePage(context);
    await phone.page.goto(url, { waitUntil: 'load' });
    return await then(phone, await firstFrame(phone.page, phone.game));
  } finally {
    await context.close();
  }
}

function fps(browser, url, firing) {
  return firstStart(browser, url, async ({ cdp, game }) => {
    await sleep(2000);
    if (firing) await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 300 }] });
    return +(await game.fps(10)).toFixed(1);
  });
}

(async () => {
  const server = await serve(new Map(), undefined, line);
  const browser = await launch(process.env.CHROMIUM || '/usr/bin/chromium');
  try {
    if (against) {
      for (const line of await compare(browser)) console.log(JSON.stringify(line));
      return;
    }
    const out = { slowdown: SLOWDOWN };
    // A browser just started shows its first page late whatever the page is (its own start-up
    // is in it): that start is a figure of its own, and the starts measured after it meet a
    // browser that is up, as a phone's is.
    out.first_start_browser_just_started = await firstStart(browser, server.url + '?lang=en');
    const s = await starts(browser, server.url + '?lang=en');
    out.first_start = s.first;
    out.repeat_start = s.repeat;
    out.repeat_start_every_screen_kept = s.everywhere;
    out.table_fps = await fps(browser, server.url + '?lang=en&open=Prefabs/PlayZeDi_UI02', false);
    out.bonus_round_fps = await fps(browser, server.url + '?lang=en&open=DodevIvuz/Prefabs/DodevIvuz_UI', true);
    if (blank) out.blank_page = await blankStarts(browser, blank);
    if (s.profile) out.profile = s.profile;
    console.log(JSON.stringify(out));
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((e) => { console.error('phone: ' + e.message); process.exitCode = 1; });
