#!/usr/bin/env python3
"""The demo's sound as a player hears it: makeover --demo in a real window under Xvfb, playing in
real time through SDL2_mixer into SDL's disk audio driver. Effects start together over the music
(a panel sliding in with its page click, an item's sound with its praise): the mix must leave them
room, so no sample of the whole run may reach full scale.

usage: mix_test.py MAKEOVER
"""
import array
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xserver import start_xvfb  # noqa: E402

SKIP = 77  # ctest's SKIP_RETURN_CODE: no X server here
RATE, CHANNELS = 44100, 2  # what the mixer opens the device with: 16-bit stereo
FULL_SCALE = 32767
# The draw of this seed brings a praise clip after five of the eleven items, in both scenes: as
# crowded a demo as any of the first eight seeds.
SEED = 2
# The demo lasts some 26 s; a recording much shorter means the run did not play.
SHORTEST_SECONDS = 20
QUIETEST_PEAK = 0.05  # of full scale: below it the music and effects were not heard at all


def places(indices, gap):
    """How many separate stretches the sample indices fall into, stretches `gap` apart."""
    count, last = 0, None
    for i in indices:
        if last is None or i - last > gap:
            count += 1
        last = i
    return count


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} MAKEOVER")
    if not shutil.which("Xvfb"):
        print("skipped: Xvfb is not installed")
        sys.exit(SKIP)
    root = pathlib.Path(tempfile.mkdtemp(prefix="makeover_mix_"))
    server, display = start_xvfb()
    try:
        speaker = root / "speaker.raw"
        env = dict(os.environ)
        env.update({"DISPLAY": display, "SDL_AUDIODRIVER": "disk",
                    "SDL_DISKAUDIOFILE": str(speaker), "XDG_DATA_HOME": str(root / "xdg"),
                    "XDG_CACHE_HOME": str(root / "cache"),
                    "XDG_PICTURES_DIR": str(root / "pictures"),
                    "DBUS_SESSION_BUS_ADDRESS": f"unix:path={root}/no-bus",
                    # X11 and Mesa keep memory to the end that no call of ours can free.
                    "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"})
        run = subprocess.run([sys.argv[1], "--demo", "--out", str(root / "out"), "--host", "none",
                              "--seed", str(SEED)], env=env, capture_output=True, text=True,
                             timeout=240)
        if run.returncode != 0:
            print(f"FAILED: the demo ended with {run.returncode}:\n{run.stderr[-2000:]}")
            return 1
        samples = array.array("h")
        samples.frombytes(speaker.read_bytes() if speaker.exists() else b"")
        seconds = len(samples) / (RATE * CHANNELS)
        peak = max((abs(v) for v in samples), default=0)
        full = [i for i, v in enumerate(samples) if abs(v) >= FULL_SCALE]
        level = 20 * math.log10(peak / FULL_SCALE) if peak else -math.inf
        print(f"mix: {seconds:.1f} s recorded, peak {peak} ({level:.1f} dBFS), "
              f"{len(full)} samples at full scale in {places(full, RATE * CHANNELS // 10)} places")
        if seconds < SHORTEST_SECONDS:
            print(f"FAILED: only {seconds:.1f} s reached the disk driver")
            return 1
        if peak < QUIETEST_PEAK * FULL_SCALE:
            print("FAILED: the run was silent: no music and no effect reached the disk driver")
            return 1
        if full:
            first = full[0] / (RATE * CHANNELS)
            print(f"FAILED: the mix clips, first at {first:.2f} s: the sounds that start together "
                  "there need more headroom (tools/assetgen/levels.h)")
            return 1
        print("mix: passed")
        return 0
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
