"""The generator's check of its map table against the game's chain table (run by CTest)."""
import contextlib
import dataclasses
import io
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parent))

import chain  # noqa: E402
import scenegen  # noqa: E402
from maps import HARD_MAPS, MAPS, VILLAGE, WORLDS  # noqa: E402

SHIPPED = chain.HEADER.read_text()


def header_with(old, new):
    assert old in SHIPPED, old
    return SHIPPED.replace(old, new, 1)


def with_set_record(m, variant, record):
    return dataclasses.replace(m, sets=[dataclasses.replace(s, record=record) if s.variant == variant else s
                                        for s in m.sets])


class ShippedTables(unittest.TestCase):
    def test_the_generator_and_the_game_agree(self):
        self.assertEqual(chain.check(MAPS, chain.read()), [])

    def test_the_table_is_read_whole_in_chain_order(self):
        rows = chain.read()
        self.assertEqual([r["title"] for r in rows][:5], ["WORLDS", "VILLAGE", "CITY", "APOCALYPSE", "ALPHABET"])
        self.assertEqual(len(rows), 12)
        self.assertEqual(rows[-1]["next"], "None")


class Mismatches(unittest.TestCase):
    """Each a difference the check names, from either side."""

    CASES = {
        "a normal map's record in maps.py": (
            [dataclasses.replace(WORLDS, record="World")] + MAPS[1:], SHIPPED, "record 'World'"),
        "a normal map's record in the game": (
            MAPS, header_with('"VILLAGE", "Village"', '"VILLAGE", "Farm"'), "the game's chain reads 'Farm'"),
        "a normal map's level type": (
            [dataclasses.replace(WORLDS, name="WORLD")] + MAPS[1:], SHIPPED, "calls scene 1 WORLDS"),
        "an extreme set's record": (
            MAPS[:4] + [with_set_record(HARD_MAPS[0], "extreme", "LetterExtreme")] + HARD_MAPS[1:], SHIPPED,
            "the extreme item set's record is 'LetterExtreme'"),
        "a hard map moved to another scene in the game": (
            MAPS, header_with('"VillageHard", 6,', '"VillageHard", 7,'), "two hard maps on scene 7"),
        "a scene the generator leaves out": (
            [m for m in MAPS if m.scene != 2], SHIPPED, "scene 2 is a map of the chain that the generator does not write"),
        "a map the game does not have": (
            MAPS + [dataclasses.replace(VILLAGE, scene=9)], SHIPPED, "scene 9 is no map of the game's chain"),
        "the music": (
            MAPS, header_with("Id::City, M::FarmBG", "Id::City, M::CityBG"), "music 'FarmBG', the game's chain plays 'CityBG'"),
    }

    def test_each_is_named(self):
        for name, (maps, header, says) in self.CASES.items():
            with self.subTest(name):
                problems = chain.check(maps, chain.read(header))
                self.assertTrue(any(says in p for p in problems), problems)

    def test_a_row_it_cannot_read_stops_the_generator(self):
        with self.assertRaises(SystemExit):
            chain.read(header_with('"CITY", "City", 3,', '"CITY", "City", kCityScene,'))

    def test_check_fails_on_a_mismatch_before_writing_anything(self):
        with tempfile.TemporaryDirectory() as tmp:
            header = Path(tmp) / "MapChain.h"
            header.write_text(header_with('"CITY", "City"', '"CITY", "Town"'))
            err = io.StringIO()
            with mock.patch.object(chain, "HEADER", header), mock.patch.object(sys, "argv", ["scenegen.py", "--check"]), \
                    mock.patch.object(scenegen, "write") as write, contextlib.redirect_stderr(err):
                self.assertEqual(scenegen.main(), 1)
            write.assert_not_called()
            self.assertIn("the game's chain reads 'Town'", err.getvalue())


if __name__ == "__main__":
    unittest.main()
