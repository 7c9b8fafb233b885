"""Every spoken line of the game, with the words its subtitle shows: the one place they are written.
render.py speaks them into assets/sounds/voice/ and writes the enemies' bark list; the scene tools
(tools/scenes/story.py) take their subtitles from here, so a subtitle and its sound cannot drift."""

# actor: eSpeak NG voice (language+variant), pitch 0-99, words per minute, over the radio or heard across
# the yard (a softer band). Slow enough for a listener under fire to catch every word.
ACTORS = {
    "player": {"voice": "en-us", "pitch": 40, "speed": 130, "radio": True},
    "enemy": {"voice": "en-us+m5", "pitch": 22, "speed": 150, "radio": False},
}

# clip name (under sounds/voice/), actor, words
RADIO = [
    ("radio_arrival", "player", "Command, I'm at the compound fence. Going in."),
    ("radio_yard", "player", "Gate's clear. Pushing on into the yard."),
    ("radio_depot", "player", "That's the depot. Two of them hold the door: one grenade should do."),
]

BARKS = [
    ("enemy_bark_contact", "enemy", "Contact! Over there!"),
    ("enemy_bark_cover", "enemy", "Take cover!"),
    ("enemy_bark_move", "enemy", "Flank him! Move up!"),
]

# The enemies' subtitles name who speaks.
BARK_SPEAKER = "[Enemy] "


def clip(name):
    return "sounds/voice/" + name


def radio_line(name):
    """The words of a radio line, for a scene tool that places it."""
    return next(text for n, _, text in RADIO if n == name)


def spoken_seconds(name):
    """How long the rendered line lasts (from the manifest render.py writes)."""
    import json
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "voice", "lines.json")
    with open(path) as f:
        return json.load(f)[clip(name)]["seconds"]


def all_lines():
    return RADIO + BARKS
