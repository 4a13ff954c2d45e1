#!/usr/bin/env python3
"""The scenario scripts on the browser build's engine: each tests/scenarios/*.td is played by
the scenario runner compiled to WebAssembly (build-web/thirteen-doors-node.js) under Node.js
and by the desktop build, headless both; it passes when both runs hold every line and each
screenshot of the WebAssembly run matches the desktop's (pictures.py).

    tests/web/node_scenarios.py --runner build-web/thirteen-doors-node.js \
        --game build/thirteen-doors --out build-web-test/scenarios

Ends with 'N passed, N failed'; exit 0 when all passed.
"""

import argparse
import concurrent.futures
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import pictures  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
TIMEOUT = 300  # seconds for one script, far beyond the slowest


def run(command, folder):
    folder.mkdir(parents=True, exist_ok=True)
    done = subprocess.run([*command, "--screenshots", str(folder)], capture_output=True,
                          text=True, timeout=TIMEOUT)
    return done.returncode, (done.stdout + done.stderr).strip()


def play(script, args):
    """What is wrong with `script` on the WebAssembly build, or nothing."""
    out = pathlib.Path(args.out) / script.stem
    common = ["--assets", str(ROOT / "assets"), "--script", str(script)]
    node_code, node_log = run(["node", args.runner, "--headless", *common],
                              out / "wasm")
    desktop_code, desktop_log = run([args.game, "--headless", *common], out / "desktop")
    if desktop_code != 0:
        return f"fails on the desktop build too: {desktop_log[-400:]}"
    if node_code != 0:
        return f"exit {node_code} under Node.js: {node_log[-600:]}"
    wanted = sorted(p.name for p in (out / "desktop").glob("*.png"))
    made = sorted(p.name for p in (out / "wasm").glob("*.png"))
    if wanted != made:
        return f"screenshots {made}, the desktop build took {wanted}"
    for name in wanted:
        diff = pictures.difference(out / "wasm" / name, out / "desktop" / name)
        if not pictures.matches(diff):
            return f"{name}: {diff}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", required=True, help="thirteen-doors-node.js")
    parser.add_argument("--game", required=True, help="the desktop build's program")
    parser.add_argument("--out", required=True, help="where the screenshots go")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = parser.parse_args()
    scripts = sorted((ROOT / "tests" / "scenarios").glob("*.td"))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for script, problem in zip(scripts, pool.map(lambda s: play(s, args), scripts)):
            failed += problem is not None
            print(f"{'FAIL' if problem else 'ok  '} {script.name} under Node.js"
                  + (f": {problem}" if problem else ""), flush=True)
    print(f"{len(scripts) - failed} passed, {failed} failed")
    return 0 if failed == 0 and scripts else 1


if __name__ == "__main__":
    sys.exit(main())
