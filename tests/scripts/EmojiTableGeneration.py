#!/usr/bin/env python3
"""scripts/gen-emoji-tables on small CLDR trees in both layouts Debian carries: CLDR 41 (Debian 12)
keeps en_GB's British names in en_GB's own files; CLDR 46 (Debian 13) keeps them in en_001 and
has no derived en_GB file. usage: EmojiTableGeneration.py SCRIPTS_DIR [unittest arguments]"""
import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(sys.argv.pop(1)).resolve()
loader = importlib.machinery.SourceFileLoader("gen_emoji_tables", str(SCRIPTS / "gen-emoji-tables"))
spec = importlib.util.spec_from_loader(loader.name, loader)
generator = importlib.util.module_from_spec(spec)
loader.exec_module(generator)

EGGPLANT, THUMBS_UP, THUMBS_UP_LIGHT = "\U0001F346", "\U0001F44D", "\U0001F44D\U0001F3FB"
SUPPLEMENTAL = ('<supplementalData><parentLocales><parentLocale parent="en_001" locales="en_AU en_GB"/>'
                '</parentLocales><parentLocales component="collations"><parentLocale parent="en" locales="en_GB"/>'
                "</parentLocales></supplementalData>")


def annotations(*pairs):
    entries = "".join(f'<annotation cp="{cp}" type="tts">{name}</annotation>' for cp, name in pairs)
    return f'<?xml version="1.0" encoding="UTF-8" ?><ldml><annotations>{entries}</annotations></ldml>'


# folder/locale -> its names; None: no file.
LAYOUTS = {
    "CLDR 41": {
        "annotations/en": [(EGGPLANT, "eggplant"), (THUMBS_UP, "thumbs up")],
        "annotations/en_001": [],
        "annotations/en_GB": [(EGGPLANT, "aubergine")],
        "annotationsDerived/en": [(THUMBS_UP_LIGHT, "thumbs up: light skin tone")],
        "annotationsDerived/en_001": [],
        "annotationsDerived/en_GB": [],
    },
    "CLDR 46": {
        "annotations/en": [(EGGPLANT, "eggplant"), (THUMBS_UP, "thumbs up")],
        "annotations/en_001": [(EGGPLANT, "aubergine")],
        "annotations/en_GB": [],
        "annotationsDerived/en": [(THUMBS_UP_LIGHT, "thumbs up: light skin tone")],
        "annotationsDerived/en_001": [],
    },
}


class EmojiTableGenerationTest(unittest.TestCase):
    def cldr(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        (root / "supplemental").mkdir()
        (root / "supplemental/supplementalData.xml").write_text(SUPPLEMENTAL)
        for name, names in files.items():
            path = root / (name + ".xml")
            path.parent.mkdir(exist_ok=True)
            path.write_text(annotations(*names), encoding="utf-8")
        return str(root)

    def test_british_table_holds_the_british_names_in_either_layout(self):
        icu = generator.Icu()
        for layout, files in LAYOUTS.items():
            with self.subTest(layout=layout):
                cldr = self.cldr(files)
                self.assertEqual(generator.inheritance(cldr, "en_GB", "en"), ["en_GB", "en_001", "en"])
                pairs = generator.build_table(icu, generator.locale_names(cldr, "en_GB", "en"), "skin-tone-{}")
                self.assertIn((":aubergine:", EGGPLANT), pairs)
                self.assertNotIn((":eggplant:", EGGPLANT), pairs)
                # The parent's names and the derived skin tones come through beneath.
                self.assertIn((":thumbs_up:", THUMBS_UP), pairs)
                self.assertIn((":thumbs_up::skin-tone-2:", THUMBS_UP_LIGHT), pairs)

    def test_missing_file_of_the_table_it_inherits_from_is_named(self):
        files = dict(LAYOUTS["CLDR 46"])
        del files["annotationsDerived/en"]
        cldr = self.cldr(files)
        with self.assertRaises(SystemExit) as stop:
            generator.locale_names(cldr, "en_GB", "en")
        self.assertIn("annotationsDerived/en.xml is missing", str(stop.exception))


if __name__ == "__main__":
    unittest.main()
