// The browser build's figures on this machine, in the phone viewport:
//   bytes to download (gzip) for a first visit, time to the first game frame, frames a second,
//   and the game's CPU time per frame in the page against the native build of the same run.
// Usage: node bench/web/web-bench.mjs  (after scripts/web/build.sh and the native build)
// The same run is the headless tutorial run, `--headless --frames N --tap-frames 60`, timed
// with N frames and with none, in the page and as the native binary; the difference over N is
// one frame's CPU time, start-up left out.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { startServer } from '../../scripts/web/serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.HOOPFALL_SITE || join(root, 'build-web', 'site');
const nativeGame = process.env.HOOPFALL_NATIVE || join(root, 'build', 'hoopfall');
const FRAMES = 600;
const REPEATS = 5;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function withBrowser(work) {
  const profile = mkdtempSync(join(tmpdir(), 'hoopfall-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    ...PHONE,
  });
  try {
    return await work(context);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

/** Milliseconds that main takes in the page for a headless run of `frames` frames. */
async function pageRun(context, url, frames) {
  const page = await context.newPage();
  await page.addInitScript((args) => { window.hoopfallArguments = args; },
    ['--headless', '--frames', String(frames), '--tap-frames', '60']);
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('hoopfall-main-end').length > 0,
    null, { timeout: 120000 });
  const ms = await page.evaluate(() =>
    performance.getEntriesByName('hoopfall-main-end')[0].startTime -
    performance.getEntriesByName('hoopfall-main-start')[0].startTime);
  await page.close();
  return ms;
}

function nativeRun(frames) {
  const start = process.hrtime.bigint();
  const run = spawnSync(nativeGame, ['--headless', '--frames', String(frames), '--tap-frames', '60'],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' } });
  if (run.status !== 0) throw new Error(`${nativeGame} failed: ${run.stderr}`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const server = await startServer({ root: site });
try {
  const figures = await withBrowser(async (context) => {
    // A first visit, as a phone makes it: every byte the server sends, compressed.
    const page = await context.newPage();
    const before = server.bytesSent();
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName('hoopfall-first-frame').length > 0,
      null, { timeout: 30000 });
    const [firstFrame, mainStart] = await page.evaluate(() => [
      performance.getEntriesByName('hoopfall-first-frame')[0].startTime,
      performance.getEntriesByName('hoopfall-main-start')[0].startTime]);
    const bytes = server.bytesSent() - before;
    // Then the offline copy is made; it should cost next to nothing more.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(1000);
    const offlineBytes = server.bytesSent() - before - bytes;
    // Frames a second while the tutorial plays, after a touch.
    await page.touchscreen.tap(195, 520);
    const fps = await page.evaluate(async () => {
      const f0 = Module._hoopfall_frames();
      const c0 = Module._hoopfall_frame_cpu_ms();
      const t0 = performance.now();
      await new Promise((ok) => setTimeout(ok, 5000));
      const frames = Module._hoopfall_frames() - f0;
      return { fps: frames / ((performance.now() - t0) / 1000),
               cpuMs: (Module._hoopfall_frame_cpu_ms() - c0) / frames };
    });
    await page.close();

    const webTimes = { 0: [], [FRAMES]: [] };
    for (let i = 0; i < REPEATS; ++i)
      for (const n of [0, FRAMES]) webTimes[n].push(await pageRun(context, server.url, n));
    return { bytes, offlineBytes, firstFrame, mainStart, fps, webTimes };
  });

  const nativeTimes = { 0: [], [FRAMES]: [] };
  for (let i = 0; i < REPEATS; ++i)
    for (const n of [0, FRAMES]) nativeTimes[n].push(nativeRun(n));

  const perFrame = (t) => (median(t[FRAMES]) - median(t[0])) / FRAMES;
  const web = perFrame(figures.webTimes);
  const native = perFrame(nativeTimes);
  console.log(`download, first visit (gzip)     ${(figures.bytes / 1024 / 1024).toFixed(2)} MB (${figures.bytes} bytes; target 1.5 MB), then ${figures.offlineBytes} bytes for the offline copy`);
  console.log(`time to the first game frame     ${figures.firstFrame.toFixed(0)} ms (target 1000 ms): ${figures.mainStart.toFixed(0)} ms to load and compile, the rest the game's start-up`);
  console.log(`start-up, headless, no frames    web ${median(figures.webTimes[0]).toFixed(0)} ms, native ${median(nativeTimes[0]).toFixed(0)} ms (process included)`);
  console.log(`frames a second, phone viewport  ${figures.fps.fps.toFixed(1)} (page frame CPU ${figures.fps.cpuMs.toFixed(2)} ms, drawing included)`);
  console.log(`game CPU per frame, same run     web ${web.toFixed(3)} ms, native ${native.toFixed(3)} ms, ratio ${(web / native).toFixed(2)}`);
} finally {
  await server.close();
}
