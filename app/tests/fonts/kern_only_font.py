"""Makes the tests' typeface whose only kerning is a legacy kern table.

DejaVu Sans carries its kerning twice, in GPOS and in a kern table; this
keeps the printable ASCII characters and the Cyrillic block, drops GPOS
(and the GSUB and GDEF that go with it) and renames the family, as the
Bitstream Vera licence asks of a changed font, so that no installed family
shares its name: text drawn in it comes from this file or from nowhere.

usage: kern_only_font.py DejaVuSans.ttf OUT.ttf
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Kern Table Sans"


def main(source, out):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GPOS", "GSUB", "GDEF", "FFTM", "MATH"]
    options.legacy_kern = True
    options.name_IDs = [1, 2, 3, 4, 6]
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0x400, 0x500)))
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 4):
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = FAMILY + " (test)"
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "")
    font.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:])
