#!/usr/bin/env python3
"""The generated assets: the list, the build check, and every file read back independently."""
import argparse
import array
import math
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_reader import read_png, read_size  # noqa: E402

ARGS = None


def listed():
    """(kind, name) for every asset of assets.list, numbered families expanded."""
    out = []
    with open(ARGS.list, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if "%d" in words[1]:
                first, last = int(words[2]), int(words[3])
                out += [(words[0], words[1].replace("%d", str(n))) for n in range(first, last + 1)]
            else:
                out.append((words[0], words[1]))
    return out


def names_of(kind):
    return [name for k, name in listed() if k == kind]


def run_check(assets, sources):
    return subprocess.run(
        [sys.executable, os.path.join(ARGS.source, "tools/assetgen/check_assets.py"),
         "--list", ARGS.list, "--assets", assets, "--sources", sources],
        capture_output=True, text=True)


class ListTest(unittest.TestCase):
    def test_the_list_holds_every_picture_particle_file_and_sound_once(self):
        counts = {}
        for kind, _ in listed():
            counts[kind] = counts.get(kind, 0) + 1
        self.assertEqual(counts.get("picture"), 439)
        self.assertEqual(counts.get("particle"), 8)
        self.assertEqual(counts.get("sound"), 24)
        names = [name for _, name in listed()]
        self.assertEqual(len(names), len(set(names)), "a name is listed twice")

    def test_names_keep_the_game_s_own_spelling(self):
        names = {name for _, name in listed()}
        for name in ("ozi_dressip_tail_1.png", "mainscreen_charector_22.png", "eyelesh_desk.png",
                     "Show_BG_4.png", "ozi_Makeup_Char.png", "gorges.mp3", "Hair_partical.plist"):
            self.assertIn(name, names)
        self.assertNotIn("Show_BG_5.png", names)


class CheckTest(unittest.TestCase):
    """The build check against copies of the asset folder and small fixture source trees."""

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.assets = os.path.join(self.temp.name, "assets")
        shutil.copytree(ARGS.assets, self.assets)
        self.sources = os.path.join(self.temp.name, "src")
        os.makedirs(self.sources)

    def tearDown(self):
        self.temp.cleanup()

    def write_source(self, text):
        os.makedirs(os.path.join(self.sources, "scenes"), exist_ok=True)
        with open(os.path.join(self.sources, "scenes", "fixture.cpp"), "w") as f:
            f.write(text)

    def test_the_complete_folder_passes_against_the_real_sources(self):
        result = run_check(self.assets, ARGS.source)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_removing_any_kind_of_asset_fails_and_names_it(self):
        # A particle picture is named only by its particle file, not by the game.
        for name in ("ozi_dressup_hair_7.png", "Show_BG_4.png", "star_blue.plist", "wow.mp3",
                     "particle_heart.png"):
            with self.subTest(name=name):
                path = os.path.join(self.assets, name)
                kept = path + ".kept"
                os.rename(path, kept)
                try:
                    result = run_check(self.assets, self.sources)
                finally:
                    os.rename(kept, path)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f'"{name}"', result.stderr)

    def test_a_name_in_the_game_s_sources_without_a_file_fails(self):
        self.write_source('auto* s = Sprite::create("ozi_new_item_%d.png");\n'
                          'play("Brand_New.mp3");\n')
        result = run_check(self.assets, self.sources)
        self.assertEqual(result.returncode, 1)
        for name in ("ozi_new_item_1.png", "ozi_new_item_15.png", "Brand_New.mp3"):
            self.assertIn(f'"{name}"', result.stderr)
        self.assertNotIn("ozi_new_item_16.png", result.stderr)
        self.assertIn("scenes/fixture.cpp:1", result.stderr)

    def test_patterns_expand_to_their_own_range_and_written_files_are_not_wanted(self):
        # Four showcase backgrounds only; the screenshot is written by the game, not shipped.
        self.write_source('setTexture(fmt("Show_BG_%d.png", n));\n'
                          'save(path + "/Image_Save.png");\nhost("Image_Save.png");\n'
                          'log("x==>%f,y==>%f");\nname + ".png";\n'
                          'error("cannot load picture.png");\n')
        result = run_check(self.assets, self.sources)
        self.assertEqual(result.returncode, 0, result.stderr)


class PicturesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pixels = {}

    def picture(self, name):
        if name not in self.pixels:
            self.pixels[name] = read_png(os.path.join(ARGS.assets, name))
        return self.pixels[name]

    def alpha_at(self, name, ref, scale, point):
        """Alpha of picture `name`, centred on reference point `ref` and scaled, at `point`
        (reference frame, y up)."""
        width, height, channels, rows = self.picture(name)
        x = int(width / 2 + (point[0] - ref[0]) / scale)
        y = int(height / 2 - (point[1] - ref[1]) / scale)
        if not (0 <= x < width and 0 <= y < height):
            return 0
        return rows[y][x * channels + 3] if channels == 4 else 255

    def opaque_points(self, name, ref, scale=1.0, step=3):
        width, height, channels, rows = self.picture(name)
        for y in range(0, height, step):
            for x in range(0, width, step):
                if rows[y][x * channels + 3] > 200:
                    yield (ref[0] + (x - width / 2) * scale, ref[1] - (y - height / 2) * scale)

    def test_every_picture_decodes_with_a_sane_size(self):
        for name in names_of("picture") + names_of("texture"):
            with self.subTest(name=name):
                width, height, _, _ = read_png(os.path.join(ARGS.assets, name), pixels=False)
                # Every phone's GL ES 2 takes textures up to 2048 a side.
                self.assertTrue(1 <= width <= 2048 and 1 <= height <= 2048, (width, height))

    def test_sizes_fit_the_layouts(self):
        size = lambda name: read_size(os.path.join(ARGS.assets, name))  # noqa: E731
        for name in [n for n in names_of("picture") if "_thumb_" in n]:
            with self.subTest(thumbnail=name):
                width, height = size(name)
                # Slots stand 180 apart at x 710: a thumbnail keeps clear of its neighbours and
                # of the right edge.
                self.assertLess(height, 170)
                self.assertLessEqual(width, 2 * (768 - 710))
        for name in ("mainscreen_bg.png", "ozi_makeup_bg.png", "ozi_dressup_bg.png",
                     "Show_BG_1.png", "Show_BG_2.png", "Show_BG_3.png", "Show_BG_4.png"):
            with self.subTest(background=name):
                self.assertEqual(size(name), (768, 1024))
        # Dress-up category buttons stand 140 apart; the page buttons sit beside them.
        for name in ("ozi_hair_btn.png", "ozi_dress_btn.png", "ozi_necklace_btn.png",
                     "ozi_horn_btn.png", "ozi_tail_btn.png", "ozi_wings_btn.png",
                     "ozi_shoes_btn.png"):
            with self.subTest(category=name):
                self.assertLess(size(name)[0], 140)
        self.assertLess(size("prev_btn.png")[0] / 2, 174 - 58 - size("ozi_hair_btn.png")[0] / 2)
        track = size("hue_slider.png")
        self.assertGreater(track[0], 5 * track[1], "the slider track lies along x")
        touchable = ("mainscreen_play_btn.png", "more.png", "star.png", "music_on.png",
                     "music_off.png", "home.png", "next_btn.png", "prev_btn.png", "dressup_up.png",
                     "dressup_down.png", "next.png", "eye_desk.png", "eye_shadow.png",
                     "eyelesh_desk.png", "makeup_desk.png", "right.png", "BG_BTN.png",
                     "camera.png", "share.png", "ozi_hair_btn.png", "ozi_eye_thumb_1.png")
        for name in touchable:
            with self.subTest(touchable=name):
                width, height = size(name)
                self.assertTrue(width >= 85 and height >= 64, (width, height))

    def test_eyes_lie_inside_their_whites_in_both_scenes(self):
        cases = (("ozi_dressup_eye_%d.png", "ozi_dressup_white_eye.png", (236, 685)),
                 ("ozi_makeup_eye_%d.png", "ozi_Makeup_white_eye.png", (371, 601)))
        for pattern, whites, ref in cases:
            for n in (1, 2, 3, 4, 5, 15):
                name = pattern % n
                with self.subTest(name=name):
                    outside = [p for p in self.opaque_points(name, ref)
                               if self.alpha_at(whites, ref, 1, p) == 0]
                    self.assertEqual(outside, [], f"{name} spills out of {whites}")

    def test_closed_lids_hide_the_open_eyes_in_a_blink(self):
        # The dress-up room keeps whites and irises shown while the lids are drawn over them.
        for whites, lids, ref in (("ozi_dressup_white_eye.png", "ozi_dressup_close_eye.png", (236, 685)),
                                  ("ozi_Makeup_white_eye.png", "ozi_Makeup_close_eye.png", (371, 601))):
            with self.subTest(lids=lids):
                showing = [p for p in self.opaque_points(whites, ref)
                           if self.alpha_at(lids, ref, 1, p) < 250]
                self.assertEqual(showing, [])

    def test_face_parts_land_on_the_head_of_their_body(self):
        cases = (("ozi_dressup_white_eye.png", (236, 685), "Ozi_Char_1.png", (384, 512)),
                 ("ozi_dressup_close_eye.png", (236, 685), "Ozi_Char_1.png", (384, 512)),
                 ("ozi_Makeup_white_eye.png", (371, 601), "ozi_Makeup_Char.png", (500, 312)),
                 ("ozi_Makeup_close_eye.png", (371, 601), "ozi_Makeup_Char.png", (500, 312)))
        for part, part_ref, body, body_ref in cases:
            with self.subTest(part=part):
                points = list(self.opaque_points(part, part_ref))
                self.assertTrue(points)
                outside = [p for p in points if self.alpha_at(body, body_ref, 1, p) == 0]
                self.assertEqual(outside, [])

    def test_the_close_up_horn_stands_on_the_close_up_head(self):
        # The make-up scene shows the dress-up horn at (548, 458) scaled 1.2.
        points = list(self.opaque_points("ozi_dressup_horn_6.png", (548, 458), 1.2))
        base = min(points, key=lambda p: p[1])
        self.assertGreater(self.alpha_at("ozi_Makeup_Char.png", (500, 312), 1, base), 0)
        top = max(points, key=lambda p: p[1])
        self.assertEqual(self.alpha_at("ozi_Makeup_Char.png", (500, 312), 1, top), 0,
                         "the horn's tip stands above the head")

    def test_items_of_a_category_differ_from_each_other(self):
        for pattern in ("ozi_dressup_hair_%d.png", "ozi_dressup_wings_%d.png",
                        "ozi_makeup_eye_%d.png", "ozi_shoes_thumb_%d.png"):
            with self.subTest(pattern=pattern):
                files = set()
                for n in range(1, 16):
                    with open(os.path.join(ARGS.assets, pattern % n), "rb") as f:
                        files.add(f.read())
                self.assertEqual(len(files), 15)


class ParticlesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The keys and their types, read from the document the engine's reader follows.
        with open(os.path.join(ARGS.source, "docs/particles.md"), encoding="utf-8") as f:
            rows = [line for line in f if line.startswith("| `")]
        cls.keys = {}
        for row in rows:
            cells = [c.strip() for c in row.strip().strip("|").split("|")]
            for key in re.findall(r"`(\w+)`", cells[0]):
                cls.keys[key] = cells[1]

    def load(self, name):
        with open(os.path.join(ARGS.assets, name), "rb") as f:
            return plistlib.load(f)

    def test_every_particle_file_is_a_property_list_of_known_keys(self):
        types = {"real": (int, float), "integer": (int,), "string": (str,), "colour": (list,)}
        for name in names_of("particle"):
            with self.subTest(name=name):
                effect = self.load(name)
                self.assertIsInstance(effect, dict)
                for key, value in effect.items():
                    self.assertIn(key, self.keys, f"{name}: unknown key {key}")
                    kind = self.keys[key].split()[0]
                    if kind.startswith("boolean"):
                        self.assertIsInstance(value, bool)
                    else:
                        self.assertIsInstance(value, types[kind], key)
                        self.assertNotIsInstance(value, bool, key)
                    if kind == "colour":
                        self.assertEqual(len(value), 4)
                        self.assertTrue(all(0 <= c <= 1 for c in value))
                self.assertIn(effect.get("movement", "free"), ("free", "relative"))

    def test_each_effect_has_its_own_particle_picture(self):
        for name in names_of("particle"):
            with self.subTest(name=name):
                texture = self.load(name).get("texture")
                self.assertIn(texture, names_of("texture"))
                read_png(os.path.join(ARGS.assets, texture), pixels=False)

    def test_bubbles_go_on_for_ever_and_every_burst_ends(self):
        for name in names_of("particle"):
            with self.subTest(name=name):
                effect = self.load(name)
                duration = effect.get("duration", -1)
                if name == "Bubble_BG_Part.plist":
                    self.assertEqual(duration, -1)
                else:
                    self.assertTrue(0 < duration <= 2, duration)
                    self.assertGreater(effect.get("emissionRate", 0), 0)


LOUDNESS_SECONDS = 0.4  # about what the ear sums a sound over
MIX_ROOM = 0.5  # of full scale: the most one sound may reach, so several fit at once


def loudness(samples, rate):
    """RMS (full scale 1) over the loudest stretch of LOUDNESS_SECONDS, or all of a shorter one."""
    window = max(1, min(len(samples), int(LOUDNESS_SECONDS * rate)))
    squares = [(v / 32768) ** 2 for v in samples]
    total = most = sum(squares[:window])
    for i in range(window, len(squares)):
        total += squares[i] - squares[i - window]
        most = max(most, total)
    return math.sqrt(max(0.0, most) / window)


class SoundsTest(unittest.TestCase):
    def decode(self, name, folder):
        """How long the sound lasts, in seconds."""
        data, rate = self.samples(name, folder)
        return len(data) / rate

    def samples(self, name, folder):
        """The decoded file as 16-bit samples and their rate."""
        path = os.path.join(folder, name + ".wav")
        if not os.path.exists(path):
            result = subprocess.run(["mpg123", "-q", "-w", path, os.path.join(ARGS.assets, name)],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
        with wave.open(path) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth()), (1, 2), name)
            data = array.array("h", w.readframes(w.getnframes()))
            return data, w.getframerate()

    def test_every_sound_leaves_the_mix_room_and_no_effect_is_quieter_than_the_music(self):
        with tempfile.TemporaryDirectory() as folder:
            music, rate = self.samples("BG.mp3", folder)
            music_loudness = loudness(music, rate)
            self.assertGreater(music_loudness, 0.005, "the music is silent")
            for name in names_of("sound"):
                with self.subTest(name=name):
                    data, rate = self.samples(name, folder)
                    peak = max(abs(v) for v in data) / 32768
                    self.assertLessEqual(peak, MIX_ROOM)
                    if name != "BG.mp3":
                        self.assertGreaterEqual(loudness(data, rate), music_loudness)

    def test_every_sound_decodes_and_lasts_as_its_use_needs(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in names_of("sound"):
                with self.subTest(name=name):
                    seconds = self.decode(name, folder)
                    if name == "BG.mp3":
                        self.assertTrue(10 <= seconds <= 20, seconds)
                    else:
                        self.assertTrue(0.05 <= seconds <= 4, seconds)

    def test_spoken_praise_is_longer_than_a_click(self):
        with tempfile.TemporaryDirectory() as folder:
            click = self.decode("Click_1.mp3", folder)
            for name in ("awesome.mp3", "gorges.mp3", "wow.mp3", "Well_Done.mp3"):
                with self.subTest(name=name):
                    self.assertGreater(self.decode(name, folder), max(0.3, click))


class SheetTest(unittest.TestCase):
    def test_the_contact_sheet_shows_every_picture(self):
        with tempfile.TemporaryDirectory() as folder:
            sheet = os.path.join(folder, "sheet.png")
            result = subprocess.run([ARGS.assetgen, "--list", ARGS.list, "--sheet", sheet],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            width, height, _, _ = read_png(sheet, pixels=False)
            pictures = len(names_of("picture")) + len(names_of("texture"))
            self.assertGreater(width * height, pictures * 100 * 100)

    def test_a_bad_command_line_is_refused(self):
        for args in ([], ["--list", ARGS.list], ["--list", "/nonexistent/assets.list", "--out", "x"]):
            with self.subTest(args=args):
                result = subprocess.run([ARGS.assetgen] + args, capture_output=True, text=True)
                self.assertEqual(result.returncode, 2)


class RepeatableTest(unittest.TestCase):
    def test_a_second_generation_gives_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "assets")
            result = subprocess.run([ARGS.assetgen, "--list", ARGS.list, "--out", out, "--jobs", "4"],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            made = sorted(os.listdir(out))
            self.assertEqual(made, sorted(name for _, name in listed()))
            for name in made:
                with self.subTest(name=name):
                    with open(os.path.join(out, name), "rb") as a, \
                         open(os.path.join(ARGS.assets, name), "rb") as b:
                        self.assertTrue(a.read() == b.read(), f"{name} differs between runs")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for option in ("--assets", "--list", "--source", "--assetgen"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
