// Plays the browser build in Debian's Chromium as a phone would: a 390 x 844 viewport at three
// pixels per point, touch only, real touch taps.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../scripts/web/serve.mjs';

const site = process.env.HOOPFALL_SITE ||
  fileURLToPath(new URL('../../build-web/site', import.meta.url));
const shots = process.env.HOOPFALL_SCREENSHOTS || join(site, '..', 'screenshots');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server;
let remote = { body: '{"config_version": "7"}' };

before(async () => {
  server = await startServer({ root: site, remoteConfig: () => remote });
  mkdirSync(shots, { recursive: true });
});
after(async () => server && server.close());

/** A fresh browser profile, as a first visit has; the same folder again is the same phone. */
async function openBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    ...PHONE,
  });
}

/** The page with the game running its frames; every console error and page error is kept. */
async function openGame(context, page) {
  page = page || context.pages()[0] || (await context.newPage());
  page.errors = page.errors || [];
  if (!page.watched) {
    page.watched = true;
    page.warnings = [];
    page.on('console', (m) => {
      if (m.type() === 'error') page.errors.push(m.text());
      if (m.type() === 'warning') page.warnings.push(m.text());
    });
    page.on('pageerror', (e) => page.errors.push(String(e)));
  }
  await page.goto(server.url);
  await waitForGame(page);
  return page;
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.calledRun &&
    Module._hoopfall_frames() > 5, null, { timeout: 20000 });
}

async function ask(page, question) {
  return page.evaluate((q) => JSON.parse(Module.ccall('hoopfall_query', 'string', ['string'], [q])), question);
}
const state = (page) => ask(page, 'state');

async function until(page, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last && {
    stage: last.stage, screens: last.screens, flags: last.flags, data: last.data,
    player: last.player && last.player.State })}`);
}

/** A real touch at the middle of the named control, from where the game says it is drawn. */
async function tapControl(page, name) {
  const rect = await ask(page, 'control ' + name);
  assert.ok(rect, `control ${name} is on the screen`);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  await page.touchscreen.tap((rect.x + rect.width / 2) / ratio, (rect.y + rect.height / 2) / ratio);
}

async function setVisibility(page, visibility) {
  await page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => v });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => v === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visibility);
}

async function savesSettled(page) {
  await page.waitForFunction(() => Module.hoopfallStorage && !Module.hoopfallStorage.busy);
}

test('a first visit plays the tutorial by touch, and the save survives a reload and a restart', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'hoopfall-chromium-'));
  try {
    let context = await openBrowser(profile);
    let page = await context.newPage();
    // The phone already holds stars and a best score from earlier play (written by the game's
    // own --pref on the first load only); the tutorial's end saves the game over them.
    const earlier = { Star: 7, BestScore: 42, BallID: 0, BallIDs: [0], BUCProgress: Array(32).fill(0) };
    await page.addInitScript((gameData) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      window.hoopfallArguments = ['--data-dir', '/save', '--pref', `GameData="${gameData}"`];
    }, JSON.stringify(earlier));
    page = await openGame(context, page);
    let s = await state(page);
    assert.equal(s.flags.IsTutDone, false, 'a first launch starts the tutorial');
    assert.deepEqual(s.screenPixels, [780, 1688], 'the canvas fills the phone at two pixels a point');
    await page.waitForTimeout(1200);
    await page.screenshot({ path: join(shots, 'tutorial.png') });

    await page.touchscreen.tap(195, 520);
    s = await until(page, 'the first hoop', (x) => x.stage.Score > 0);
    assert.ok(s.stage.LevelsPassed >= 1);
    s = await until(page, 'the tutorial to end', (x) => x.flags.IsTutDone && x.prefs.TutDone === 1);
    assert.equal(s.data.BestScore, earlier.BestScore);
    const best = s.data.BestScore;
    const stars = s.data.Star;
    // The player leaves for another app, which saves; then the page is opened again.
    await setVisibility(page, 'hidden');
    await page.waitForFunction(() => Module.hoopfallStorage.writes > 0);
    await savesSettled(page);

    await page.reload();
    await waitForGame(page);
    s = await until(page, 'the home screen', (x) => x.screens.CurrentScreenID === 'Home');
    assert.equal(s.data.BestScore, best, 'the best score survives a reload');
    assert.equal(s.data.Star, stars, 'the stars survive a reload');
    assert.equal(s.flags.IsTutDone, true);
    await page.screenshot({ path: join(shots, 'home.png') });

    // The home screen takes touches once its entrance has played.
    for (let attempt = 0; attempt < 5 && !(await state(page)).shop.open; ++attempt) {
      await page.waitForTimeout(800);
      await tapControl(page, 'home.shop');
    }
    await until(page, 'the shop', (x) => x.shop && x.shop.open);
    await page.waitForTimeout(600);
    await page.screenshot({ path: join(shots, 'shop.png') });
    assert.deepEqual(page.errors, []);

    await context.close();
    context = await openBrowser(profile);
    page = await openGame(context);
    s = await state(page);
    assert.equal(s.data.BestScore, best, 'the best score survives closing the browser');
    assert.equal(s.flags.IsTutDone, true);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
});

test('a hidden tab pauses the run', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'hoopfall-chromium-'));
  try {
    const context = await openBrowser(profile);
    const page = await context.newPage();
    await openGame(context, page);
    // The first launch's cover fades before the tutorial takes a touch.
    await page.waitForTimeout(1200);
    await page.touchscreen.tap(195, 520);
    await until(page, 'the run to start', (x) => x.stage.Score > 0);
    // Headless Chromium keeps every tab visible, so the page is told what a tab switch tells it.
    await setVisibility(page, 'hidden');
    const s = await state(page);
    assert.equal(s.stage.isPaused, true, 'paused before the browser stops drawing the tab');
    assert.equal(s.screens.CurrentScreenID, 'Pause');
    await setVisibility(page, 'visible');
    await page.waitForTimeout(500);
    assert.equal((await state(page)).stage.isPaused, true, 'coming back leaves the pause screen up');
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
});

test('the server\'s remote configuration reaches the game, and its failures are logged', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'hoopfall-chromium-'));
  const cases = [
    { reply: { body: '{"config_version": "7"}' }, value: '7', log: 'Fetch completed successfully!' },
    { reply: { body: '{"config_version": "8"}' }, value: '8', log: 'Fetch completed successfully!' },
    { reply: { status: 429, headers: { 'Retry-After': '120' }, body: '' }, value: '1',
      log: 'Fetch throttled until ' },
    { reply: { status: 500, body: '' }, value: '1', log: 'Fetch failed for unknown reason' },
    { reply: { body: 'not json' }, value: '1', log: 'Fetch failed for unknown reason' },
  ];
  try {
    const context = await openBrowser(profile);
    let page;
    for (const c of cases) {
      remote = c.reply;
      page = await openGame(context, page);
      const s = await until(page, c.log, (x) => x.log.some((line) => line.startsWith(c.log)));
      assert.ok(s.log.includes('Fetching data...'));
      const value = await page.evaluate(() =>
        Module.ccall('hoopfall_remote_value', 'string', ['string'], ['config_version']));
      assert.equal(value, c.value, JSON.stringify(c.reply));
    }
    assert.deepEqual(page.errors.filter((e) => !/status of (429|500)/.test(e)), []);
    await context.close();
  } finally {
    remote = { body: '{"config_version": "7"}' };
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
});

test('after the first visit the game starts without a network', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'hoopfall-chromium-'));
  try {
    const context = await openBrowser(profile);
    let page = await openGame(context);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    page = await openGame(context, page);
    // The configuration comes from the offline copy too, or fails as a lost network does.
    const s = await until(page, 'the stage and the fetch',
      (x) => x.stage.isStageReady && x.log.some((l) => l.startsWith('Fetch ')));
    assert.equal(s.flags.IsTutDone, false);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
});

test('where the browser keeps no storage, one console message and play goes on', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'hoopfall-chromium-'));
  try {
    const context = await openBrowser(profile);
    const page = await context.newPage();
    // As a private window that refuses IndexedDB.
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
    });
    await openGame(context, page);
    await page.waitForTimeout(1200);
    await page.touchscreen.tap(195, 520);
    const s = await until(page, 'the tutorial to end', (x) => x.stage.Score > 0 && x.flags.IsTutDone);
    assert.equal(s.prefs.TutDone, 1, 'the save goes on in memory');
    assert.equal(page.warnings.filter((w) => w.includes('keeps no saves')).length, 1);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
});
