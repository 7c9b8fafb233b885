"""The campaign's difficulty table (assets/data/Difficulty.json) for the level scripts.

One row per campaign level 1 to 8. The game itself applies a row's soldier health and accuracy to the
soldiers its waves spawn; a level script reads the wave sizes and grenadier shares from here when it
authors its waves:

    from difficulty import wave_size, grenadiers
    count = wave_size(3, 4)          # soldiers in a wave that has 4 at the base size
    bombers = grenadiers(3, count)   # how many of them carry grenades
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE = os.path.join(ROOT, "assets", "data", "Difficulty.json")
FIELDS = ("level", "soldierHealth", "accuracy", "waveSize", "grenadierShare")


def rows(path=TABLE):
    """Every row, checked as the game checks them: levels 1 to 8 in order, each with every field."""
    with open(path) as f:
        levels = json.load(f)["levels"]
    if len(levels) != 8:
        raise ValueError(f"{path}: levels: needs one row for each level 1 to 8, found {len(levels)}")
    for i, r in enumerate(levels):
        if r.get("level") != i + 1:
            raise ValueError(f"{path}: levels[{i}].level: must be {i + 1}")
        for field in FIELDS:
            if not isinstance(r.get(field), (int, float)):
                raise ValueError(f"{path}: levels[{i}].{field}: missing or not a number")
    return levels


def row(level, path=TABLE):
    return rows(path)[level - 1]


def wave_size(level, base, path=TABLE):
    """Soldiers in a wave of `base` soldiers at the level's wave-size factor, at least one."""
    return max(1, round(base * row(level, path)["waveSize"]))


def grenadiers(level, count, path=TABLE):
    """How many of a wave's `count` soldiers are grenadiers at the level's share."""
    return min(count, round(count * row(level, path)["grenadierShare"]))


if __name__ == "__main__":
    for r in rows():
        print(r)
