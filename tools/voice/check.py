#!/usr/bin/env python3
"""Listens to the spoken lines with PocketSphinx (offline speech to text) and reports, per line, which
of its words were heard.

The recogniser is held to a grammar of every word the game's lines use (any words, in any order), so
it must still pick each word out of the others by ear; a word counts as found when the transcript has
it. With no argument it listens to each committed clip; with a recording (--audio-out) and the run's
log it listens to the recording wherever the log says a line began (the clip's length from there).
  tools/voice/check.py
  tools/voice/check.py run.wav run.log
Exit status 1 when a line's words are not all found."""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lines import all_lines, clip  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
DICT = os.path.join(MODEL, "cmudict-en-us.dict")
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def dictionary():
    with open(DICT, encoding="latin-1") as f:
        return {line.split()[0] for line in f if line.strip()}


def words_of(text, known):
    out = []
    for w in re.findall(r"[a-z']+", text.lower()):
        if w not in known and w.endswith("'s"):
            w = w[:-2]  # "gate's" is heard as "gate" (and a hiss)
        out.append(w)
    return out


def grammar(path, vocabulary):
    with open(path, "w") as f:
        f.write("#JSGF V1.0;\ngrammar lines;\npublic <s> = ( %s )* ;\n" % " | ".join(sorted(vocabulary)))


def transcribe(wav, jsgf):
    r = subprocess.run(["pocketsphinx_continuous", "-hmm", os.path.join(MODEL, "en-us"), "-jsgf", jsgf, "-dict", DICT,
                        "-infile", wav], capture_output=True, text=True)
    return " ".join(r.stdout.split())


def to16k(src, dst, start=None, seconds=None):
    cmd = ["sox", src, "-r", "16000", "-c", "1", "-b", "16", dst]
    if start is not None:
        cmd += ["trim", f"{start:.3f}", f"{seconds:.3f}"]
    subprocess.run(cmd, check=True, capture_output=True)


def starts_in_log(log):
    """(clip, second of the run) for each line the log says was spoken."""
    found = []
    pattern = re.compile(r"Spoken line: (\S+) at ([0-9.]+) s")
    with open(log, errors="replace") as f:
        for line in f:
            m = pattern.search(line)
            if m:
                found.append((m.group(1), float(m.group(2))))
    return found


def main(args):
    known = dictionary()
    manifest = json.load(open(os.path.join(ASSETS, "sounds", "voice", "lines.json")))
    texts = {clip(n): t for n, _, t in all_lines()}
    vocabulary = {w for t in texts.values() for w in words_of(t, known)}
    missing = sorted(w for w in vocabulary if w not in known)
    if missing:
        print("not in the recogniser's dictionary:", " ".join(missing))
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        jsgf = os.path.join(tmp, "lines.jsgf")
        grammar(jsgf, vocabulary - set(missing))
        if args:
            takes = [(c, t, args[0]) for c, t in starts_in_log(args[1]) if c in texts]
        else:
            takes = [(c, None, os.path.join(ASSETS, c + ".wav")) for c in texts]
        for c, at, src in takes:
            wav = os.path.join(tmp, "take.wav")
            to16k(src, wav, at, manifest[c]["seconds"] + 0.3 if at is not None else None)
            heard = transcribe(wav, jsgf)
            want = words_of(texts[c], known)
            got = set(heard.split())
            found = [w for w in want if w in got]
            where = "" if at is None else f" at {at:.1f} s"
            print(f"{c}{where}: {len(found)}/{len(want)} words | said: {texts[c]} | heard: {heard}")
            if len(found) < len(want):
                failed += 1
    print(f"{len(takes) - failed} of {len(takes)} lines had every word found")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
