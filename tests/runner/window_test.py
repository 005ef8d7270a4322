#!/usr/bin/env python3
"""makeover in a real window under Xvfb: a click on the title's sound button must reach the game,
the window must show the title scene; resized to another shape it must show the game in its own
shape, centred between black bars, and a click must still reach the button drawn under it; closing
the program must end it cleanly.

usage: window_test.py MAKEOVER
"""
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xserver import start_xvfb  # noqa: E402

SKIP = 77  # ctest's SKIP_RETURN_CODE: no X server tools on this machine
GRID = 4   # the picture is compared cell by cell on a GRID x GRID grid
TOLERANCE = 40  # per channel, 0-255, between a cell's mean in the window and in a headless run


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def raw_rgb(source, crop=None, resize=None):
    """The picture's pixels as bytes of RGB, through ImageMagick."""
    args = ["convert", str(source)]
    if crop:
        args += ["-crop", "{}x{}+{}+{}".format(*crop), "+repage"]
    if resize:
        args += ["-resize", "{}x{}!".format(*resize)]
    return subprocess.run(args + ["rgb:-"], capture_output=True, check=True).stdout


def geometry(window, env):
    """The window's place and size on the screen: x, y, width, height."""
    text = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                          capture_output=True, text=True, check=True).stdout
    g = dict(line.split("=", 1) for line in text.split())
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def last_touch_end(out):
    """The design point of the last touch the title logged at its end."""
    found = re.findall(r'"text":"x==>([-0-9.]+),y==>([-0-9.]+)"', events(out))
    return (float(found[-1][0]), float(found[-1][1])) if found else None


def lit_fraction(rgb):
    samples = range(0, len(rgb), 3 * 7)
    return sum(1 for i in samples if max(rgb[i:i + 3]) > 24) / max(1, len(samples))


def cell_means(rgb, width, height):
    means = []
    for gy in range(GRID):
        for gx in range(GRID):
            total, count = [0, 0, 0], 0
            for y in range(gy * height // GRID, (gy + 1) * height // GRID, 4):
                row = y * width * 3
                for x in range(gx * width // GRID, (gx + 1) * width // GRID, 4):
                    p = row + x * 3
                    for k in range(3):
                        total[k] += rgb[p + k]
                    count += 1
            means.append([t / count for t in total])
    return means


def events(out):
    path = out / "events.jsonl"
    return path.read_text() if path.exists() else ""


def run(program, root):
    env = dict(os.environ)
    env.update({"SDL_AUDIODRIVER": "dummy", "XDG_DATA_HOME": str(root / "xdg"),
                "XDG_CACHE_HOME": str(root / "cache"),
                "XDG_PICTURES_DIR": str(root / "pictures"),
                # No session bus here: without an address D-Bus would try to launch one.
                "DBUS_SESSION_BUS_ADDRESS": f"unix:path={root}/no-bus"})
    # X11, Mesa's window-system glue and SDL keep some memory to the end of the process that
    # no call of ours can free; the headless runs check our own code for leaks.
    env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1"
    server, display = start_xvfb()
    game = None
    try:
        env["DISPLAY"] = display
        out, data = root / "out", root / "data"
        recording = root / "recorded.txt"
        game = subprocess.Popen([program, "--out", str(out), "--data", str(data), "--host", "none",
                                 "--record", str(recording)],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        wait_for("the title scene", lambda: '"name":"HelloWorld"' in events(out), 60)
        window = wait_for("the window", lambda: subprocess.run(
            ["xdotool", "search", "--name", "^makeover$"], env=env, capture_output=True,
            text=True).stdout.split(), 30)[0]
        x0, y0, w, h = geometry(window, env)
        # The buttons have settled 3 s after the title was built.
        time.sleep(4)
        # Reference (384, 70) through the fixed-height design resolution, y down.
        scale = h / 1024
        visible_width = -(-w // scale)
        click = (round(384 * visible_width / 768 * scale), round(h - 70 * scale))
        subprocess.run(["xdotool", "mousemove", "--window", window, str(click[0]), str(click[1]),
                        "click", "1"], env=env, check=True)
        wait_for("the touch's end in the event log",
                 lambda: '"text":"x==>384.000000,y==>70.000000"' in events(out), 10)
        log = events(out)
        check('"type":"effect","file":"Click_1.mp3"' in log, "the click played no sound")
        check('"type":"music","op":"pause"' in log, "the sound button did not pause the music")

        time.sleep(0.5)
        screen = root / "screen.png"
        subprocess.run(["import", "-window", "root", str(screen)], env=env, check=True)
        picture = raw_rgb(screen, (w, h, x0, y0))
        check(len(picture) == w * h * 3, "the screenshot does not cover the window")
        check(lit_fraction(picture) > 0.9, "the window is mostly black")

        # The same scene drawn headless at the same size: the window must look like it.
        script = root / "reference.txt"
        script.write_text("wait 5\ntap 384 70\nwait 0.5\nshot reference.png\n")
        reference_out = root / "reference"
        subprocess.run([program, "--headless", "--host", "none", "--screen", f"{w}x{h}",
                        "--script", str(script), "--out", str(reference_out),
                        "--data", str(root / "reference_data")], env=env, check=True,
                       capture_output=True)
        expected = cell_means(raw_rgb(reference_out / "reference.png"), w, h)
        actual = cell_means(picture, w, h)
        for i, (a, e) in enumerate(zip(actual, expected)):
            check(all(abs(a[k] - e[k]) <= TOLERANCE for k in range(3)),
                  f"cell {i} of the window is {a}, the headless picture has {e}")

        # Wider and lower than the game: the picture keeps its shape, as tall as the window,
        # centred between black bars, and the sound button is where it is drawn.
        size = (w + 400, h - 100)
        subprocess.run(["xdotool", "windowsize", window, str(size[0]), str(size[1])], env=env,
                       check=True)
        wait_for("the window's new size", lambda: geometry(window, env)[2:] == size, 10)
        x1, y1, W, H = geometry(window, env)
        scale = min(W / w, H / h)
        box_w, box_h = round(w * scale), round(h * scale)
        box_x, box_top = (W - box_w) // 2, H - (H - box_h) // 2 - box_h
        time.sleep(0.5)
        resized = root / "resized.png"
        subprocess.run(["import", "-window", "root", str(resized)], env=env, check=True)
        inside = raw_rgb(resized, (box_w, box_h, x1 + box_x, y1 + box_top), resize=(w, h))
        check(lit_fraction(inside) > 0.9, "the resized window's picture is mostly black")
        for i, (a, e) in enumerate(zip(cell_means(inside, w, h), expected)):
            check(all(abs(a[k] - e[k]) <= TOLERANCE for k in range(3)),
                  f"cell {i} of the resized window is {a}, the headless picture has {e}")
        for bar in ((box_x - 8, box_h, x1 + 4, y1 + box_top), (box_x - 8, box_h,
                                                               x1 + box_x + box_w + 4, y1 + box_top)):
            check(lit_fraction(raw_rgb(resized, bar)) < 0.01, "a bar beside the picture is not black")

        resumed = events(out).count('"type":"music","op":"resume"')
        aimed = (box_x + round(click[0] * scale), box_top + round(click[1] * scale))
        subprocess.run(["xdotool", "mousemove", "--window", window, str(aimed[0]), str(aimed[1]),
                        "click", "1"], env=env, check=True)
        wait_for("the sound button's press after the resize",
                 lambda: events(out).count('"type":"music","op":"resume"') > resumed, 10)
        point = last_touch_end(out)
        check(point and abs(point[0] - 384) <= 2 and abs(point[1] - 70) <= 2,
              f"the click after the resize reached the game at {point}, not at (384, 70)")

        # Closing ends the run cleanly: status 0 and a whole event log.
        game.send_signal(signal.SIGTERM)
        status = game.wait(timeout=30)
        output = game.stdout.read()
        check(status == 0, f"makeover ended with {status} after being closed:\n{output[-2000:]}")
        check(events(out).endswith("}\n"), "the event log ends in half a line")
        # The click was written down as the player's input, at the point it was aimed at.
        recorded = recording.read_text() if recording.exists() else ""
        check("down 384 70\n" in recorded and "up 384 70\n" in recorded,
              f"the click is not in the recording:\n{recorded}")
        game = None
    finally:
        if game:
            game.kill()
            game.wait()
        server.terminate()
        server.wait()


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} MAKEOVER")
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"skipped: {tool} is not installed")
            sys.exit(SKIP)
    root = pathlib.Path(tempfile.mkdtemp(prefix="makeover_window_"))
    try:
        run(sys.argv[1], root)
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("window: passed")


if __name__ == "__main__":
    main()
