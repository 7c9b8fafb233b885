#!/usr/bin/env python3
"""Speaks the lines of lines.py into assets/sounds/voice/<name>.wav (22 kHz mono 16-bit WAV) with
eSpeak NG, each actor in its own voice; radio lines go through a radio band (300-3000 Hz, a little
drive and hiss). Also writes assets/sounds/voice/lines.json (clip -> actor, the words spoken, seconds) and the bark
list assets/data/EnemyDialogues.json (clips and their subtitles). Needs `scripts/setup.sh --tools`."""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lines import ACTORS, BARK_SPEAKER, BARKS, all_lines, clip  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
OUT = os.path.join(ROOT, "sounds", "voice")


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def speak(name, actor, text, tmp):
    a = ACTORS[actor]
    raw, wav = os.path.join(tmp, name + ".raw.wav"), os.path.join(tmp, name + ".wav")
    run("espeak-ng", "-v", a["voice"], "-p", str(a["pitch"]), "-s", str(a["speed"]), "-w", raw, text)
    chain = ["rate", "22050", "channels", "1"]
    if a["radio"]:
        # A handset: the band of a radio, its clipping, a short squelch before and after.
        chain += ["highpass", "300", "lowpass", "3000", "overdrive", "8", "pad", "0.12", "0.15"]
    else:
        chain += ["highpass", "200", "lowpass", "4500", "overdrive", "4", "pad", "0.1", "0.1"]
    # Radio lines are played 3.5 times louder than recorded (the dialogue manager's scale): held low
    # here, so that at that scale they peak just under full scale.
    peak = "-15" if a["radio"] else "-3"
    chain += ["norm", peak]
    run("sox", raw, wav, *chain)
    if a["radio"]:
        hiss = os.path.join(tmp, name + ".hiss.wav")
        length = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout.strip()
        run("sox", "-n", "-r", "22050", "-c", "1", hiss, "synth", length, "pinknoise", "highpass", "500",
            "lowpass", "3500", "vol", "0.012")
        mixed = os.path.join(tmp, name + ".mix.wav")
        run("sox", "-m", wav, hiss, mixed, "norm", peak)
        wav = mixed
    run("sox", wav, "-b", "16", os.path.join(OUT, name + ".wav"))
    return float(subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout)


def main():
    os.makedirs(OUT, exist_ok=True)
    spoken = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name, actor, text in all_lines():
            seconds = speak(name, actor, text, tmp)
            spoken[clip(name)] = {"actor": actor, "text": text, "seconds": round(seconds, 2)}
            print(f"{name} ({seconds:.1f} s): {text}")
    with open(os.path.join(OUT, "lines.json"), "w") as f:
        json.dump(spoken, f, indent=1)
        f.write("\n")
    with open(os.path.join(ROOT, "data", "EnemyDialogues.json"), "w") as f:
        json.dump({"clips": [clip(n) for n, _, _ in BARKS], "captions": [BARK_SPEAKER + t for _, _, t in BARKS]},
                  f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
