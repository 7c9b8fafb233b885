#!/usr/bin/env python3
"""Renders the music of pieces.py into assets/sounds/music/*.wav (22 kHz mono 16-bit WAV).

Each piece is written as MIDI by score.py, played through FluidSynth with the General MIDI sound font,
its ringing tail folded back onto its start (so the loop has no gap and no click), set to one loudness
(RMS) and written at 22 kHz mono. Needs the packages of `scripts/setup.sh --tools`; the game only reads the
committed files.
  tools/music/render.py            every piece
  tools/music/render.py NAME...    just those (music_menu, music_compound_intense, ...)"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pieces import PIECES  # noqa: E402
from score import write_midi  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "music")
FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 32000
# Loudness (RMS): the menus' pieces stand alone; a mission's sit under the gunfire (the soldiers' shots
# reach the player some 20 dB down at their distance), its intense layer a little below its base.
def target_rms_db(name):
    if name.endswith("_intense"):
        return -30.0
    return -28.0 if name in MISSION else -20.0


MISSION = {"music_compound", "music_streets", "music_later"}


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def rms_db(path):
    out = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    rms = float(next(line.split()[-1] for line in out.splitlines() if line.startswith("RMS     amplitude")))
    import math
    return 20 * math.log10(max(rms, 1e-9))


def render(piece, tmp):
    mid, raw = os.path.join(tmp, piece.name + ".mid"), os.path.join(tmp, piece.name + ".raw.wav")
    write_midi(piece, mid)
    run("fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-F", raw, FONT, mid)
    loop = piece.seconds()
    head, tail, folded = (os.path.join(tmp, piece.name + s) for s in (".head.wav", ".tail.wav", ".fold.wav"))
    run("sox", raw, head, "trim", "0", f"{loop:.6f}")
    run("sox", raw, tail, "trim", f"{loop:.6f}")
    # Mono at the game's rate before measuring, so the loudness set is the loudness heard.
    run("sox", "-m", "-v", "1", head, "-v", "1", tail, "-r", "22050", "-c", "1", folded, "trim", "0", f"{loop:.6f}")
    gain = target_rms_db(piece.name) - rms_db(folded)
    level = os.path.join(tmp, piece.name + ".wav")
    run("sox", folded, level, "gain", f"{gain:.2f}")
    out = os.path.join(OUT, piece.name + ".wav")
    run("sox", level, "-b", "16", out)
    print(f"{piece.name}: {loop:.1f} s, {os.path.getsize(out) / 1e6:.2f} MB, gain {gain:+.1f} dB")


def main(names):
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for make in PIECES:
            for piece in make():
                if not names or piece.name in names:
                    render(piece, tmp)


if __name__ == "__main__":
    main(sys.argv[1:])
