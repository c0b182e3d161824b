#!/usr/bin/env python3
"""Writes the seeds of objectrecord_fuzz: the object records of tests/data/golden/golden.mdl
(one object of every class), four records to a file in the order the model holds them, as
the target reads them. Run it from anywhere:

    python3 fuzz/seeds/make_seeds.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "data", "golden"))
import make_golden  # noqa: E402


def main():
    records = []
    for o in make_golden.OBJECTS:
        out = make_golden.Stream()
        for layer in make_golden.LAYERS[o["kind"]]:
            make_golden.write_layer(out, layer, o)
        records.append(bytes(out.data))
    folder = os.path.join(HERE, "objectrecord_fuzz")
    for n in range(0, len(records), 4):
        with open(os.path.join(folder, "records-%02d.bin" % (n // 4 + 1)), "wb") as f:
            f.write(b"".join(records[n:n + 4]))


if __name__ == "__main__":
    main()
