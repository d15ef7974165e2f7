// The web build played in Debian's chromium as a phone would (touch, 390x844 at 3 device pixels
// a CSS pixel): the page loads, level 1 goes live, two swipes north by real touch events win it,
// the level flow builds level 2, and the progress is still there after a reload; a ?level= link
// opens a shared level and is won without touching the progress. The game's
// state is read through the page (window.ninecellsState(): the headless driver's dump) and
// compared with what the headless driver shows for the same swipes. A screenshot of each step
// goes to build-web/artifacts/.
//
//   NC_WEB_SITE     the built page (default build-web/site)
//   NC_ARTIFACTS    where the screenshots go (default build-web/artifacts)
//   NC_NATIVE       the desktop program, for the comparison (default build/ninecells)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serveFolder } from './serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(repo, process.env.NC_WEB_SITE || 'build-web/site');
const artifacts = resolve(repo, process.env.NC_ARTIFACTS || 'build-web/artifacts');
const native = resolve(repo, process.env.NC_NATIVE || 'build/ninecells');
const kPhone = { width: 390, height: 844 };
const kSeed = 1;

let server;
let browser;
let context;
let page;
let cdp;
const consoleLines = [];

function chromiumPath() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
  const path = found.stdout.trim();
  if (!path) throw new Error('chromium is not on PATH (apt-get install chromium)');
  return path;
}

async function readState() {
  const text = await page.evaluate(() =>
    typeof window.ninecellsState === 'function' ? window.ninecellsState() : null);
  return text === null ? null : JSON.parse(text);
}

// Polls the game until `ready(state)` holds. The limit is in the game's own seconds, so a slow
// machine (few frames a second, each at most 0.1 s of game time) waits longer rather than
// failing; a game whose clock stands still fails after `wallSeconds`. Fails naming `what`.
async function waitForState(what, ready, gameSeconds = 20, wallSeconds = 180) {
  const wallEnd = Date.now() + wallSeconds * 1000;
  let start = null;
  let last = null;
  for (;;) {
    try {
      last = await readState();
    } catch {
      last = null;  // the page is between two loads
    }
    if (last && ready(last)) return last;
    if (last) {
      if (start === null || last.time < start) start = last.time;  // a reload restarts the clock
      if (last.time - start > gameSeconds) break;
    }
    if (Date.now() > wallEnd) break;
    await page.waitForTimeout(50);
  }
  const brief = last && { time: last.time, settings: last.settings, views: last.views };
  throw new Error(`${what} did not happen within ${gameSeconds} s of game time; last state: ` +
                  JSON.stringify(brief));
}

// Resolves after the page has drawn at least one whole frame, so the game's main loop (run on
// the browser's animation frames) has taken in whatever input came before.
async function nextFrame() {
  await page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(done))));
}

async function waitGameSeconds(seconds) {
  const start = (await readState()).time;
  await waitForState(`${seconds} s of game time`, (st) => st.time >= start + seconds, seconds + 1);
}

async function shot(name) {
  await page.screenshot({ path: join(artifacts, name) });
}

const hasTag = (s, tag) => s.objects.some((o) => o.tag === tag && o.active);
const live = (s) => s.scene === 'Game' && s.controller.levelstart && s.controller.canmove &&
                    !s.controller.menushowing && hasTag(s, 'StaticBlock');
const onLevel = (s, n) => s.settings.CurrentLevel === n && s.labels.LevelText === String(n);

// A swipe by real touch events, in CSS pixels from the screen's centre: down, four moves a
// frame apart covering 200 pixels, up; as the headless driver's `swipe`.
async function touchSwipe(dx, dy) {
  const x = kPhone.width / 2;
  const y = kPhone.height / 2;
  const point = (f) => [{ x: x + dx * f, y: y + dy * f, id: 0 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= 4; ++i) {
    await nextFrame();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / 4) });
  }
  await nextFrame();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The parts of a dump that do not depend on frame timing: where things stand once they rest.
function settled(s) {
  const board = s.objects
    .filter((o) => o.tag && o.tag !== 'MainCamera' && o.active)
    .map((o) => `${o.tag} ${o.name} ${o.x} ${o.y}`)
    .sort();
  const c = s.controller;
  return {
    scene: s.scene,
    settings: s.settings,
    level: s.labels.LevelText,
    moves: s.labels.BallTitle,
    flags: { winbool: c.winbool, playerdead: c.playerdead, menushowing: c.menushowing },
    views: s.views,
    board,
  };
}

before(async () => {
  assert.ok(existsSync(join(site, 'ninecells.wasm')),
            `no web build in ${site}: run bash scripts/web.sh --build-only first`);
  rmSync(artifacts, { recursive: true, force: true });
  mkdirSync(artifacts, { recursive: true });
  server = await serveFolder(site);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: chromiumPath(), args, headless: true });
  context = await browser.newContext({
    viewport: kPhone,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  // Only this machine's server is reached; anything else the page asks for is refused.
  await context.route('**/*', (route) =>
    new URL(route.request().url()).hostname === '127.0.0.1' ? route.continue() : route.abort());
  page = await context.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  cdp = await context.newCDPSession(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (process.exitCode) console.log(consoleLines.join('\n'));
});

const sceneObjects = JSON.parse(readFileSync(join(repo, 'assets/scene/Game.json'), 'utf8')).objects;
let audioBefore;
const seen = {};  // states at each step, for the comparison with the headless driver

test('the page fills a phone screen in portrait and does not scroll or zoom', async () => {
  await page.goto(`${server.url}?seed=${kSeed}`);
  // Loading and compiling the program may take a while on a busy machine.
  await page.waitForFunction(() => typeof window.ninecellsState === 'function', null,
                             { timeout: 180000 });
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const css = getComputedStyle(canvas);
    return {
      box: [box.left, box.top, box.width, box.height],
      pixels: [canvas.width, canvas.height],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      touchAction: getComputedStyle(document.body).touchAction,
      canvasTouch: css.touchAction,
      rendering: css.imageRendering,
      viewport: document.querySelector('meta[name=viewport]').content,
    };
  });
  assert.deepEqual(layout.box, [0, 0, kPhone.width, kPhone.height]);
  assert.deepEqual(layout.scroll, [kPhone.width, kPhone.height], 'the page scrolls');
  assert.equal(layout.touchAction, 'none');
  assert.equal(layout.canvasTouch, 'none');
  assert.equal(layout.rendering, 'pixelated');
  assert.match(layout.viewport, /user-scalable=no/);
  // Drawn in the screen's own pixels (WebGL), or in CSS pixels scaled up without smoothing.
  assert.ok([1, 3].includes(layout.pixels[0] / kPhone.width), `canvas ${layout.pixels}`);
  assert.equal(layout.pixels[0] * kPhone.height, layout.pixels[1] * kPhone.width);
});

test('level 1 goes live on a first run', async () => {
  audioBefore = await page.evaluate(() => window.Module.SDL2.audioContext.state);
  const s = await waitForState('level 1 to go live', (st) => live(st) && onLevel(st, 1));
  assert.equal(s.controller.winbool, false);
  assert.ok(hasTag(s, 'Goal'), 'level 1 has an exit');
  seen.level1 = s;
  await shot('1-level-1.png');
});

test('two swipes north by touch win level 1', async () => {
  await touchSwipe(0, -200);
  await waitForState('the first move to end', (st) => live(st) && st.settings.swipe === 1, 3);
  await touchSwipe(0, -200);
  const s = await waitForState('the win', (st) => st.controller.winbool === true, 3);
  assert.equal(s.settings.swipe, 2);
  assert.equal(s.settings.LevelNumber, 1, 'the win is recorded');
  const audio = await page.evaluate(() => {
    const sdl = window.Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  assert.equal(audio, 'running', `the sound starts with the first touch (was ${audioBefore})`);
  seen.won = s;
  await shot('2-level-1-won.png');
});

test('the level flow builds level 2', async () => {
  const s = await waitForState('level 2 to go live', (st) => live(st) && onLevel(st, 2), 6);
  assert.equal(s.controller.winbool, false);
  assert.equal(s.settings.tries, 2);
  seen.level2 = s;
  await shot('3-level-2.png');
});

test('the progress survives a reload', async () => {
  await page.waitForFunction(() => window.ninecellsSaved && window.ninecellsSaved());
  await page.reload();
  const s = await waitForState('level 2 after the reload', (st) => live(st) && onLevel(st, 2));
  assert.equal(s.settings.LevelNumber, 1);
  assert.equal(s.settings.win, 1);
  assert.equal(s.settings.swipe, 2);
  assert.equal(s.settings.tries, 3, 'the reload built level 2 once more');
  await shot('4-reloaded.png');
});

test('the keyboard and a mouse drag play as swipes', async () => {
  await page.keyboard.press('ArrowUp');
  await waitForState('the arrow key to pass the move gate', (st) => st.settings.swipe === 3, 3);
  await waitForState('the level to be live again', live, 3);
  const x = kPhone.width / 2;
  const y = kPhone.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 4; ++i) {
    await nextFrame();
    await page.mouse.move(x - 50 * i, y);
  }
  await nextFrame();
  await page.mouse.up();
  await waitForState('the mouse drag to pass the move gate', (st) => st.settings.swipe === 4, 3);
  await shot('5-keyboard-and-mouse.png');
});

test('a damaged store is set aside and the game starts afresh', async () => {
  await page.evaluate(() => {
    FS.writeFile('/settings/settings.txt', 'not the settings of this game\n');
    Module.ninecellsPersist();
  });
  await page.waitForFunction(() => window.ninecellsSaved());
  consoleLines.length = 0;
  await page.reload();
  const s = await waitForState('level 1 after the damaged store', (st) => live(st) &&
                               onLevel(st, 1));
  assert.equal(s.settings.LevelNumber, undefined);
  const files = await page.evaluate(() => FS.readdir('/settings'));
  assert.ok(files.some((f) => f !== 'settings.txt' && f.startsWith('settings')),
            `the damaged file is kept aside: ${files}`);
  assert.ok(consoleLines.some((l) => /settings/.test(l)), 'the damage is reported');
  await shot('6-damaged-store.png');
});

// Where a canvas object's centre is, in CSS pixels. A dump gives a canvas object's place in
// canvas units from its root's anchor (a point of the screen, read from the scene file).
async function canvasPoint(s, name) {
  const [width, height] = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
  const byId = new Map(s.objects.map((o) => [o.id, o]));
  const object = s.objects.find((o) => o.name === name && o.active);
  assert.ok(object, `no object ${name} is shown`);
  let root = object;
  while (byId.has(root.parent)) root = byId.get(root.parent);
  const anchor = (sceneObjects.find((o) => o.name === root.name) || {}).anchor || [0.5, 0.5];
  const k = Math.min(width / 1080, height / 1920);
  const x = anchor[0] * width + object.x * k;
  const y = anchor[1] * height + object.y * k;
  const dpr = width / kPhone.width;
  return { x: x / dpr, y: (height - y) / dpr };
}

async function tap(s, name) {
  const p = await canvasPoint(s, name);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
  await nextFrame();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('a link button opens its https address in a new tab', async () => {
  await page.evaluate(() => {
    // Recorded instead of opened: the test reaches nothing beyond this machine.
    window.openedForTest = [];
    window.open = (...args) => {
      window.openedForTest.push(args);
      return null;
    };
  });
  let s = await readState();
  await tap(s, 'LevelsButton');
  await waitForState('the menu', (st) => st.views.includes('MenuView'), 3);
  await waitGameSeconds(0.5);  // the menu's fade
  s = await readState();
  await shot('7-menu.png');
  await tap(s, 'MenuButton2');
  s = await waitForState('the credits', (st) => st.objects.some((o) => o.name ===
                         'WebsiteVantorButton' && o.active), 3);
  await waitGameSeconds(0.5);  // the credits tab's fade
  await readState();  // forgets the addresses asked for so far
  await tap(await readState(), 'WebsiteVantorButton');
  s = await waitForState('the address to be asked for', (st) => st.urls.length > 0, 3);
  const opened = await page.evaluate(() => window.openedForTest);
  assert.equal(opened.length, 1);
  assert.match(opened[0][0], /^https:\/\/[^/]/);
  assert.deepEqual(opened[0].slice(1), ['_blank', 'noopener,noreferrer']);
  assert.deepEqual(s.urls, [opened[0][0]], 'the game asked for the address it opened');
  await shot('7-credits-link.png');
});

// A level of our own as level 7, three steps north to the exit in three moves, as its share code
// (`ninecells code 7` on tests/app/share_code_cli_test.cpp's board). Written out here, so a code
// shared today still opens when the game changes.
const kSharedCode = '1EA4MHEXxhuChFCKEYOB0QCAhPaaR';

test('a ?level= link opens the shared level into play, wins it, and keeps progress', async () => {
  await page.waitForFunction(() => window.ninecellsSaved && window.ninecellsSaved());
  const storedBefore = await page.evaluate(() =>
    FS.readFile('/settings/settings.txt', { encoding: 'utf8' }));
  await page.goto(`${server.url}?seed=${kSeed}&level=${kSharedCode}`);
  const s = await waitForState('the shared level to go live', (st) => live(st) &&
                               st.controller.LevelNumber === 7);
  assert.equal(s.controller.movesRemaining, 3);
  assert.equal(s.objects.filter((o) => o.tag === 'Space' && o.active).length, 3,
               'the code\'s board, not the shipped level 7');
  await shot('8-shared-level.png');
  for (const movesLeft of [2, 1]) {
    await touchSwipe(0, -200);
    await waitForState('the move to end', (st) => live(st) &&
                       st.controller.movesRemaining === movesLeft, 3);
  }
  await touchSwipe(0, -200);
  await waitForState('the win', (st) => st.controller.winbool === true, 3);
  await shot('9-shared-level-won.png');
  const storedAfter = await page.evaluate(() =>
    FS.readFile('/settings/settings.txt', { encoding: 'utf8' }));
  assert.equal(storedAfter, storedBefore, 'the shared level wrote to the saved progress');
  await page.goto(`${server.url}?seed=${kSeed}`);
  await waitForState('the saved level after the shared one', (st) => live(st) && onLevel(st, 1));
});

test('a damaged ?level= link says what is wrong', async () => {
  await page.goto(`${server.url}?level=${kSharedCode.slice(0, -2)}`);
  await page.waitForFunction(() =>
    /does not open/.test(document.getElementById('status').textContent), null,
                             { timeout: 180000 });
  const said = await page.evaluate(() => document.getElementById('status').textContent);
  assert.match(said, /^This level link does not open: the share code is cut short/);
  await shot('10-damaged-level-link.png');
});

test('a level made on the Mine tab is kept in the browser\'s storage over a reload', async () => {
  await page.goto(`${server.url}?seed=${kSeed}`);
  let s = await waitForState('the saved level', (st) => live(st));
  await tap(s, 'LevelsButton');
  await waitForState('the menu', (st) => st.views.includes('MenuView'), 3);
  await waitGameSeconds(0.5);  // the menu's fade
  for (const [button, shown] of [['MenuButton4', 'MakerNew'], ['MakerNew', 'MakerKeep'],
                                 ['MakerKeep', 'MakerBack'], ['MakerBack', 'MakerRow0']]) {
    await tap(await readState(), button);
    await waitForState(`${shown} after ${button}`, (st) => st.objects.some((o) =>
      o.name === shown && o.active), 3);
    await waitGameSeconds(0.2);
  }
  s = await readState();
  assert.match(s.documents['mylevels.txt'] || '', / 0 0 My level 1\n/);
  await shot('11-my-levels.png');
  await page.waitForFunction(() => window.ninecellsSaved && window.ninecellsSaved());
  const kept = await page.evaluate(() =>
    FS.readFile('/settings/mylevels.txt', { encoding: 'utf8' }));
  assert.equal(kept, s.documents['mylevels.txt']);
  await page.reload();
  s = await waitForState('the game after the reload', (st) => live(st));
  assert.equal(s.documents['mylevels.txt'], kept, 'My levels came back from the storage');
});

test('the page shows what the headless driver shows for the same swipes', (t) => {
  if (!existsSync(native)) {
    t.skip(`no desktop build at ${native} to compare with`);
    return;
  }
  assert.ok(seen.level1 && seen.won && seen.level2, 'the steps above ran');
  // The same moments: level 1 live, just after the win, level 2 live.
  const script = ['wait 6.5', 'dump', 'swipe north', 'wait 1', 'swipe north', 'wait 0.25', 'dump',
                  'wait 5', 'dump', ''].join('\n');
  const out = execFileSync(native, ['run', '--headless', '--seed', String(kSeed), '--size',
                                    '1170x2532'], { input: script, encoding: 'utf8' });
  const [level1, won, level2] = out.trim().split('\n').map((l) => JSON.parse(l));
  assert.deepEqual(settled(seen.level1), settled(level1), 'level 1');
  assert.deepEqual(settled(seen.won).settings, settled(won).settings, 'the win');
  assert.deepEqual(settled(seen.won).flags, settled(won).flags, 'the win');
  assert.deepEqual(settled(seen.level2), settled(level2), 'level 2');
  t.diagnostic(`compared ${settled(level1).board.length} and ${settled(level2).board.length} ` +
               'board objects, the settings, labels and views');
});

// ---- damage below the settings file
//
// Each kind in turn: the store is made on a page of the same address with no game on it (the
// program's script shown as text: the game's own connection would hold the database open), the
// game is opened,
// and it must start from what could be read, say what it mended or set aside, and save its next
// change to the browser's storage.

const kNoGame = () => `${server.url}ninecells.js`;
const kSavedProgress = 'ninecells-settings 1\nCurrentLevel 2\nLevelNumber 1\nwin 1\n';

// In the blank page: the settings database as the page leaves it (IDBFS: version 21, a store
// FILE_DATA keyed by path, with a timestamp index), holding `kSavedProgress`; the set-aside
// database gone.
async function freshStore() {
  await page.goto(kNoGame());
  await page.evaluate(async (text) => {
    const done = (req) => new Promise((ok, fail) => {
      req.onsuccess = () => ok(req.result);
      req.onerror = () => fail(req.error);
      req.onblocked = () => fail(new Error('blocked'));
    });
    await done(indexedDB.deleteDatabase('/settings'));
    await done(indexedDB.deleteDatabase('/settings-damaged'));
    const open = indexedDB.open('/settings', 21);
    open.onupgradeneeded = () =>
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    const db = await done(open);
    const tx = db.transaction('FILE_DATA', 'readwrite');
    tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
                                      contents: new TextEncoder().encode(text) },
                                    '/settings/settings.txt');
    await new Promise((ok) => { tx.oncomplete = ok; });
    db.close();
  }, kSavedProgress);
}

// In the blank page: `records` ([key, value], a value of null deletes) put in the store; or
// with `version`, the database opened at that version and `upgrade` ('drop-store') done.
async function damageStore({ records = [], version = 0, upgrade = '' }) {
  await page.evaluate(async ({ records, version, upgrade }) => {
    const done = (req) => new Promise((ok, fail) => {
      req.onsuccess = () => ok(req.result);
      req.onerror = () => fail(req.error);
    });
    const open = version ? indexedDB.open('/settings', version) : indexedDB.open('/settings');
    open.onupgradeneeded = () => {
      if (upgrade === 'drop-store') open.result.deleteObjectStore('FILE_DATA');
    };
    const db = await done(open);
    if (records.length) {
      const tx = db.transaction('FILE_DATA', 'readwrite');
      for (const [key, value] of records) {
        // Dates and bytes do not pass into the page as themselves: made here.
        const v = value && typeof value === 'object' ? { ...value } : value;
        if (v && v.timestamp === 'now') v.timestamp = new Date();
        if (v && typeof v.text === 'string') {
          v.contents = new TextEncoder().encode(v.text);
          delete v.text;
        }
        if (v === null) tx.objectStore('FILE_DATA').delete(key);
        else tx.objectStore('FILE_DATA').put(v, key);
      }
      await new Promise((ok) => { tx.oncomplete = ok; });
    }
    db.close();
  }, { records, version, upgrade });
}

// The settings file as the browser's storage holds it now ('' when it holds none).
async function storedSettings() {
  return page.evaluate(async () => {
    const db = await new Promise((ok, fail) => {
      const open = indexedDB.open('/settings');
      open.onsuccess = () => ok(open.result);
      open.onerror = () => fail(open.error);
    });
    const value = await new Promise((ok) => {
      const req = db.transaction('FILE_DATA').objectStore('FILE_DATA')
        .get('/settings/settings.txt');
      req.onsuccess = () => ok(req.result);
      req.onerror = () => ok(undefined);
    });
    db.close();
    return value && value.contents ? new TextDecoder().decode(value.contents) : '';
  });
}

const kFile = 0o100644;
const kFolder = 0o40755;
const kStorageDamage = [
  { name: 'settings.txt stored as a folder', level: 1, said: /settings\.txt was a folder/,
    damage: { records: [['/settings/settings.txt', { timestamp: 'now', mode: kFolder }],
                        ['/settings/settings.txt/inside', { timestamp: 'now', mode: kFile,
                                                             text: 'x' }]] } },
  { name: 'an unreadable record', level: 1, said: /an unreadable record at \/settings\/settings/,
    damage: { records: [['/settings/settings.txt', 'not a record of files']] } },
  { name: 'a missing object store', level: 1, said: /has no store of files/,
    damage: { version: 22, upgrade: 'drop-store' } },
  { name: 'a database of a newer version', level: 2, said: /made by a newer version/,
    damage: { version: 30 } },
  { name: 'a record whose timestamp is text', level: 2, said: /timestamp was no date/,
    damage: { records: [['/settings/settings.txt', { timestamp: 'last tuesday', mode: kFile,
                                                      text: kSavedProgress }]] } },
  { name: 'a stray record at an asset\'s path', level: 2, said: /outside the settings folder/,
    damage: { records: [['/assets/scene/Game.json', { timestamp: 'now', mode: kFile,
                                                       text: 'not a scene' }]] } },
];

for (const c of kStorageDamage) {
  test(`browser storage damage: ${c.name} is set aside or mended, the next change saved`,
       async () => {
    await freshStore();
    await damageStore(c.damage);
    consoleLines.length = 0;
    await page.goto(`${server.url}?seed=${kSeed}`);
    const s = await waitForState(`level ${c.level} after ${c.name}`, (st) => live(st) &&
                                 onLevel(st, c.level));
    assert.ok(consoleLines.some((l) => c.said.test(l)),
              `the damage is said: ${consoleLines.join(' | ')}`);
    assert.ok(!consoleLines.some((l) => l.startsWith('pageerror')),
              `no page error: ${consoleLines.join(' | ')}`);
    // Building the level counted a try: that change reaches the browser's storage.
    await page.waitForFunction(() => window.ninecellsSaved && window.ninecellsSaved());
    const stored = await storedSettings();
    assert.match(stored, new RegExp(`\ntries ${s.settings.tries}\n`), `stored: ${stored}`);
    assert.match(stored, new RegExp(`\nCurrentLevel ${c.level}\n`), `stored: ${stored}`);
  });
}

test('browser storage damage: the store is left as a first run for the steps after', async () => {
  await page.goto(kNoGame());
  await page.evaluate(async () => {
    for (const name of ['/settings', '/settings-damaged']) {
      await new Promise((ok) => {
        const req = indexedDB.deleteDatabase(name);
        req.onsuccess = req.onerror = req.onblocked = ok;
      });
    }
  });
});

// ---- The installable, offline web app ----------------------------------------------------
// Each step below stands on its own: the manifest, the service worker, a game played from the
// cache with the network cut, and a new build dropping the old cache.

// With files false only the names are read: opening a cache by name creates it, so a look
// that opens the old build's cache while the new worker drops it would bring it back.
async function serviceWorkerCaches(p, withFiles = true) {
  return p.evaluate(async (withFiles) => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = {};
    for (const name of withFiles ? names : []) {
      const cache = await caches.open(name);
      files[name] = (await cache.keys()).map((r) => new URL(r.url).pathname);
    }
    return { state: registration.active && registration.active.state,
             script: registration.active && registration.active.scriptURL, names, files };
  }, withFiles);
}

// The game on a plain visit, as a player opens it.
async function openGame() {
  await page.goto(`${server.url}?seed=${kSeed}`);
  await page.waitForFunction(() => typeof window.ninecellsState === 'function', null,
                             { timeout: 180000 });
  await waitForState('the game to start', (st) => st.time > 0);
}

test('the web app manifest parses with no errors and names its icons', async () => {
  await openGame();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.match(manifest.url, /manifest\.webmanifest$/);
  assert.deepEqual(manifest.errors, [], 'the manifest parses with no errors');
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, 'fullscreen');
  assert.equal(data.orientation, 'portrait');
  const icons = data.icons.map((i) => `${i.sizes} ${i.purpose}`);
  assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
  // Each icon is there, a PNG of the size the manifest gives.
  for (const icon of data.icons) {
    const size = await page.evaluate(async (src) => {
      const response = await fetch(src);
      const bitmap = await createImageBitmap(await response.blob());
      return `${response.headers.get('content-type')} ${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    assert.equal(size, `image/png ${icon.sizes}`, icon.src);
  }
  const persisted = await page.evaluate(() => window.ninecellsStoragePersisted);
  assert.equal(typeof persisted, 'boolean', 'the page asked for persistent storage');
});

test('the service worker is active and holds every file of the page', async () => {
  const sw = await serviceWorkerCaches(page);
  assert.equal(sw.state, 'activated');
  assert.match(sw.script, /\/sw\.js$/);
  assert.equal(sw.names.length, 1, `one cache: ${sw.names}`);
  assert.match(sw.names[0], /^ninecells-[0-9a-f]{16}$/);
  for (const f of ['/', '/index.html', '/ninecells.js', '/ninecells.wasm', '/ninecells.data',
                   '/manifest.webmanifest', '/icon-192.png'])
    assert.ok(sw.files[sw.names[0]].includes(f), `${f} is cached`);
});

test('with the network cut a reload starts the game and plays level 1 to a win', async () => {
  await openGame();
  // A fresh store, so the reload starts at level 1.
  await page.evaluate(() => {
    if (FS.analyzePath('/settings/settings.txt').exists) FS.unlink('/settings/settings.txt');
    Module.ninecellsPersist();
  });
  await page.waitForFunction(() => window.ninecellsSaved());
  await context.setOffline(true);
  try {
    const failed = [];
    const onFailed = (r) => failed.push(r.url());
    page.on('requestfailed', onFailed);
    await page.reload();
    await page.waitForFunction(() => typeof window.ninecellsState === 'function', null,
                               { timeout: 180000 });
    await waitForState('the first frame offline', (st) => st.time > 0);
    await shot('offline-1-first-frame.png');
    await waitForState('level 1 to go live offline', (st) => live(st) && onLevel(st, 1));
    await touchSwipe(0, -200);
    await waitForState('the first move to end', (st) => live(st) && st.settings.swipe === 1, 3);
    await touchSwipe(0, -200);
    const s = await waitForState('the win offline', (st) => st.controller.winbool === true, 3);
    assert.equal(s.settings.LevelNumber, 1, 'the win is recorded');
    await shot('offline-2-level-1-won.png');
    page.off('requestfailed', onFailed);
    assert.deepEqual(failed, [], 'everything came from the cache');
  } finally {
    await context.setOffline(false);
  }
});

test('after a new build the old cache is gone', async () => {
  // A copy of the page on a server of its own (another origin, so another service worker),
  // rebuilt in place: index.html changes and the build's own step names the cache anew.
  const copy = mkdtempSync(join(tmpdir(), 'ninecells-site-'));
  cpSync(site, copy, { recursive: true });
  const copyServer = await serveFolder(copy);
  const p = await context.newPage();
  try {
    await p.goto(copyServer.url);
    const before = await serviceWorkerCaches(p);
    assert.equal(before.state, 'activated');
    assert.equal(before.names.length, 1);

    const files = readFileSync(join(copy, 'sw.js'), 'utf8').match(/const kFiles = \[(.*)\];/)[1]
      .split(',').map((f) => f.trim().replace(/^'|'$/g, '')).filter((f) => f !== './');
    writeFileSync(join(copy, 'index.html'),
                  readFileSync(join(copy, 'index.html'), 'utf8') + '<!-- a new build -->\n');
    execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${join(repo, 'platform/web/sw.js.in')}`,
                           `-DFILES=${files.join(';')}`, '-P',
                           join(repo, 'platform/web/site_offline.cmake')]);
    const fresh = readFileSync(join(copy, 'sw.js'), 'utf8').match(/'(ninecells-[0-9a-f]+)'/)[1];
    assert.notEqual(fresh, before.names[0], 'the new build names a new cache');

    // The player leaves the game (a running game keeps the browser too busy to look for a new
    // worker for a minute) and comes back: the worker is checked and the new build taken in.
    await p.goto(`${copyServer.url}manifest.webmanifest`);
    await p.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    // The new worker installs, takes over and drops the old cache, in its own time.
    let after = await serviceWorkerCaches(p, false);
    const done = (sw) => sw.state === 'activated' && sw.names.length === 1 && sw.names[0] === fresh;
    for (const end = Date.now() + 60000; Date.now() < end && !done(after);) {
      await p.waitForTimeout(100);
      after = await serviceWorkerCaches(p, false);
    }
    assert.deepEqual(after.names, [fresh], 'only the new build\'s cache is left');
    after = await serviceWorkerCaches(p);
    assert.ok(after.files[fresh].includes('/index.html'));
    const served = await p.evaluate(async () => (await fetch('index.html')).text());
    assert.match(served, /a new build/, 'the page comes from the new build');
  } finally {
    await p.close();
    await copyServer.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

// A board of its own (share code): the heroine below a walker, two moves. Swiping north strikes
// the walker; the next move north spends the last and loses.
const kStrikeCode = '1DwIIFEXxhuChFCMbCMHA63YVeYc';

test('a strike and a defeat each give a pulse of vibration on a touch screen', async () => {
  await page.goto(`${server.url}?seed=${kSeed}&level=${kStrikeCode}`);
  await page.waitForFunction(() => typeof window.ninecellsState === 'function', null,
                             { timeout: 180000 });
  await waitForState('the board to go live', (st) => live(st) &&
                     st.controller.movesRemaining === 2);
  // Recorded instead of felt: headless chromium has nothing to vibrate.
  await page.evaluate(() => {
    window.vibratedForTest = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (ms) => window.vibratedForTest.push(ms) > 0,
    });
  });
  await touchSwipe(0, -200);
  await waitForState('the strike', (st) => live(st) && st.controller.movesRemaining === 1, 3);
  assert.deepEqual(await page.evaluate(() => window.vibratedForTest), [25], 'the strike');
  await touchSwipe(0, -200);
  await waitForState('the defeat', (st) => st.controller.playerdead === true, 3);
  assert.deepEqual(await page.evaluate(() => window.vibratedForTest), [25, 120], 'the defeat');
  await shot('haptics-defeat.png');
});
