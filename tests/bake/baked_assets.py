#!/usr/bin/env python3
"""Looks at the baked assets folder as the game and other tools will see it.

Every property list must load in Python's plistlib and every map must render in Tiled's tmxrasterizer. The ship
maps must follow the rules that the game reads them by, and the crew and the aliens must have every frame that the
game asks for. Usage: baked_assets.py ASSETS_DIR
"""

import base64
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

ASSETS = sys.argv.pop(1) if len(sys.argv) > 1 else "build/check/assets"

# The crew's looks, in the order in which the loading screen builds their animations.
MALE_HEADS = """black_bald_beard_black black_bald_beard_white black_bald_goatee_black black_bald black_black midorian
trilaxian vocar antorian white_bald_beard_black white_bald_beard_blonde white_bald_beard_brown white_bald_beard_white
white_bald_goatee_black white_bald_goatee_blonde white_bald_goatee_brown white_bald_goatee_white white_bald
white_black_beard_black white_black_goatee_black white_black white_blonde_beard_blonde white_blonde_goatee_blonde
white_blonde white_brown_beard_brown white_brown_goatee_brown white_brown white_white white_white_beard_white
white_white_goatee_white""".split()
FEMALE_HEADS = [f"{skin}_{cut}_{hair}" for skin in ("brown", "white") for cut in ("afro", "long", "short")
                for hair in ("black", "blonde", "brown", "grey", "pink", "red")]
FEMALE_HEADS.insert(18, "midorian")
BODIES = "captain white red blue yellow white_tech red_tech blue_tech yellow_tech".split()

# The alien races and the frames of their own animations: walk, shoot, startup, shutdown, hit death, fire death.
RECOIL = "12,13,14,14,14,13,12"
RACES = {
    "antorian_green": ("1-10", RECOIL, "1-11", "11-1", "1-29", "1-29"),
    "midorian_purple_male": ("1-8", "", "", "", "1-29", "1-10"),
    "midorian_red_male": ("1-8", "", "", "", "1-29", "1-10"),
    "midorian_follower": ("1-8", "1-9", "1", "1", "1-29", "1-10"),
    "trilaxian_blue": ("1-10", "9-11", "1-8", "8-1", "1-20", "1-20"),
    "zombie_helmet": ("1-8", "1-10", "1", "1", "1-28", "1-28"),
    "zombie_nohelmet": ("1-8", "1-10", "1", "1", "1-28", "1-28"),
    "zombie_naked": ("1-8", "1-10", "1", "1", "1-28", "1-28"),
    "avarian_red": ("1-10", "12-21", "1-11", "11-1", "1-12", "1-17"),
    "fireant_grey": ("1-7", "12-25", "1-11", "11-1", "1-28", "1-28"),
    "grol_white": ("1-12", "1-6", "1", "1", "1-14", "1-12"),
    "heavyant_green": ("1-8", "1-15", "1", "1", "1-30", "1-30"),
    "vocar_blue": ("1-10", "12-21", "1-11", "11-1", "1-27", "1-27"),
    "cortexian": ("1-10", "1-11", "1", "11-1", "1-29", ""),
    "evil_human_female_black": ("1-10", RECOIL, "1-11", "11-1", "1-29", ""),
    "evil_human_female_white": ("1-10", RECOIL, "1-11", "11-1", "1-29", "1-15"),
    "evil_human_male_black": ("1-10", RECOIL, "1-11", "11-1", "1-29", "1-15"),
    "evil_human_male_white": ("1-10", RECOIL, "1-11", "11-1", "1-29", "1-15"),
    "wwii_soldier": ("1-8", "8-11", "1-7", "12-15", "1-17", ""),
}
LYING = ["flying_facedown", "flying_faceup", "laying_facedown", "laying_faceup"]

SHIP_MAPS = [f"ship-small-{model}.tmx" for model in (1, 2)] + [f"ship-medium-{model}.tmx" for model in (1, 2, 3, 4)]
SPAWN_KINDS = {"CrewSpawn", "EnemySpawn"}
HULL_PER_FLOOR_TILE = 2.8


def numbers(text):
    """The frame numbers of "1-3,7" (a range may count down)."""
    found = []
    for part in filter(None, text.split(",")):
        first, _, last = part.partition("-")
        first, last = int(first), int(last or first)
        found += range(first, last + 1) if first <= last else range(first, last - 1, -1)
    return found


def frame_names():
    """Every loose picture and every frame of every sheet."""
    names = set(os.listdir(ASSETS))
    for name in names.copy():
        if name.endswith(".plist"):
            with open(os.path.join(ASSETS, name), "rb") as file:
                document = plistlib.load(file)
            if isinstance(document, dict) and isinstance(document.get("frames"), dict):
                names.update(document["frames"])
    return names


def property_lists():
    """The assets that are XML property lists, whatever their extension."""
    for name in sorted(os.listdir(ASSETS)):
        with open(os.path.join(ASSETS, name), "rb") as file:
            head = file.read(256)
        if head.startswith(b"<?xml") and b"<plist" in head:
            yield name


def png_coverage(path):
    """Counts the pixels of an 8-bit RGBA PNG that are not clear, and those of them that are fully opaque."""
    with open(path, "rb") as file:
        data = file.read()
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    assert (depth, kind) == (8, 6), f"{path}: not 8-bit RGBA"
    chunks, at = [], 8
    while at < len(data):
        size, tag = struct.unpack(">I4s", data[at:at + 8])
        if tag == b"IDAT":
            chunks.append(data[at + 8:at + 8 + size])
        at += 12 + size
    raw = zlib.decompress(b"".join(chunks))
    stride, previous, seen, opaque = width * 4, bytearray(width * 4), 0, 0
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + nearest[2]) & 255
        alphas = line[3::4]
        seen += sum(1 for alpha in alphas if alpha)
        opaque += alphas.count(255)
        previous = line
    return seen, opaque


class Map:
    """The layers (by name, as rows of global ids without flip flags), tilesets and objects of a TMX file."""

    def __init__(self, name):
        self.name = name
        root = ET.parse(os.path.join(ASSETS, name)).getroot()
        self.width, self.height = int(root.get("width")), int(root.get("height"))
        self.tile_height = int(root.get("tileheight"))
        self.tilesets = [(int(t.get("firstgid")), int(t.get("tilecount")), t.get("name"))
                         for t in root.findall("tileset")]
        self.layers, self.properties, self.hidden = {}, {}, set()
        for layer in root.findall("layer"):
            name = layer.get("name")
            ids = struct.unpack(f"<{self.width * self.height}I",
                                zlib.decompress(base64.b64decode(layer.find("data").text.strip())))
            self.layers[name] = [[ids[y * self.width + x] & 0x1FFFFFFF for x in range(self.width)]
                                 for y in range(self.height)]
            self.properties[name] = {p.get("name"): p.get("value") for p in layer.iter("property")}
            if layer.get("visible") == "0":
                self.hidden.add(name)
        self.objects = {group.get("name"): group.findall("object") for group in root.findall("objectgroup")}

    def tileset_of(self, gid):
        return next(name for first, count, name in self.tilesets if first <= gid < first + count)

    def has(self, layer, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and self.layers[layer][y][x] != 0

    def count(self, layer):
        return sum(1 for row in self.layers[layer] for gid in row if gid)


class PropertyLists(unittest.TestCase):
    def test_every_property_list_loads_in_plistlib(self):
        names = list(property_lists())
        self.assertGreater(len(names), 100)
        for name in names:
            with self.subTest(name), open(os.path.join(ASSETS, name), "rb") as file:
                self.assertIsInstance(plistlib.load(file), (dict, list))


class Maps(unittest.TestCase):
    maps = sorted(name for name in os.listdir(ASSETS) if name.endswith(".tmx"))

    def test_every_map_renders_in_tiled(self):
        scale = 0.25
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        with tempfile.TemporaryDirectory() as folder:
            for name in self.maps:
                with self.subTest(name):
                    picture = os.path.join(folder, name + ".png")
                    subprocess.run(["tmxrasterizer", "--scale", str(scale), name, picture], cwd=ASSETS, check=True,
                                   env=environment, capture_output=True, timeout=120)
                    # Each floor tile is a diamond of 32 x 16 / 2 pixels, and our tiles are opaque. Tiled draws a
                    # tile whose picture it cannot find as a see-through red mark.
                    seen, opaque = png_coverage(picture)
                    self.assertGreater(seen, Map(name).count("Floor") * 256 * scale * scale * 0.8)
                    self.assertGreater(opaque / seen, 0.9)

    def test_a_layer_draws_from_one_tileset_and_the_meta_tileset_comes_first(self):
        for name in self.maps:
            tile_map = Map(name)
            with self.subTest(name):
                self.assertEqual(tile_map.tilesets[0][:1] + tile_map.tilesets[0][2:], (1, "tileset-meta"))
                self.assertFalse(tile_map.hidden)
                for layer, rows in tile_map.layers.items():
                    used = {tile_map.tileset_of(gid) for row in rows for gid in row if gid}
                    self.assertLessEqual(len(used), 1, layer)
                    if layer.startswith("Meta") or layer == "AIMeta":
                        self.assertLessEqual(used, {"tileset-meta"}, layer)

    def test_ship_maps_follow_the_rules_the_game_reads_them_by(self):
        depths = {"Floor": "-500", "Floor2": "-499", "Wall": "automatic", "WallMedDamage": "automatic",
                  "WallHeavyDamage": "automatic"}
        named_tiles = None
        for name in SHIP_MAPS:
            tile_map = Map(name)
            with self.subTest(name):
                for layer, depth in depths.items():
                    self.assertEqual(tile_map.properties[layer].get("cc_vertexz"), depth, layer)
                for layer, tileset in (("WallMedDamage", "tileset-walls-med-damage"),
                                       ("WallHeavyDamage", "tileset-walls-heavy-damage")):
                    self.assertTrue(tile_map.has(layer, 0, 0), f"{layer} needs a tile at (0,0)")
                    self.assertEqual(tile_map.tileset_of(tile_map.layers[layer][0][0]), tileset)
                th = tile_map.tile_height
                tiles = {}
                for item in tile_map.objects["Tiles"]:
                    self.assertEqual((float(item.get("width")), float(item.get("height"))), (th, th), item.get("name"))
                    tiles[item.get("name")] = item
                self.assertTrue({"game_start", "exterior_center"} <= set(tiles))
                if named_tiles is None:
                    named_tiles = set(tiles)
                self.assertEqual(set(tiles), named_tiles)
                spawns = tile_map.objects["SpawnPoints"]
                self.assertEqual({item.get("name") for item in spawns}, SPAWN_KINDS)
                for item in spawns:
                    self.assertEqual(item.get("name"), item.get("type"))
                for group in ("EmptyRooms", "Rooms"):
                    self.assertTrue(all(item.get("height") for item in tile_map.objects[group]), group)
                self.assertEqual({item.get("name") for item in tile_map.objects["Rooms"]}, {"bridge", "engine"})
                slots = len(tile_map.objects["EmptyRooms"])
                self.assertGreaterEqual(slots, 5)
                if "medium" in name:
                    self.assertAlmostEqual(tile_map.count("Floor") * HULL_PER_FLOOR_TILE, 2000 * HULL_PER_FLOOR_TILE,
                                           delta=400 * HULL_PER_FLOOR_TILE)

    def test_outer_walls_can_be_breached(self):
        # A breach opens in a straight wall with floor on one side only, facing each of the four ways somewhere.
        for name in SHIP_MAPS:
            tile_map = Map(name)
            directions = set()
            for y in range(tile_map.height):
                for x in range(tile_map.width):
                    if not tile_map.has("Wall", x, y):
                        continue
                    west, east = tile_map.has("Wall", x - 1, y), tile_map.has("Wall", x + 1, y)
                    north, south = tile_map.has("Wall", x, y - 1), tile_map.has("Wall", x, y + 1)
                    if (west or east) and (north or south):
                        continue
                    if west and east:
                        inside, outside, facing = (x, y - 1), (x, y + 1), (0, 3)
                    elif north and south:
                        inside, outside, facing = (x - 1, y), (x + 1, y), (1, 2)
                    else:
                        continue
                    floor_in, floor_out = tile_map.has("Floor", *inside), tile_map.has("Floor", *outside)
                    if floor_in != floor_out:
                        directions.add(facing[0] if floor_out else facing[1])
            with self.subTest(name):
                self.assertEqual(directions, {0, 1, 2, 3})


class Frames(unittest.TestCase):
    names = frame_names()

    def assertFramesExist(self, wanted):
        missing = sorted(set(wanted) - self.names)
        self.assertFalse(missing, f"{len(missing)} of {len(wanted)} missing, such as {missing[:5]}")

    def test_every_crew_look_has_every_frame_of_every_action(self):
        self.assertEqual((len(MALE_HEADS), len(FEMALE_HEADS)), (30, 37))
        for gender, heads in (("male", MALE_HEADS), ("female", FEMALE_HEADS)):
            with open(os.path.join(ASSETS, f"actions_crew_{gender}.plist"), "rb") as file:
                actions = plistlib.load(file)["actions"]
            self.assertTrue({"stand_se", "walk_ne", "shoot_se", "death_shooting", "crew_on_fire_ne", "use_ne"}
                            <= {action["name"] for action in actions})
            wanted = [f"human_{part}_{gender}_{look}_{action['format']}_{number:03d}.png"
                      for part, looks in (("head", heads), ("body", BODIES)) for look in looks for action in actions
                      for number in numbers(action["frames"])]
            self.assertFramesExist(wanted)

    def test_the_sentry_and_the_effects_have_every_frame_that_they_play(self):
        wanted = []
        with open(os.path.join(ASSETS, "actions_sentry.plist"), "rb") as file:
            for action in plistlib.load(file)["actions"]:
                wanted += [f"sentry_{action['format']}_{n:03d}.png" for n in numbers(action["frames"])]
        with open(os.path.join(ASSETS, "animations.plist"), "rb") as file:
            for animation in plistlib.load(file)["animations"]:
                wanted += [animation["format"] % n for n in numbers(animation["frames"])]
        self.assertFramesExist(wanted)

    def test_every_alien_race_has_every_frame_of_its_animations(self):
        wanted = []
        for race, (walk, shoot, startup, shutdown, hit_death, fire_death) in RACES.items():
            for facing in ("ne", "se"):
                wanted.append(f"alien_{race}_stand_{facing}_001.png")
                wanted += [f"alien_{race}_walk_{facing}_{n:03d}.png" for n in numbers(walk)]
                wanted += [f"alien_{race}_shoot_{facing}_{n:03d}.png" for n in numbers(shoot + "," + startup
                                                                                             + "," + shutdown)]
                wanted += [f"alien_{race}_{pose}_{facing}_001.png" for pose in LYING]
            for death, frames in (("hit_death", hit_death), ("fire_death", fire_death)):
                wanted += [f"alien_{race}_{death}_{n:03d}.png" for n in numbers(frames)]
        wanted += [f"alien_grol_white_split_{n:03d}.png" for n in range(1, 20)]
        self.assertFramesExist(wanted)


if __name__ == "__main__":
    unittest.main()
