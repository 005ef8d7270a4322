#!/usr/bin/env python3
"""The makeover program from the outside: its command line, scripts, repeatable runs, recordings
and the demo, each case run headless in its own temporary folder.

usage: program_test.py MAKEOVER CASE
"""
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "assets"))
from png_reader import read_png  # noqa: E402

# The options of the program's contract; --help must name every one.
OPTIONS = ["--headless", "--script FILE", "--out DIR", "--screen WxH", "--assets DIR", "--data DIR",
           "--host java|none", "--seed N", "--demo", "--record FILE", "--monkey N"]

# A short visit to the title: its arrival, the sound toggled off and on, a press on play.
TITLE_SCRIPT = """\
wait 1.2
shot arriving.png
wait 2.3
tap 384 70
wait 0.5
shot sound_off.png
dump title.json
drag 100 500 600 500 0.3
tap 384 70
background
wait 0.5
foreground
wait 0.2
tap 550 300
wait 1
shot after_play.png
"""


SKIP = 77  # ctest's SKIP_RETURN_CODE

# From the title through every make-up category and the dress-up scene to a photo in the showcase.
PHOTO_SCRIPT = """\
wait 3.5
tap 550 300
wait 1.6
tap 384 70
wait 0.3
tap 710 520
wait 0.6
tap 714 75
wait 1.1
tap 384 70
tap 710 700
wait 0.6
tap 714 75
wait 1.1
tap 384 120
tap 710 340
wait 0.4
tap 710 340
wait 0.6
tap 714 75
wait 1.1
tap 384 110
tap 710 520
wait 1.2
tap 600 850
wait 1.3
tap 68 250
wait 0.5
tap 700 680
wait 0.3
"""


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Case:
    def __init__(self, program, root):
        self.program = program
        self.root = pathlib.Path(root)

    def run(self, *args, expect=0):
        return self.run_command([self.program, *map(str, args)], expect)

    def run_command(self, command, expect):
        env = dict(os.environ)
        env.pop("DISPLAY", None)  # headless, whatever the machine has
        # The desktop host falls back on the user's own pictures folder: never the real one here.
        env["XDG_PICTURES_DIR"] = str(self.root / "user_pictures")
        result = subprocess.run(command, capture_output=True, text=True, env=env, timeout=300)
        check(result.returncode == expect,
              f"{' '.join(map(str, command))}: exit {result.returncode}, expected {expect}\n"
              f"stdout:\n{result.stdout[-2000:]}\nstderr:\n{result.stderr[-3000:]}")
        return result

    def on_own_disk(self, mount_options, prepare, args, keep=(), expect=0):
        """Runs the program with a fresh tmpfs mounted (with `mount_options`) at root/disk, in a
        mount namespace of its own, so nothing of it outlives the run and no other program sees
        it. `prepare` is shell run on the disk ($1) first; the names in `keep` are copied off the
        disk into root/kept afterwards (the disk is gone once the run ends)."""
        disk, kept = self.root / "disk", self.root / "kept"
        disk.mkdir(exist_ok=True)
        kept.mkdir(exist_ok=True)
        probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "mount", "-t",
                                "tmpfs", "-o", "size=4k", "tmpfs", str(disk)], capture_output=True,
                               text=True)
        if probe.returncode != 0:
            raise Skip("a disk of our own needs root and a mount namespace: "
                       + (probe.stderr.strip() or f"unshare exited {probe.returncode}"))
        copy = "".join(f'cp -a "$1/{name}" "$2/" 2>/dev/null; ' for name in keep)
        shell = (f'mount -t tmpfs -o {mount_options} tmpfs "$1" || exit 99; {prepare}; '
                 f'shift 2; "$@"; status=$?; set -- {disk} {kept}; {copy}exit $status')
        return self.run_command(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                                 shell, "sh", disk, kept, self.program, *map(str, args)], expect)

    def write(self, name, text):
        path = self.root / name
        path.write_text(text)
        return path

    def play(self, name, script, *extra):
        """One headless run of `script` with a fresh writable folder; returns its --out folder."""
        out = self.root / name
        self.run("--headless", "--host", "none", "--script", script, "--out", out,
                 "--data", self.root / (name + "_data"), *extra)
        return out


def png_size(path):
    data = pathlib.Path(path).read_bytes()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def case_help(c):
    result = c.run("--help")
    for option in OPTIONS:
        check(option in result.stdout, f"--help does not list {option}:\n{result.stdout}")
    check("--monkey" in result.stdout and "in range" in result.stdout,
          "--help should say what the monkey checks")


def case_bad_command_line(c):
    for args in (["--fly"], ["--screen", "0x1024"], ["--host", "python"], ["--seed", "x"],
                 ["--script"]):
        result = c.run(*args, expect=2)
        check("makeover:" in result.stderr, f"{args}: no message on standard error")


def case_bad_script(c):
    script = c.write("bad.txt", "wait 1\ntap 384 70\ntap 384 seventy\nwait 1\n")
    out = c.root / "out"
    data = c.root / "data"
    result = c.run("--headless", "--host", "none", "--script", script, "--out", out,
                   "--data", data, expect=2)
    check(f"{script}:3:" in result.stderr and "seventy" in result.stderr,
          f"the message should name line 3 and the bad number:\n{result.stderr}")
    # Nothing ran: no event log begun, no first-launch record written.
    check(not (out / "events.jsonl").exists(), "a bad script still started the game")
    check(not data.exists() or not any(data.iterdir()), "a bad script still wrote settings")
    # A shot with nowhere to go is found before the game starts, too.
    shots = c.write("shots.txt", "wait 1\nshot title.png\n")
    result = c.run("--headless", "--script", shots, "--data", data, expect=2)
    check(f"{shots}:2: title.png needs --out" in result.stderr, result.stderr)
    check(not data.exists() or not any(data.iterdir()), "a shot without --out still ran the game")
    # A folder or a device named as the script is refused at once, before anything runs.
    for path, why in ((c.root, "is a folder"), ("/dev/zero", "is a device")):
        result = c.run("--headless", "--script", path, "--data", data, expect=2)
        check(f"{path}: {why}, not a script; nothing was run" in result.stderr, result.stderr)
    unknown = c.write("unknown.txt", "# fine\n\njump 1 2\n")
    result = c.run("--headless", "--script", unknown, "--data", data, expect=2)
    check(f"{unknown}:3: unknown command 'jump'" in result.stderr, result.stderr)


# How far two runs' pictures may stand apart: the software GL driver fills some tiles in 8-bit
# arithmetic and others in floats, a level or three of rounding apart, and on a machine loaded
# past its cores it was once seen to pick the other way for a tile of one shot. A frame drawn
# from a different state of the game (a particle elsewhere, a step later) differs far more.
DRIVER_ROUNDING_LEVELS = 3
DRIVER_ROUNDING_SHARE = 0.01


def check_same_picture(first, second):
    if first.read_bytes() == second.read_bytes():
        return
    w1, h1, n1, rows1 = read_png(first)
    w2, h2, n2, rows2 = read_png(second)
    check((w1, h1, n1) == (w2, h2, n2), f"{first.name} differs in size between runs")
    largest, differing = 0, 0
    for row1, row2 in zip(rows1, rows2):
        if row1 == row2:
            continue
        for x in range(0, len(row1), n1):
            step = max(abs(p - q) for p, q in zip(row1[x:x + n1], row2[x:x + n1]))
            if step:
                differing += 1
                largest = max(largest, step)
    share = differing / (w1 * h1)
    print(f"{first.name}: {differing} pixels differ between runs, by at most {largest} levels")
    check(largest <= DRIVER_ROUNDING_LEVELS and share <= DRIVER_ROUNDING_SHARE,
          f"{first.name} differs between runs: {differing} pixels, by up to {largest} levels")


def case_repeatable(c):
    script = c.write("title.txt", TITLE_SCRIPT)
    a = c.play("a", script, "--seed", "11")
    b = c.play("b", script, "--seed", "11")
    events = (a / "events.jsonl").read_bytes()
    check(events == (b / "events.jsonl").read_bytes(), "two runs gave different event logs")
    for shot in ("arriving.png", "sound_off.png", "after_play.png"):
        check_same_picture(a / shot, b / shot)
        check(png_size(a / shot) == (768, 1024), f"{shot} is not the screen's size")
    check((a / "title.json").read_bytes() == (b / "title.json").read_bytes(), "dumps differ")
    text = events.decode()
    for needle in ('"type":"scene","name":"HelloWorld"', '"file":"Click_1.mp3"',
                   '"type":"lifecycle","op":"background"', '"type":"transition"'):
        check(needle in text, f"the event log lacks {needle}")


def case_record_replay(c):
    script = c.write("title.txt", TITLE_SCRIPT)
    recording = c.root / "recorded.txt"
    a = c.play("a", script, "--seed", "5", "--record", recording)
    recorded = recording.read_text()
    check("down 384 70\nwait 0.016667\nup 384 70\n" in recorded,
          f"the tap is not in the recording:\n{recorded}")
    b = c.play("b", recording, "--seed", "5")
    check((a / "events.jsonl").read_bytes() == (b / "events.jsonl").read_bytes(),
          "the replayed recording gave another event log")


def case_demo(c):
    out = c.root / "demo"
    c.run("--headless", "--host", "none", "--demo", "--out", out, "--data", c.root / "data",
          "--seed", "1")
    shots = sorted(p.name for p in out.glob("*.png") if p.name != "contact_sheet.png")
    check(len(shots) >= 5, f"the demo took too few shots: {shots}")
    width, height = png_size(out / "contact_sheet.png")
    check(width > 400 and height > 200, f"the contact sheet is {width} x {height}")


def case_host_pictures(c):
    """A script run's photo is copied by the desktop host among the run's own files: into
    --out/pictures, or without --out into the writable folder's pictures; never into the user's."""
    script = c.write("photo.txt", PHOTO_SCRIPT)
    for out, pictures in ((c.root / "out", c.root / "out" / "pictures"),
                          (None, c.root / "data" / "pictures")):
        args = ["--headless", "--host", "java", "--script", script, "--data", c.root / "data"]
        result = c.run(*args, *(["--out", out] if out else []))
        check("desktop host: saved the picture" in result.stdout,
              f"the script should reach the photo:\n{result.stdout}")
        check(pictures.is_dir() and len(list(pictures.iterdir())) == 1,
              f"the host's copy is not in {pictures}:\n{result.stdout}")
    check(not (c.root / "user_pictures").exists(), "a script run filled the user's pictures")


def case_full_disk(c):
    # The event log gets one page of a disk that is otherwise full, and outgrows it: the sound
    # button, tapped sixty times, logs about 15 KB.
    script = c.write("taps.txt", "wait 3.5\n" + "tap 384 70\nwait 0.1\n" * 60)
    result = c.on_own_disk("size=64k", 'head -c 60k /dev/zero > "$1/filler"',
                           ["--headless", "--host", "none", "--script", script,
                            "--out", c.root / "disk" / "out", "--data", c.root / "data"],
                           keep=["out"], expect=1)
    check('out/events.jsonl": No space left on device' in result.stderr,
          f"the failure should name the event log and the reason:\n{result.stderr}")
    log = (c.root / "kept" / "out" / "events.jsonl").read_bytes()
    check(len(log) > 1000 and log.endswith(b"\n"), f"the log was cut mid-line: {log[-80:]!r}")
    for line in log.decode().splitlines():
        json.loads(line)

    # A photo on a full disk: the host is still asked, but finds nothing to save rather than the
    # photo taken before.
    out = c.root / "demo"
    result = c.on_own_disk("size=64k", 'echo "an older photo" > "$1/Image_Save.png"; '
                           'head -c 60k /dev/zero > "$1/filler"',
                           ["--headless", "--host", "java", "--demo", "--out", out,
                            "--data", c.root / "disk"], keep=["Image_Save.png"])
    check(result.stdout.count("desktop host: nothing to save") == 2,
          f"the host should find nothing to save, twice:\n{result.stdout}")
    check(not (c.root / "kept" / "Image_Save.png").exists(), "the older photo was left behind")
    check(not (out / "pictures").exists() or not any((out / "pictures").iterdir()),
          "the host copied a picture")


def case_read_only_out(c):
    script = c.write("wait.txt", "wait 0.1\n")
    result = c.on_own_disk("ro,size=64k", "true",
                           ["--headless", "--host", "none", "--script", script,
                            "--out", c.root / "disk" / "sub", "--data", c.root / "data"],
                           expect=1)
    check("disk/sub: Read-only file system" in result.stderr,
          f"the message should name the folder and the real reason:\n{result.stderr}")


def case_bad_folders(c):
    """An --assets or --data the run cannot use is refused at once: exit 2, the option, the path
    and why, and nothing started (no event log, nothing made)."""
    script = c.write("wait.txt", "wait 0.1\n")
    (c.root / "file").write_text("not a folder")
    (c.root / "loop").symlink_to(c.root / "loop")
    cases = [("--assets", c.root / "missing", "no such folder"),
             ("--assets", c.root / "file", "is a file, not a folder"),
             ("--data", c.root / "file", "is a file, not a folder"),
             ("--data", c.root / "file" / "sub", f"lies under {c.root / 'file'}, a file"),
             ("--data", c.root / "loop", "is a loop of links")]
    out = c.root / "out"
    for option, path, why in cases:
        result = c.run("--headless", "--host", "none", "--script", script, "--out", out,
                       option, path, expect=2)
        check(f"makeover: {option} {path}: {why}" in result.stderr,
              f"{option} {path}: the refusal should name the path and why:\n{result.stderr}")
        check(not out.exists(), f"{option} {path}: the run started anyway")
    check(not (c.root / "missing").exists(), "a refused run made a folder")


def case_read_only_data(c):
    script = c.write("wait.txt", "wait 0.1\n")
    result = c.on_own_disk("ro,size=64k", "true",
                           ["--headless", "--host", "none", "--script", script,
                            "--data", c.root / "disk" / "data"], expect=2)
    check(f"--data {c.root / 'disk' / 'data'}: cannot be made in {c.root / 'disk'}: "
          "Read-only file system" in result.stderr, result.stderr)


def plant_temporaries(folder):
    """A temporary a killed write left two hours ago and one a write could still be making."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, age in ((".makeover-0123456789ab", 2 * 3600), (".makeover-fresh", 10)):
        (folder / name).write_bytes(b"cut short")
        then = os.path.getmtime(folder / name) - age
        os.utime(folder / name, (then, then))


def case_stale_temporaries(c):
    """At launch the program, the game and the desktop host each clear what a killed write left
    in the folders they write: the run's --out, the writable folder, the host's pictures."""
    script = c.write("wait.txt", "wait 0.1\n")
    out, data = c.root / "out", c.root / "data"
    folders = (out, data, out / "pictures")
    for folder in folders:
        plant_temporaries(folder)
    c.run("--headless", "--host", "java", "--script", script, "--out", out, "--data", data)
    for folder in folders:
        left = sorted(p.name for p in folder.glob(".makeover-*"))
        check(left == [".makeover-fresh"], f"{folder} keeps {left}")


def case_host_copy_full(c):
    """The host's copy of a scripted run's photo failing on a full disk fails the run, named with
    the reason, and leaves nothing in the pictures folder, not even part of a copy."""
    script = c.write("photo.txt", PHOTO_SCRIPT)
    out = c.root / "out"
    out.mkdir()
    (out / "pictures").symlink_to(c.root / "disk" / "pictures")
    result = c.on_own_disk("size=64k", 'mkdir "$1/pictures"; head -c 1M /dev/zero > "$1/filler"',
                           ["--headless", "--host", "java", "--script", script, "--out", out,
                            "--data", c.root / "data"], keep=["pictures"], expect=1)
    check("could not save the picture in" in result.stderr
          and "No space left on device" in result.stderr,
          f"the failure should be named with its reason:\n{result.stderr}")
    left = list((c.root / "kept" / "pictures").iterdir())
    check(left == [], f"the full disk kept {left}")


def case_host_copy_whole(c):
    """The host writes its copy of the photo under a hidden name and only gives the picture its
    own name once the copy is whole: no byte is ever written under a makeover-*.png name, so a
    kill at any moment leaves either no picture or a whole one among the player's pictures."""
    import ctypes
    import select
    libc = ctypes.CDLL(None, use_errno=True)
    in_modify, in_close_write, in_moved_to, in_create = 0x2, 0x8, 0x80, 0x100
    script = c.write("photo.txt", PHOTO_SCRIPT)
    out, data = c.root / "out", c.root / "data"
    pictures = out / "pictures"
    pictures.mkdir(parents=True)
    watch = libc.inotify_init1(os.O_NONBLOCK)
    check(watch >= 0, "no inotify here")
    try:
        libc.inotify_add_watch(watch, str(pictures).encode(),
                               in_modify | in_close_write | in_moved_to | in_create)
        c.run("--headless", "--host", "java", "--script", script, "--out", out, "--data", data)
        seen = []
        while select.select([watch], [], [], 0)[0]:
            events = os.read(watch, 65536)
            offset = 0
            while offset < len(events):
                mask, _, length = struct.unpack_from("IIII", events, offset)[1:]
                name = events[offset + 16:offset + 16 + length].rstrip(b"\0").decode()
                offset += 16 + length
                seen.append((mask, name))
    finally:
        os.close(watch)
    written = [name for mask, name in seen
               if mask & (in_modify | in_close_write) and name.startswith("makeover-")]
    check(written == [], f"bytes were written under the picture's own name: {written}")
    named = [name for mask, name in seen if mask & (in_create | in_moved_to)
             and name.startswith("makeover-")]
    check(len(named) == 1, f"the picture should get its name once: {seen}")
    copy = pictures / named[0]
    check(copy.read_bytes() == (data / "Image_Save.png").read_bytes(), f"{copy} is not the photo")
    check(sorted(p.name for p in pictures.iterdir()) == named, "a temporary was left behind")


CASES = {name[5:]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        sys.exit(f"usage: {sys.argv[0]} MAKEOVER {{{'|'.join(CASES)}}}")
    root = tempfile.mkdtemp(prefix="makeover_program_")
    try:
        CASES[sys.argv[2]](Case(sys.argv[1], root))
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    except Skip as skip:
        print(f"skipped: {skip}")
        sys.exit(SKIP)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print(f"{sys.argv[2]}: passed")


if __name__ == "__main__":
    main()
