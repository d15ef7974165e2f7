// The web page's start, measured in Debian's headless chromium: the time from the page's
// navigation to the end of the game's first drawn frame (the first animation frame after the
// game's loop has started), with the CPU at full speed and slowed as a phone's would be
// (Emulation.setCPUThrottlingRate), and the wasm heap's size once the game is drawing.
//
//   node bench/page_first_frame.mjs [--site DIR] [--runs N] [--slowdown F]
//
// DIR defaults to build-web/site (made by `bash scripts/web.sh --build-only`); playwright-core
// comes from tests/web (`bash tests/web/run.sh` installs it). Prints the median of N runs.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(resolve(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serveFolder } = await import(resolve(repo, 'tests/web/serve.mjs'));

const options = { site: 'build-web/site', runs: 5, slowdown: 4 };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error(`page_first_frame: unknown option ${process.argv[i]} (see the file's head)`);
    process.exit(2);
  }
  options[key] = key === 'site' ? process.argv[i + 1] : Number(process.argv[i + 1]);
}

// Runs in the page before its scripts: notes the wasm memory when the program is instantiated,
// and the time an animation frame ends once the game's loop is running (window.ninecellsState
// is offered just before the loop starts).
function probe() {
  const instantiate = WebAssembly.instantiate;
  const keep = (result) => {
    const instance = result.instance || result;
    window.ncMemory = instance.exports && Object.values(instance.exports).find(
      (e) => e instanceof WebAssembly.Memory);
    return result;
  };
  WebAssembly.instantiate = (...a) => instantiate.apply(WebAssembly, a).then(keep);
  const streaming = WebAssembly.instantiateStreaming;
  if (streaming)
    WebAssembly.instantiateStreaming = (...a) => streaming.apply(WebAssembly, a).then(keep);
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const running = typeof window.ninecellsState === 'function';
    callback(t);
    if (running && window.ncFirstFrame === undefined) window.ncFirstFrame = performance.now();
  });
}

const chromiumPath = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' })
  .stdout.trim();
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const server = await serveFolder(resolve(repo, options.site));
const browser = await chromium.launch({ executablePath: chromiumPath, args, headless: true });

async function once(rate) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.addInitScript(probe);
  await page.goto(server.url + '?seed=1');
  await page.waitForFunction(() => window.ncFirstFrame !== undefined, null,
                             { timeout: 120000, polling: 50 });
  const result = await page.evaluate(() => ({
    ms: window.ncFirstFrame,
    heap: window.ncMemory ? window.ncMemory.buffer.byteLength : 0,
  }));
  await context.close();
  return result;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const rate of [1, options.slowdown]) {
  const runs = [];
  for (let i = 0; i < options.runs; ++i) runs.push(await once(rate));
  const ms = runs.map((r) => r.ms);
  console.log(`CPU ${rate}x slower: page to first frame ${median(ms).toFixed(0)} ms (median of ` +
              `${runs.length}: ${ms.map((m) => m.toFixed(0)).join(' ')}), wasm heap ` +
              `${(median(runs.map((r) => r.heap)) / 1048576).toFixed(1)} MB`);
}
await browser.close();
await server.close();
