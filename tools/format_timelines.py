#!/usr/bin/env python3
"""Rewrites timeline files in the house layout: one symbol field a line, one child a line.

    tools/format_timelines.py assets/timelines/*.json
"""
import json
import sys


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def format_symbol(symbol):
    lines = []
    for key, value in symbol.items():
        if key == "children":
            children = ",\n".join("        " + compact(child) for child in value)
            lines.append('      "children": [\n' + children + "\n      ]")
        else:
            lines.append("      " + json.dumps(key) + ": " + compact(value))
    return "    {\n" + ",\n".join(lines) + "\n    }"


def format_document(document):
    symbols = ",\n".join(format_symbol(s) for s in document["symbols"])
    return '{\n  "symbols": [\n' + symbols + "\n  ]\n}\n"


for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_document(document))
