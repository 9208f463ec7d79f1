// Plays the browser build as a phone would: loads the page, starts level 1 with a finger, looks at
// what is drawn, then reloads and checks that saved progress came back.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const url = process.env.LUMO_WEB_URL;
const shots = process.env.LUMO_WEB_SHOTS || path.resolve('shots');
mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.LUMO_CHROMIUM) return process.env.LUMO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set LUMO_CHROMIUM)');
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // WebGL2 through the CPU renderer: there is no GPU on a build machine.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
const lines = [];
page.on('console', (m) => lines.push(m.text()));
page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));

async function waitForLine(text, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (lines.some((l) => l.includes(text))) return true;
    await page.waitForTimeout(50);
  }
  return false;
}
const snapshot = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._lumo_snapshot())));
async function waitFor(pred, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const s = await snapshot();
    if (pred(s)) return s;
    await page.waitForTimeout(100);
  }
  return snapshot();
}
const consoleLine = (line) =>
  page.evaluate((l) => Module.UTF8ToString(Module.ccall('lumo_console', 'number', ['string'], [l])), line);

// Reads the screenshot back in the page: the share of the frame's lower 70 % that is path (the
// light checker tiles), and the share of the middle that is neither path nor sky or water (blue):
// the runner standing on the path.
async function looksOfFrame(png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const px = (x, y) => { const i = 4 * (y * c.width + x); return [d[i], d[i + 1], d[i + 2]]; };
    const isPath = (p) => Math.min(p[0], p[1], p[2]) > 170;
    const isBlue = (p) => p[2] > p[0] + 25 && p[2] > p[1];
    let path = 0, n = 0;
    for (let y = Math.floor(c.height * 0.3); y < c.height; y += 4)
      for (let x = 0; x < c.width; x += 4, n++) if (isPath(px(x, y))) path++;
    let figure = 0, m = 0;
    for (let y = Math.floor(c.height * 0.3); y < c.height * 0.8; y += 3)
      for (let x = Math.floor(c.width * 0.3); x < c.width * 0.7; x += 3, m++) {
        const p = px(x, y);
        if (!isPath(p) && !isBlue(p)) figure++;
      }
    return { pathShare: +(path / n).toFixed(3), figureShare: +(figure / m).toFixed(3) };
  }, png.toString('base64'));
}
const looksRight = (l) => l.pathShare > 0.15 && l.figureShare > 0.03;

const started = Date.now();
await page.goto(url + '?arg=--seed&arg=1');
check(await waitForLine('lumo: ready', 60000), 'the page starts the game');
const firstFrameMs = Date.now() - started;
console.log(`page load to first frame: ${firstFrameMs} ms`);
let s = await waitFor((x) => x.gameState === 'LevelStart', 20000);
check(s.gameState === 'LevelStart', `level ${s.Level} waits at its start (${s.gameState})`);
const startShot = await page.screenshot({ path: path.join(shots, 'web_start.png') });
const startLooks = await looksOfFrame(startShot);
check(looksRight(startLooks),
  `the start frame shows the path and the runner (${JSON.stringify(startLooks)})`);

// A finger down in the middle, a sideways move that starts the run, then held while running.
const cdp = await context.newCDPSession(page);
const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
  { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
// Above the start screen's buttons, where the hint shows the swipe.
await touch('touchStart', 180, 260);
for (let i = 1; i <= 10; i++) {
  await touch('touchMove', 180 + i * 3, 260);
  await page.waitForTimeout(30);
}
s = await waitFor((x) => x.gameState === 'LevelPlaying', 5000);
check(s.gameState === 'LevelPlaying', `a touch drag starts the run (${s.gameState})`);
for (let i = 0; i < 40; i++) {
  await touch('touchMove', 210 + 10 * Math.sin(i / 5), 260);
  await page.waitForTimeout(50);
}
s = await snapshot();
check(s.runner && (s.runner.segment > 0 || s.runner.fraction > 0.05),
  `the runner ran while the finger was held (segment ${s.runner && s.runner.segment}, fraction ${s.runner && s.runner.fraction})`);
const runShot = await page.screenshot({ path: path.join(shots, 'web_run.png') });
const runLooks = await looksOfFrame(runShot);
check(looksRight(runLooks), `the run frame shows the path and the runner (${JSON.stringify(runLooks)})`);
await touch('touchEnd', 0, 0);

// The page hidden (another tab, the phone's home button) pauses the game and its sound; shown
// again, it goes on where it was.
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
await setHidden(true);
s = await waitFor((x) => x.app && x.app.paused, 3000);
check(s.app && s.app.paused && s.audio && s.audio.paused, `a hidden page pauses the game and its sound (${JSON.stringify(s.app)})`);
await setHidden(false);
s = await waitFor((x) => x.app && !x.app.paused, 3000);
check(s.app && !s.app.paused && s.gameState === 'LevelPlaying', `shown again, the run goes on (${s.gameState})`);

// Progress the game stores, then a reload: it must come back from the browser's storage.
const before = (await page.evaluate(() => Module.lumoPersistState.count));
check((await consoleLine('set Level 4')) === '', 'set Level 4');
check((await consoleLine('set TotalCoins 321')) === '', 'set TotalCoins 321');
check((await consoleLine('saveEverything')) === '', 'saveEverything');
const end = Date.now() + 10000;
while (Date.now() < end && (await page.evaluate(() => Module.lumoPersistState.count)) <= before)
  await page.waitForTimeout(50);
await page.waitForTimeout(300);
lines.length = 0;
await page.reload();
check(await waitForLine('lumo: ready', 60000), 'the page starts again after a reload');
s = await waitFor((x) => x.gameState === 'LevelStart', 20000);
check(s.Level === 4 && Math.round(s.TotalCoins) === 321,
  `progress survives the reload (Level ${s.Level}, coins ${s.TotalCoins})`);

// Text in Thai (marks placed by the font's own substitutions) drawn by the browser build.
check((await consoleLine('language Thai')) === '', 'language Thai');
for (const l of ['raise LevelStarted', 'raise ChangeHearts 5', 'raise ChangeHearts -5']) await consoleLine(l);
s = await waitFor((x) => x.popup && x.popup.open, 5000);
check(s.popup && s.popup.open, `a dialog opens in Thai (${s.popup && s.popup.title})`);
await page.waitForTimeout(1200);
await page.screenshot({ path: path.join(shots, 'web_thai.png') });

const errors = lines.filter((l) => /pageerror|Aborted|RuntimeError|WebGL: INVALID|GL_INVALID/.test(l));
check(errors.length === 0, `no page or WebGL errors (${errors.slice(0, 3).join(" | ")})`);
writeFileSync(path.join(shots, 'console.log'), lines.join('\n') + '\n');
await browser.close();
console.log(failures ? `web test: ${failures} failed` : 'web test: all passed');
process.exit(failures ? 1 : 0);
