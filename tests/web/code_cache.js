// Does the browser keep the wasm's compiled code from one start for the next? Starts the game
// several times in a row in the browser's own on-disk profile (as a player's browser is; the
// bench's browser contexts are off the record, which keep no code cache by design), each start
// in a page of its own, each played for a while, each traced. Prints one JSON line a start:
// its first frame and first step at 4x, the functions compiled at their first call (before the
// first frame, with their compiling time, and in all), and the code cache's events (the code
// written, the code found).
// Usage: node code_cache.js OUT_WEB_DIR [--starts N] [--play SECONDS]
//   (PUPPETEER_CORE, CHROMIUM as for browser_test.js; ZEDI_CHROMIUM_ARGS for the browser's switches)
'use strict';
const path = require('path');
const { serve, sleep, launch, slowedPhonePage } = require('./browser_test.js');

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? +args[args.indexOf(name) + 1] : fallback);
const STARTS = option('--starts', 4);
const PLAY_S = option('--play', 10);
const CATEGORIES = ['v8.wasm', 'disabled-by-default-devtools.timeline', 'blink.user_timing'];

function summary(events) {
  const at = (name) => (events.find((e) => e.name === name) || {}).ts;
  const firstFrame = at('zedi-first-frame');
  const lazy = events.filter((e) => e.name === 'wasm.CompileLazy');
  const count = (name) => events.filter((e) => e.name === name).length;
  return {
    compiled_at_first_call: lazy.length,
    compiled_before_first_frame: lazy.filter((e) => e.ts < firstFrame).length,
    compiling_before_first_frame_ms: Math.round(lazy.filter((e) => e.ts < firstFrame).reduce((ms, e) => ms + (e.dur || 0) / 1000, 0)),
    cache_written: count('v8.wasm.cachedModule'),
    cache_found: count('v8.wasm.moduleCacheHit'),
    cache_refused: count('v8.wasm.moduleCacheInvalid') + count('v8.wasm.moduleCacheInvalidDigest'),
  };
}

(async () => {
  const browser = await launch(process.env.CHROMIUM || '/usr/bin/chromium');
  // A server of its own: a new origin, so the first start meets empty caches in this profile.
  const server = await serve(new Map(), path.resolve(args[0]));
  try {
    const context = browser.defaultBrowserContext();
    let old = null;
    for (let i = 0; i < STARTS; ++i) {
      const { page, game } = await slowedPhonePage(context, 4);
      if (old) await old.close();
      await page.tracing.start({ categories: CATEGORIES });
      await page.goto(server.url + '?lang=en', { waitUntil: 'load' });
      await game.until('the first step', () => page.evaluate(() => typeof Module !== 'undefined' && !!Module.zediFirstStep), 60);
      const marks = await page.evaluate(() => ({ first_frame_ms: Math.round(Module.zediFirstFrame),
                                                 first_step_ms: Math.round(Module.zediFirstStep) }));
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The code cache is written once enough code has been optimised, while the game plays.
      await sleep(PLAY_S * 1000);
      const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
      console.log(JSON.stringify({ start: i + 1, ...marks, ...summary(events) }));
      old = page;
    }
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((e) => { console.error('code_cache: ' + e.message); process.exitCode = 1; });
