// The browser build played in a real browser: Debian's chromium, headless,
// driven over its DevTools protocol (playwright-core, which downloads no
// browser of its own), emulating a phone held upright (360 x 780 page
// pixels at device scale 3, touch). Every tap, drag and pinch is a touch
// event the page receives as a phone's; the page's probe (game_probe in
// app/WebMain.cpp) only says where a view is.
//
//   node tests/web/check.mjs build-web/site build-web/check                  # threaded
//   node tests/web/check.mjs build-web/site build-web/check-single --not-isolated
//
// The site's server makes the page cross-origin isolated, and the page then
// loads the threaded game; with --not-isolated it does not, and the page
// loads the game without threads. Each run checks which one it played.
//
// One profile plays: a first start through the sign-in and the guide, the
// first case of chapter 1 (its pack's downloads failing until the loading
// view says so and offers a retry, then coming slowly while the view counts
// the bytes; dialogue skipped, every difference tapped, the level end and
// home), then a reload that must keep the progress, gold and power; a search
// scene panned and pinched; then the browser killed in the middle of that
// round, and the page opened again at the last save point, then again
// offline from the service worker's cache, then with the storage full, then
// a versus match; and a browser without storage, whose first download breaks
// off. Without storage or with it full, the game says so once and plays on.
// Screenshots and figures (figures.json) go to the output folder. Exits
// non-zero on the first failure, naming it.
import { chromium } from "playwright-core";
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import process from "node:process";

const isolated = !process.argv.includes("--not-isolated");
const [site, out] = process.argv.slice(2).filter((arg) => arg !== "--not-isolated");
if (!site || !out) {
  console.error("usage: node tests/web/check.mjs SITE_DIR OUT_DIR [--not-isolated]");
  process.exit(2);
}
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const profile = path.join(path.resolve(out), "profile");
const figures = {};
let passed = 0;
let failed = 0;

// Chromium from PATH (Debian's package), never one downloaded for the test.
function findChromium() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium (scripts/setup.sh)");
}

// The site on 127.0.0.1, on a port the system picks.
function startServer() {
  const server = spawn("python3", [path.join(repo, "scripts/webserve.py"), site, "0", ...(isolated ? [] : ["--not-isolated"])],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const port = /127\.0\.0\.1:(\d+)/.exec(text);
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
    server.on("exit", (code) => reject(new Error(`the site server stopped (${code})`)));
  });
}

const chromiumPath = findChromium();
const { server, url } = await startServer();

async function open(profileDir = profile, initScript = null) {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath,
    headless: true,
    args,
    viewport: { width: 360, height: 780 },
    screen: { width: 360, height: 780 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  if (initScript) await context.addInitScript(initScript);
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push("page error: " + error.message));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, log };
}

// The browser's own process (the one holding the profile, not a helper), by its id.
function browserProcessIds() {
  const ids = [];
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let command = "";
    try {
      command = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8");
    } catch {
      continue;
    }
    const parts = command.split("\0");
    if (parts.includes(`--user-data-dir=${profile}`) && !parts.some((part) => part.startsWith("--type="))) ids.push(Number(entry));
  }
  return ids;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function check(what, ok, detail = "") {
  if (ok) {
    passed += 1;
    console.log(`ok: ${what}`);
  } else {
    failed += 1;
    console.log(`FAILED: ${what}${detail ? ": " + detail : ""}`);
  }
  return ok;
}

class Game {
  constructor(session) {
    Object.assign(this, session);
  }

  async probe(nodePath) {
    return this.page.evaluate((p) => {
      if (!window.Module || !Module.calledRun) return [];
      return JSON.parse(Module.ccall("game_probe", "string", ["string"], [p]));
    }, nodePath);
  }

  async visible(nodePath) {
    return (await this.probe(nodePath)).filter((node) => node.visible);
  }

  async text(nodePath) {
    const [node] = await this.visible(nodePath);
    return node ? node.text : undefined;
  }

  async state() {
    return this.page.evaluate(() =>
      window.Module && Module.calledRun ? JSON.parse(Module.ccall("game_state", "string", [], [])) : { running: false });
  }

  async until(nodePath, seconds = 15) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const [node] = await this.visible(nodePath);
      if (node) return node;
      await sleep(50);
    }
    const tail = this.log.slice(-15).join("\n  ");
    throw new Error(`${nodePath} not shown within ${seconds} s; the page's last lines:\n  ${tail}`);
  }

  async touch(type, points) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger down on the node's centre and up again two frames later.
  async tap(nodePath, index = 0) {
    const node = index === 0 ? await this.until(nodePath) : (await this.visible(nodePath))[index];
    if (!node) throw new Error(`no ${nodePath} [${index}] to tap`);
    const x = node.x + node.width / 2, y = node.y + node.height / 2;
    await this.touch("touchStart", [[x, y]]);
    await sleep(40);
    await this.touch("touchEnd", []);
    await sleep(40);
  }

  // Taps `nodePath` until it is gone: a view still opening may let a tap go by.
  async tapUntilGone(nodePath, tries = 5) {
    for (let i = 0; i < tries; i++) {
      await this.tap(nodePath);
      const end = Date.now() + 1500;
      while (Date.now() < end) {
        if ((await this.visible(nodePath)).length === 0) return;
        await sleep(50);
      }
    }
    throw new Error(`${nodePath} still shown after ${tries} taps`);
  }

  async drag(nodePath, dx, dy, steps = 12) {
    const node = await this.until(nodePath);
    const x = node.x + node.width / 2, y = node.y + node.height / 2;
    await this.touch("touchStart", [[x, y]]);
    for (let i = 1; i <= steps; i++) {
      await sleep(20);
      await this.touch("touchMove", [[x + (dx * i) / steps, y + (dy * i) / steps]]);
    }
    await sleep(30);
    await this.touch("touchEnd", []);
  }

  // Two fingers moving apart by `spread` page pixels in all.
  async pinch(nodePath, spread, steps = 12) {
    const node = await this.until(nodePath);
    const x = node.x + node.width / 2, y = node.y + node.height / 2;
    const at = (d) => [[x - 30 - d, y - 30 - d], [x + 30 + d, y + 30 + d]];
    await this.touch("touchStart", at(0));
    for (let i = 1; i <= steps; i++) {
      await sleep(20);
      await this.touch("touchMove", at((spread / 2 / Math.SQRT2) * (i / steps)));
    }
    await sleep(30);
    await this.touch("touchEnd", []);
  }

  // The page's pixels (1080 x 2340), and with `css` also at page scale
  // (360 x 780), to compare with the native game's picture of that size.
  async screenshot(name, css = false) {
    await this.page.screenshot({ path: path.join(out, `${name}.png`) });
    if (css) await this.page.screenshot({ path: path.join(out, `${name}-css.png`), scale: "css" });
  }
}

// The packs the page fetched since it opened, by name (platform/web/packs.js).
async function fetchedPacks(game) {
  return game.page.evaluate(() => (window.gameLoad.packs || []).map((pack) => ({ ...pack })));
}
const packNames = (packs) => packs.map((pack) => pack.name).join(",");

// A slow network for the downloads whose address matches `pattern`: their
// bytes reach the page `chunk` at a time, one every 40 ms.
async function slowDownloads(game, pattern, chunk) {
  await game.page.evaluate(([source, size]) => {
    const slowed = new RegExp(source);
    const original = window.fetch;
    window.fetch = async (input, init) => {
      const answer = await original(input, init);
      if (!slowed.test(String(input))) return answer;
      const reader = answer.body.getReader();
      const slow = new ReadableStream({
        async pull(controller) {
          const { done, value } = await reader.read();
          if (done) return controller.close();
          for (let at = 0; at < value.length; at += size) {
            await new Promise((resolve) => setTimeout(resolve, 40));
            controller.enqueue(value.subarray(at, at + size));
          }
        },
      });
      return new Response(slow, { status: answer.status, headers: answer.headers });
    };
  }, [pattern, chunk]);
}

// The page opened at the site until the main view shows; answers the time
// and the bytes it took.
async function boot(game) {
  const start = Date.now();
  await game.page.goto(url, { waitUntil: "commit" });
  await game.until("Canvas/UIRoot/UIMainView", 30);
  const elapsed = Date.now() - start;
  const bytes = await game.page.evaluate(() => {
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    return entries.reduce((sum, entry) => sum + (entry.encodedBodySize || entry.transferSize || 0), 0);
  });
  return { elapsed, bytes };
}

async function pastTheSignIn(game) {
  await game.until("**/UISevenDayView/**/btnClose");
  await sleep(500);
  await game.tapUntilGone("**/UISevenDayView/**/btnClose");
  await sleep(600);
}

async function counters(game) {
  return {
    gold: await game.text("**/UIMainView/**/lblGold"),
    power: await game.text("**/UIMainView/**/lblPower"),
    progress: await game.text("**/UIMainStoryView/**/lblProgress"),
  };
}

let game;
try {
  // A first start: the sign-in, then the guide's forced start.
  game = new Game(await open());
  const first = await boot(game);
  figures.firstStartMilliseconds = first.elapsed;
  figures.firstStartBytes = first.bytes;
  check("the main view is playable after at most 12 MB fetched", first.bytes > 0 && first.bytes <= 12 * 1048576,
        `${(first.bytes / 1048576).toFixed(2)} MB`);
  const program = await game.page.evaluate(() => ({ isolated: self.crossOriginIsolated, program: window.gameLoad.program,
                                                    threads: typeof PThread === "undefined" ? 0 : PThread.runningWorkers.length }));
  figures.program = program.program;
  check(isolated ? "a cross-origin isolated page plays the threaded game" : "a page that is not isolated plays the game without threads",
        program.isolated === isolated && program.program === (isolated ? "game-mt.js" : "game.js") &&
        (program.threads > 0) === isolated, JSON.stringify(program));
  // Chapter 1's pack cannot be downloaded at first (every try breaks off),
  // until the network comes back (packDown false).
  let packDown = true, packCut = 0;
  await game.context.route("**/assets/chapter1.pack", (route) => {
    if (!packDown) return route.continue();
    packCut += 1;
    return route.abort("connectionreset");
  });
  await pastTheSignIn(game);
  const audio = await game.page.evaluate(() => {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    return context ? context.state : "no audio context";
  });
  check("sound plays through Web Audio once the player has touched the page", audio === "running", audio);
  // The guide's welcome is a forced tap on 案件; the rest of its tour is skipped.
  await game.until("**/UIGuideView/**/picTalk");
  await sleep(1200);
  await game.tap("**/UIMainView/**/togStory");
  await sleep(600);
  await game.tapUntilGone("**/UIGuideView/btnSkip");
  await sleep(800);
  await game.screenshot("main", true);
  const before = await counters(game);
  check("the main view shows the new player's gold and power", before.gold === "1000" && before.power === "5", JSON.stringify(before));

  check("no pack but the boot pack is fetched before a screen needs one", packNames(await fetchedPacks(game)) === "",
        packNames(await fetchedPacks(game)));

  // Chapter 1's first case by touch: the opening dialogue skipped, every
  // difference of the first picture tapped, the level end, home.
  // The case's loading view waits for the pack: it says it tries again,
  // then that the download failed, with a retry, while the frames go on.
  await game.tap("**/UIMainStoryView/**/btnStart");
  const hint = "**/UIOpearLoadingView/lblHint";
  const hints = new Set();
  let retry = null;
  const waitStart = await game.state();
  for (const end = Date.now() + 20000; Date.now() < end && !retry; await sleep(100)) {
    const text = await game.text(hint);
    if (text) hints.add(text);
    [retry] = await game.visible("**/UIOpearLoadingView/btnRetry");
  }
  const waitEnd = await game.state();
  check("while chapter 1's pack cannot be downloaded, the loading view says it tries again",
        [...hints].some((text) => /网络不稳定，正在重试（第 [234] 次）/.test(text)), JSON.stringify([...hints]));
  check("after repeated failures the loading view says so and offers a retry",
        retry && (await game.text(hint)) === "案件资料下载失败，请检查网络后重试" && packCut === 4,
        `${await game.text(hint)}, ${packCut} downloads cut`);
  check("the game draws on while it waits for a pack", waitEnd.frames - waitStart.frames > 100,
        `${waitEnd.frames - waitStart.frames} frames`);
  await game.screenshot("pack_failed");
  // The network is back, but slow: the retry's bytes come in over about two
  // seconds, and the view counts them.
  packDown = false;
  await slowDownloads(game, "\\.pack$", 65536);
  await game.tap("**/UIOpearLoadingView/btnRetry");
  let counted = null;
  for (const end = Date.now() + 20000; Date.now() < end; await sleep(50)) {
    const text = await game.text(hint);
    if (text && /正在下载案件资料 [1-9]\.\d \/ 2\.\d MB/.test(text) && !counted) {
      counted = text;
      await game.screenshot("pack_downloading");
    }
    if ((await game.visible("**/UIOperaView/**/btnSkip")).length) break;
  }
  check("the retry downloads the pack, its bytes counted on the loading view", counted !== null, JSON.stringify(counted));
  await game.until("**/UIOperaView/**/btnSkip", 20);
  await sleep(500);
  await game.tapUntilGone("**/UIOperaView/**/btnSkip");
  await game.until("**/UIBattleView/**/lblFoundText", 20);
  await sleep(1500);
  const marks = "**/LevelItem_1101/**/btnClick";
  const shown = await game.visible(marks);
  check("the find level shows its differences", shown.length >= 2, `${shown.length} marks`);
  const frameStart = await game.state();
  const frameClock = Date.now();
  for (let i = 0; i < shown.length; i++) {
    await game.tap(marks, i);
    await sleep(150);
    if (i === 1) await game.screenshot("battle", true);
  }
  const frameEnd = await game.state();
  figures.findRoundFrameMilliseconds = +((Date.now() - frameClock) / Math.max(1, frameEnd.frames - frameStart.frames)).toFixed(2);
  const levelPacks = await fetchedPacks(game);
  figures.findLevelPacks = levelPacks;
  check("the find level fetches chapter 1's pack, and only it, before its screen opens",
        packNames(levelPacks) === "chapter1" && levelPacks[0].bytes > 0 && levelPacks[0].background === true,
        JSON.stringify(levelPacks));
  await game.context.unroute("**/assets/chapter1.pack");
  await game.until("**/UILevelEndView/**/btnTrue", 20);
  await game.screenshot("level_end");
  await game.tapUntilGone("**/UILevelEndView/**/btnBack");
  await game.until("Canvas/UIRoot/UIMainView", 20);
  await sleep(1500);
  const won = await counters(game);
  check("the case is won: gold paid, a power point spent",
        Number(won.gold) > Number(before.gold) && Number(won.power) === Number(before.power) - 1, JSON.stringify(won));
  check("the chapter's progress moved", won.progress !== before.progress, `${before.progress} -> ${won.progress}`);

  // The page hidden pauses the game, a save point; shown again, it goes on.
  // Headless chromium never hides a page of its own accord, so the page is
  // told it is hidden as the browser tells it (visibilitychange).
  const setHidden = (hide) => game.page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { value, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: value ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hide);
  await setHidden(true);
  await sleep(500);
  const hidden = await game.state();
  await setHidden(false);
  await sleep(500);
  const shownAgain = await game.state();
  check("the page hidden pauses the game with nothing left unsaved", hidden.paused === true && hidden.pendingSave === false,
        JSON.stringify(hidden));
  check("the page shown again resumes the game", shownAgain.paused === false && shownAgain.frames > hidden.frames,
        JSON.stringify(shownAgain));

  // A reload keeps the progress, gold and power.
  await game.page.reload({ waitUntil: "commit" });
  await game.until("Canvas/UIRoot/UIMainView", 30);
  await pastTheSignIn(game);
  const reloaded = await counters(game);
  check("a reload keeps the progress, gold and power", JSON.stringify(reloaded) === JSON.stringify(won),
        `${JSON.stringify(won)} -> ${JSON.stringify(reloaded)}`);

  // A search scene, panned and pinched.
  await game.tap("**/UIMainStoryView/**/btnSearch");
  await game.until("**/UIBattleView/**/groupSearch", 20);
  await sleep(1500);
  const searchPacks = await fetchedPacks(game);
  check("the search scene fetches chapter 1's pack, and only it, before its screen opens",
        packNames(searchPacks) === "chapter1" && searchPacks[0].background === true, JSON.stringify(searchPacks));
  await game.screenshot("search_bar", true);
  const dragBefore = (await game.probe("**/GroupMask/Drag"))[0];
  await game.drag("**/GroupMask", 90, -120);
  await sleep(400);
  await game.pinch("**/GroupMask", 100);
  await sleep(600);
  const dragAfter = (await game.probe("**/GroupMask/Drag"))[0];
  check("the search picture moved and grew under the fingers",
        dragAfter && dragBefore && dragAfter.width > dragBefore.width * 1.05 && (dragAfter.x !== dragBefore.x || dragAfter.y !== dragBefore.y),
        `${JSON.stringify(dragBefore)} -> ${JSON.stringify(dragAfter)}`);
  await game.screenshot("search_zoomed");

  // The browser killed in the middle of that round: the next start is at the last save point.
  const ids = browserProcessIds();
  check("the browser's process is found", ids.length === 1, `${ids}`);
  for (const id of ids) process.kill(id, "SIGKILL");
  await game.context.close().catch(() => {});
  await sleep(500);
  game = new Game(await open());
  await boot(game);
  await pastTheSignIn(game);
  const again = await counters(game);
  check("after the browser was killed the game opens at the last save point", JSON.stringify(again) === JSON.stringify(won),
        `${JSON.stringify(won)} -> ${JSON.stringify(again)}`);
  const state = await game.state();
  check("the browser's storage is in use", state.canSave === true, JSON.stringify(state));

  // A second start on a warm cache: the figure beside the native cold start.
  await game.page.reload({ waitUntil: "commit" });
  const warm = Date.now();
  await game.until("Canvas/UIRoot/UIMainView", 30);
  figures.warmStartMilliseconds = Date.now() - warm;

  // HTTP through the page's fetch, as the time service and the remote
  // settings use it: an answer, an HTTP error, an answer over the cap, no server.
  const answers = await game.page.evaluate(async (site) => {
    const cases = { ok: [site + "version.js", 5], missing: [site + "no-such-file", 5], large: [site + "game.data", 10],
                    refused: ["http://127.0.0.1:9/", 5] };
    const ids = {};
    for (const [name, [address, seconds]] of Object.entries(cases))
      ids[name] = Module.ccall("game_http_request", "number", ["string", "number"], [address, seconds]);
    const result = {};
    for (let i = 0; i < 200 && Object.keys(result).length < Object.keys(ids).length; i++) {
      await new Promise((r) => setTimeout(r, 50));
      for (const [name, id] of Object.entries(ids)) {
        const answer = JSON.parse(Module.ccall("game_http_answer", "string", ["number"], [id]));
        if (answer.done) result[name] = answer;
      }
    }
    return result;
  }, url);
  const expected = {
    ok: (a) => a.status === 200 && a.error === "" && a.bytes > 0,
    missing: (a) => a.status === 404 && a.http && a.error === "HTTP 404",
    large: (a) => a.status === 200 && /larger than/.test(a.error) && a.bytes === 0,
    refused: (a) => a.network && a.status === 0 && a.error !== "",
  };
  for (const [name, test] of Object.entries(expected))
    check(`HTTP through the page: ${name}`, answers[name] && test(answers[name]), JSON.stringify(answers[name]));

  // Offline once the service worker holds the game's files (it is active
  // only once its install has cached them all): the game still starts.
  await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await game.context.setOffline(true);
  await game.page.reload({ waitUntil: "commit" });
  await game.until("Canvas/UIRoot/UIMainView", 30);
  await pastTheSignIn(game);
  const offline = await counters(game);
  check("offline, the game starts from the service worker's cache with its progress", JSON.stringify(offline) === JSON.stringify(won),
        JSON.stringify(offline));
  await game.context.setOffline(false);

  // The browser's storage full in the middle of play: the next save point's
  // transaction is aborted as a full quota aborts it. The game says once
  // that the progress is no longer saved, and plays on with it in memory.
  await game.page.evaluate(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, options) {
      const made = transaction.call(this, stores, mode, options);
      if (mode === "readwrite") {
        Object.defineProperty(made, "error", { value: new DOMException("the quota is used up", "QuotaExceededError") });
        queueMicrotask(() => made.abort());
      }
      return made;
    };
  });
  await setHidden(true);  // a save point
  await sleep(300);
  await setHidden(false);
  const full = await game.until("**/PopupBoxYesUI/**/lblInfo", 10);
  check("with the storage full the game says the progress is not saved", /存档无法写入/.test(full.text || ""), full.text);
  const fullState = await game.state();
  check("with the storage full nothing claims to save", fullState.canSave === false, JSON.stringify(fullState));
  await sleep(600);  // the box's opening
  await game.screenshot("storage_full");
  await game.tapUntilGone("**/PopupBoxYesUI/**/btnYes");
  await setHidden(true);  // another save point
  await sleep(300);
  await setHidden(false);
  await sleep(2500);
  const inMemory = await counters(game);
  check("with the storage full the game says so once and plays on with its progress",
        (await game.visible("**/PopupBoxYesUI")).length === 0 && JSON.stringify(inMemory) === JSON.stringify(won) &&
        (await game.page.evaluate(() => /QuotaExceededError/.test(Module.gamePreferences.failure || ""))),
        JSON.stringify(inMemory));
  const logged = game.log.filter((line) => /the browser's storage failed \(QuotaExceededError/.test(line));
  check("the full storage is logged once", logged.length === 1, logged.join(" | ") || "not logged");

  // A versus match on a slow network: its pack (the largest) comes in the
  // background from the start of the search, the result view says why the
  // round waits, and the round opens once the pack is there.
  await slowDownloads(game, "versus\\.pack$", 32768);
  await game.tap("**/UIMainView/**/togPVP");
  await game.tap("**/UIRankView/btnStart");
  let versusWait = null;
  for (const end = Date.now() + 60000; Date.now() < end; await sleep(100)) {
    const text = await game.text("**/UIMatchingResultView/**/lblWait");
    if (!versusWait && text && /正在下载对战资料 \d+\.\d \/ 14\.\d MB/.test(text)) {
      versusWait = text;
      await game.screenshot("versus_waiting");
    }
    if ((await game.visible("**/UIBattleView/**/lblFoundText")).length) break;
  }
  check("the versus result view says the round waits for its pack", versusWait !== null, JSON.stringify(versusWait));
  await game.until("**/UIBattleView/**/lblFoundText", 20);
  const versusPacks = (await fetchedPacks(game)).filter((pack) => pack.name === "versus");
  check("then the versus round opens, its pack fetched in the background",
        versusPacks.length === 1 && versusPacks[0].background === true && versusPacks[0].bytes > 0,
        JSON.stringify(versusPacks));
  figures.versusPack = versusPacks[0];
  await game.context.close();

  // A browser that keeps nothing (a private window, storage switched off):
  // the game says once that this visit's progress is not saved, and plays on.
  game = new Game(await open(path.join(path.resolve(out), "profile-without-storage"), () => {
    Object.defineProperty(window, "indexedDB", {
      get() {
        throw new DOMException("storage is switched off", "SecurityError");
      },
    });
  }));
  // Its first download of the asset data breaks off: the page says so and tries again.
  let cut = 0;
  await game.context.route("**/game.data", (route) => (cut++ === 0 ? route.abort("connectionreset") : route.continue()));
  await boot(game);
  const load = await game.page.evaluate(() => window.gameLoad);
  check("a broken download of the asset data is retried", load.retries === 1 && cut >= 2, JSON.stringify(load));
  const info = await game.until("**/PopupBoxYesUI/**/lblInfo");
  check("without storage the game says the progress is not saved", /存档无法写入/.test(info.text || ""), info.text);
  const unsaved = await game.state();
  check("without storage nothing claims to save", unsaved.canSave === false, JSON.stringify(unsaved));
  await game.screenshot("no_storage");
  await game.tap("**/PopupBoxYesUI/**/btnYes");
  await pastTheSignIn(game);
  check("without storage the game plays on", (await game.visible("Canvas/UIRoot/UIMainView")).length === 1);
  await game.context.close();
} catch (error) {
  failed += 1;
  console.log(`FAILED: ${error.message}`);
  if (game) await game.screenshot("failure").catch(() => {});
  if (game) fs.writeFileSync(path.join(out, "page.log"), game.log.join("\n"));
} finally {
  server.kill();
}

fs.writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
