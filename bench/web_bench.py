#!/usr/bin/env python3
"""`make web-bench`: the browser build's figures in headless Chromium, as one table.

    bench/web_bench.py --page build-web --game build/thirteen-doors \
        --window-play build/tools/window_play/window_play [--runs 5] [--idle 10]

- page load to the start screen's first picture, on a phone-sized touch screen: from the
  start of the navigation to the frame that shows the first thing drawn on the canvas
  (median and range of RUNS loads, each in a new browser with an empty profile, so nothing is
  cached; beside it the page's own marks of its start-up), and again once the service
  worker holds the files (a reload);
- what a phone downloads: each file of the build compressed with gzip (level 9, as a server
  that keeps its files compressed sends them), and the sum;
- the page's main thread busy, idle on the start screen and then on the first wall (reached
  by tapping as tests/web/first_wall.td does, whose first tap starts the sound): the main
  thread's task time over IDLE seconds of a DevTools trace against the time that passed, the
  part of it in SDL's audio callback where a build mixes with SDL, and what sounded there.
These are measurements, not tests: nothing fails on a figure.
"""

import argparse
import gzip
import json
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "web"))

import page_hooks  # noqa: E402
import pictures  # noqa: E402
import web_test  # noqa: E402
from browser import Browser  # noqa: E402
from static_server import StaticServer  # noqa: E402

PHONE = web_test.SCREENS[0]
SETTLE = 2.0  # seconds after the first picture before the start screen counts as idle
# Seconds after the last tap before the first wall counts as idle: the first seconds of a game
# still animate (about 2.5 s of frames at the full rate after the tap that starts it).
WALL_SETTLE = 6.0


# The page's own marks of its start-up, in the order they came.
PAGE_MARKS = ("performance.getEntriesByType('mark').filter((m) => m.name.startsWith('td-'))"
              ".map((m) => [m.name, m.startTime])")

# Whether a service worker took the page's files within 30 s of asking (the page registers it
# once loaded).
SERVICE_WORKER_ACTIVE = r"""
(async () => {
  if (!navigator.serviceWorker) return false;
  for (let i = 0; i < 50; i++) {
    const registration = await navigator.serviceWorker.getRegistration();
    if (registration) {
      const ready = navigator.serviceWorker.ready.then(() => true);
      const late = new Promise((done) => setTimeout(() => done(false), 30000));
      return Promise.race([ready, late]);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  return false;
})()
"""


def open_game(browser, server, query):
    page = browser.new_page()
    page.call("Page.addScriptToEvaluateOnNewDocument", source=page_hooks.FIRST_PICTURE)
    page.emulate(PHONE.width, PHONE.height, PHONE.ratio, PHONE.touch)
    page.navigate(f"{server.url}index.html?{query}")
    return page


def first_picture_ms(page):
    web_test.wait_for_first_picture(page)
    return page.evaluate("window.__tdPicture.shown")


def load_times(server, runs, query):
    """First pictures in new browsers, from the service worker's cache, and the page's own
    performance marks (name: times) in the new browsers."""
    cold, warm, marked = [], [], {}
    for run in range(runs):
        with Browser() as browser:
            page = open_game(browser, server, query)
            cold.append(first_picture_ms(page))
            for name, at in page.evaluate(PAGE_MARKS):
                marked.setdefault(name, []).append(at)
            if run == 0:
                # The service worker has taken the files once the page is loaded and it is
                # active; a reload is then served from its cache.
                if not page.evaluate(SERVICE_WORKER_ACTIVE, timeout=40):
                    continue
                for _ in range(3):
                    page.call("Page.reload", ignoreCache=False)
                    page.wait_event("Page.loadEventFired")
                    warm.append(first_picture_ms(page))
    return cold, warm, marked


def busy_share(page, seconds):
    """The share of `seconds` that the page's main thread spent in tasks, and the share of the
    tasks that ran the audio callback (SDL's ScriptProcessorNode mixes on the main thread),
    from a DevTools trace."""
    browser = page.browser
    browser.call("Tracing.start", page.session, transferMode="ReportEvents",
                 categories="devtools.timeline,disabled-by-default-devtools.timeline")
    began = time.monotonic()
    time.sleep(seconds)
    browser.call("Tracing.end", page.session)
    elapsed = time.monotonic() - began
    browser.wait_event("Tracing.tracingComplete", page.session, timeout=60)
    events = [e for chunk in browser.take_events("Tracing.dataCollected", page.session)
              for e in chunk["value"]]
    main = {e["tid"] for e in events if e.get("name") == "thread_name"
            and e.get("args", {}).get("name") == "CrRendererMain"}
    on_main = [e for e in events if e.get("tid") in main and e.get("ph") == "X"]
    tasks = sorted((e["ts"], e.get("dur", 0)) for e in on_main if e["name"] == "RunTask")
    audio_calls = sorted(
        e["ts"] for e in on_main if e["name"] == "FunctionCall"
        and "onaudioprocess" in e.get("args", {}).get("data", {}).get("functionName", ""))
    busy = sum(duration for _, duration in tasks)
    # The tasks that ran the audio callback, whole (the event's dispatch included).
    audio, call = 0, 0
    for start, duration in tasks:
        while call < len(audio_calls) and audio_calls[call] < start:
            call += 1
        if call < len(audio_calls) and audio_calls[call] <= start + duration:
            audio += duration
    return busy / 1e6 / elapsed, audio / 1e6 / elapsed


# What sounds while the first wall is measured: the audio context's state and the music's
# volume, from the page's own sound (or SDL's audio context in a build that mixes with it).
SOUND_NOW = r"""
(() => {
  const own = window.tdPage && tdPage.audio;
  if (own) {
    const s = own.state();
    const music = s.playing.filter((p) => p.loop).map((p) => p.volume.toFixed(2));
    return `${s.context}, ${music.length ? "music looping at " + music.join(", ") : "no music"}`;
  }
  const sdl = window.Module && Module.SDL2 && Module.SDL2.audioContext;
  return sdl ? `${sdl.state} (SDL's mixer)` : "no audio context";
})()
"""


def idle_shares(server, args, query, folder):
    """The busy shares on the start screen and on the first wall, and whether the page was on
    the wall then (its picture against the desktop build's)."""
    references, plan = web_test.play_headless(PHONE, args, folder)
    up_to_wall = plan[:next(i for i, line in enumerate(plan)
                            if line[1:] == ("shot", ["wall.png"]))]
    taps = [line for line in up_to_wall if line[1] != "shot"]
    with Browser() as browser:
        page = open_game(browser, server, query)
        web_test.wait_for_first_picture(page)
        time.sleep(SETTLE)
        start = busy_share(page, args.idle)
        web_test.Player(page, PHONE, None, web_test.Checks()).play(
            taps, start=time.monotonic() - taps[0][0] / 1000)
        time.sleep(WALL_SETTLE)
        wall = busy_share(page, args.idle)
        sound = page.evaluate(SOUND_NOW)
        page.screenshot(folder / "wall.png")
    on_wall = pictures.matches(web_test.nearest(folder / "wall.png", references, "wall.png"))
    return start, wall, on_wall, sound


def page_files(folder):
    """The files a phone downloads: those the service worker keeps (its list `files`), with
    the service worker itself; without one, every file of the folder."""
    folder = pathlib.Path(folder)
    worker = folder / "sw.js"
    listed = worker.is_file() and re.search(r"const files = (\[[^\]]*\])", worker.read_text())
    if not listed:
        return sorted(p for p in folder.rglob("*") if p.is_file())
    names = [name for name in json.loads(listed.group(1).replace("'", '"')) if name]
    paths = {(folder / ("index.html" if name in ("./", ".") else name)).resolve()
             for name in names}
    return sorted(paths | {worker.resolve()})


def download_sizes(folder):
    sizes = []
    for path in page_files(folder):
        data = path.read_bytes()
        sizes.append((str(path.relative_to(pathlib.Path(folder).resolve())), len(data),
                      len(gzip.compress(data, 9))))
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--window-play", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--query", default=web_test.DEFAULT_QUERY)
    args = parser.parse_args()

    with StaticServer(args.page) as server:
        cold, warm, marked = load_times(server, args.runs, args.query)
        with tempfile.TemporaryDirectory() as folder:
            start, wall, on_wall, sound = idle_shares(server, args, args.query, pathlib.Path(folder))
    sizes = download_sizes(args.page)

    mb = 1024 * 1024
    rows = [
        ("page load to the start screen's first picture (goal <= 600 ms)",
         f"{statistics.median(cold):.0f} ms (median of {len(cold)}, "
         f"{min(cold):.0f}-{max(cold):.0f})"),
        *((f"  the page's mark {name}", f"{statistics.median(times):.0f} ms (median)")
          for name, times in marked.items()),
        ("the same from the service worker's cache (a reload)",
         f"{statistics.median(warm):.0f} ms (median of {len(warm)})" if warm
         else "not measured: no service worker took the files"),
    ]
    for name, raw, packed in sizes:
        rows.append((f"  {name}", f"{packed / 1024:.0f} kB gzip ({raw / 1024:.0f} kB)"))
    rows.append(("what a phone downloads, gzip, in all (goal <= 3.5 MB)",
                 f"{sum(s[2] for s in sizes) / mb:.2f} MB ({sum(s[1] for s in sizes) / mb:.2f}"
                 " MB as stored)"))
    for place, (busy, audio) in (("the start screen", start), ("the first wall", wall)):
        rows.append((f"main thread busy, idle {args.idle:.0f} s on {place} (goal <= 0.5 %)",
                     f"{busy * 100:.2f} %, of which the audio callback's tasks "
                     f"{audio * 100:.2f} %"))
    rows.append(("  the sound on the first wall meanwhile", sound))
    if not on_wall:
        rows.append(("  (the page was NOT on the first wall: the taps did not get there)", ""))
    width = max(len(r[0]) for r in rows)
    with Browser() as browser:
        load = ", ".join(f"{n:.1f}" for n in os.getloadavg())
        print(f"browser build in {browser.version}, headless, phone screen "
              f"{PHONE.width} x {PHONE.height} at {PHONE.ratio}x; the machine's load "
              f"average {load} on {os.cpu_count()} cores")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
