// Figures of the web build in headless Chromium on a phone-sized page: time to the first
// frame, frames a second on the table and in the bonus round (firing), and memory. One JSON
// line. Usage: node measure.js OUT_WEB_DIR   (PUPPETEER_CORE, CHROMIUM as for browser_test.js)
'use strict';
const { serve, Game, sleep, launch, newPhonePage } = require('./browser_test.js');

async function scene(browser, url, hold) {
  const context = await browser.createBrowserContext();
  const page = await newPhonePage(context);
  const game = new Game(page);
  await page.goto(url, { waitUntil: 'load' });
  await game.until('the first frame', () => page.evaluate(() => typeof Module !== 'undefined' && Module.zediFirstFrame), 30);
  const first = await page.evaluate(() => Module.zediFirstFrame);
  await sleep(2000);
  if (hold) {  // the cannon fires while a finger rests on the sea
    const cdp = await page.createCDPSession();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 300 }] });
  }
  const fps = await game.fps(10);
  const memory = await page.evaluate(() => ({
    js_heap_mb: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : null,
    wasm_memory_mb: Module.HEAPU8.length / 1048576,
  }));
  const metrics = await page.metrics();
  await context.close();
  return { first_frame_ms: Math.round(first), fps: +fps.toFixed(1), ...memory, js_heap_total_mb: metrics.JSHeapTotalSize / 1048576 };
}

(async () => {
  const server = await serve();
  const browser = await launch(process.env.CHROMIUM || '/usr/bin/chromium');
  try {
    const out = {
      start: await scene(browser, server.url + '?lang=en', false),
      table: await scene(browser, server.url + '?lang=en&open=Prefabs/PlayZeDi_UI02', false),
      bonus_round: await scene(browser, server.url + '?lang=en&open=DodevIvuz/Prefabs/DodevIvuz_UI', true),
    };
    console.log(JSON.stringify(out));
  } finally {
    await browser.close();
    await server.stop();
  }
})();
