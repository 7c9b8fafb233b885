"""A small score format and its MIDI writer.

A piece is a tempo, a chord per bar and parts; a part is a General MIDI program (or the drum kit) and a
list of notes (start beat, length in beats, MIDI pitch, velocity). The helpers below spell notes
("e5", "f#3"), chords ("Am", "F", "Bb"), and lay patterns over a progression, so a piece reads as
music rather than numbers. write_midi() writes a type 1 file, one track per part."""
import struct

NOTE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
DRUMS = -1  # the program of the drum kit (channel 10)
KICK, SNARE, HAT, OPEN_HAT, CRASH, LOW_TOM, MID_TOM, HIGH_TOM, RIDE, CLAP = 36, 38, 42, 46, 49, 45, 47, 50, 51, 39
PPQ = 480


def pitch(name):
    """'c4' is middle C (60); 'f#3', 'bb2'."""
    n = NOTE[name[0].lower()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + n


def chord(symbol, octave=3):
    """Root, third and fifth of 'Am', 'F', 'Bb', 'C#m' from the root at `octave`."""
    minor = symbol.endswith("m")
    root = pitch(symbol.rstrip("m") + str(octave))
    return [root, root + (3 if minor else 4), root + 7]


class Part:
    def __init__(self, name, program, volume=100, pan=64):
        self.name, self.program, self.volume, self.pan = name, program, volume, pan
        self.notes = []

    def add(self, beat, length, note, velocity=90):
        self.notes.append((beat, length, note, velocity))
        return self


class Piece:
    def __init__(self, name, tempo, progression, beats_per_bar=4):
        self.name, self.tempo, self.progression, self.beats = name, tempo, progression, beats_per_bar
        self.parts = []

    @property
    def bars(self):
        return len(self.progression)

    def seconds(self):
        return self.bars * self.beats * 60.0 / self.tempo

    def part(self, *args, **kw):
        p = Part(*args, **kw)
        self.parts.append(p)
        return p


def melody(part, start_beat, text, velocity=95, transpose=0):
    """Notes as 'e5:1 d5:.5 r:.5 ...' (a rest is 'r'); returns the beat after the last."""
    beat = start_beat
    for token in text.split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            part.add(beat, length * 0.95, pitch(name) + transpose, velocity)
        beat += length
    return beat


def over_bars(piece, bars, fn):
    """Calls fn(bar, first beat of the bar, chord symbol) for each bar number in `bars`."""
    for bar in bars:
        fn(bar, bar * piece.beats, piece.progression[bar])


def drum_pattern(part, piece, bars, pattern, velocity=100):
    """`pattern` maps a drum to a string of 16 steps per bar: 'x' hit, 'o' soft, '.' nothing."""
    step = piece.beats / 16.0
    for bar in bars:
        for drum, steps in pattern.items():
            for i, c in enumerate(steps):
                if c in "xo":
                    part.add(bar * piece.beats + i * step, step, drum, velocity if c == "x" else velocity * 3 // 5)


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _track(events):
    data = b""
    now = 0
    for tick, payload in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += _varlen(tick - now) + payload
        now = tick
    data += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def write_midi(piece, path, tail_beats=8):
    """Every part on its own channel (drums on 10); an empty bar or two after the end lets the last
    notes ring out, so the renderer can fold that tail back onto the start of the loop."""
    tracks = []
    tempo = int(60_000_000 / piece.tempo)
    end = int((piece.bars * piece.beats + tail_beats) * PPQ)
    tracks.append(_track([(0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")), (end, b"\xff\x01\x04tail")]))
    channel = 0
    for p in piece.parts:
        ch = 9 if p.program == DRUMS else channel
        if p.program != DRUMS:
            channel += 1
            if channel == 9:
                channel = 10
        ev = [(0, bytes([0xB0 | ch, 7, p.volume])), (0, bytes([0xB0 | ch, 10, p.pan])),
              (0, bytes([0xB0 | ch, 91, 30]))]
        if p.program != DRUMS:
            ev.append((0, bytes([0xC0 | ch, p.program])))
        for beat, length, note, vel in p.notes:
            on = int(round(beat * PPQ))
            off = max(on + 1, int(round((beat + length) * PPQ)))
            note = max(0, min(127, note))
            ev.append((on, bytes([0x90 | ch, note, max(1, min(127, int(vel)))])))
            ev.append((off, bytes([0x80 | ch, note, 0])))
        tracks.append(_track(ev))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ))
        for t in tracks:
            f.write(t)
