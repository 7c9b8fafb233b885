#!/usr/bin/env python3
"""Levels of a run's recording (--audio-out: 16-bit stereo WAV), to check the mix by numbers.

Prints the RMS of every second (dBFS, both channels together), the RMS of the briefing and of the
fight and their difference, the peak, and how many samples reached full scale (clipped) or passed
the mixer's limiter knee (0.75, where it starts to bend). With the run's log, the fight is taken
from the first spoken bark to ten seconds after the last; otherwise give both windows.
  tools/audio_levels.py run.wav [--log run.log] [--briefing 1:10] [--fight 15:45]"""
import argparse
import array
import math
import re
import sys
import wave

KNEE = 0.75


def load(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: not 16-bit PCM")
        rate, channels = w.getframerate(), w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return rate, channels, data


def db(x):
    return 20 * math.log10(x) if x > 0 else -120.0


def window(text):
    a, b = text.split(":")
    return float(a), float(b)


def fight_from_log(path):
    times = [float(m.group(1)) for m in (re.search(r"Spoken line: \S*bark\S* at ([0-9.]+) s", l) for l in open(path)) if m]
    return (times[0], times[-1] + 10) if times else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("wav")
    ap.add_argument("--log")
    ap.add_argument("--briefing", type=window, default=(1.0, 10.0))
    ap.add_argument("--fight", type=window)
    args = ap.parse_args()
    rate, channels, data = load(args.wav)
    step = rate * channels
    seconds = len(data) // step
    # Sums of squares per second, so any window is cheap to measure.
    sums = []
    peak, clipped, over_knee = 0, 0, 0
    knee = int(KNEE * 32767)
    for s in range(seconds):
        chunk = data[s * step:(s + 1) * step]
        sums.append(sum(v * v for v in chunk))
        hi, lo = max(chunk), min(chunk)
        peak = max(peak, hi, -lo)
        clipped += sum(1 for v in chunk if v >= 32767 or v <= -32768)
        over_knee += sum(1 for v in chunk if abs(v) > knee)

    def rms(a, b):
        a, b = max(0, int(a)), min(seconds, int(b))
        n = (b - a) * step
        return math.sqrt(sum(sums[a:b]) / n) / 32768 if n > 0 else 0

    fight = args.fight or (fight_from_log(args.log) if args.log else None) or (15.0, 45.0)
    print("second  RMS dBFS")
    for s in range(seconds):
        print(f"{s:6d}  {db(math.sqrt(sums[s] / step) / 32768):7.1f}")
    b, f = db(rms(*args.briefing)), db(rms(*fight))
    print(f"briefing {args.briefing[0]:.0f}-{args.briefing[1]:.0f} s: {b:.1f} dBFS RMS")
    print(f"fight    {fight[0]:.0f}-{fight[1]:.0f} s: {f:.1f} dBFS RMS")
    print(f"difference: {abs(f - b):.1f} dB (within 12: {'yes' if abs(f - b) <= 12 else 'NO'})")
    print(f"peak: {db(peak / 32768):.1f} dBFS; clipped samples: {clipped}; past the limiter's knee: {over_knee}")
    return 0 if abs(f - b) <= 12 and clipped == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
