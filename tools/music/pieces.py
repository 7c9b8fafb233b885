"""The game's music, as note data. Each piece is a list of bars (a chord each) and its parts; a
mission piece also has an intense layer of the same length, brought up while a wave fights.
Programs are General MIDI numbers, counted from 0."""
from score import (CLAP, CRASH, DRUMS, HAT, HIGH_TOM, KICK, LOW_TOM, MID_TOM, OPEN_HAT, RIDE, SNARE, Piece,
                   chord, drum_pattern, melody, over_bars)

STRINGS, SLOW_STRINGS, PIZZICATO, TIMPANI = 48, 49, 45, 47
PIANO, E_PIANO, HARP = 0, 4, 46
FINGER_BASS, SYNTH_BASS, CELLO = 33, 38, 42
HORN, BRASS, TRUMPET, TROMBONE = 60, 61, 56, 57
WARM_PAD, POLY_PAD, CHOIR = 89, 90, 52
DIST_GUITAR, MUTED_GUITAR = 30, 28


def pad(piece, program, bars, octave=4, velocity=60, volume=90):
    p = piece.part("pad", program, volume)
    over_bars(piece, bars, lambda bar, b, c: [p.add(b, piece.beats, n, velocity) for n in chord(c, octave)])
    return p


def bass(piece, program, bars, rhythm, octave=2, velocity=95, volume=105):
    """`rhythm`: (beat in bar, length, interval above the root) steps."""
    p = piece.part("bass", program, volume)
    over_bars(piece, bars, lambda bar, b, c: [p.add(b + at, ln, chord(c, octave)[0] + iv, velocity)
                                              for at, ln, iv in rhythm])
    return p


def arpeggio(piece, program, bars, order, step=0.5, octave=4, velocity=70, volume=85):
    p = piece.part("arp", program, volume)

    def bar_notes(bar, b, c):
        tones = chord(c, octave) + [chord(c, octave + 1)[0]]
        for i in range(int(piece.beats / step)):
            p.add(b + i * step, step * 0.9, tones[order[i % len(order)]], velocity)
    over_bars(piece, bars, bar_notes)
    return p


def stabs(piece, program, bars, beats, octave=4, velocity=100, volume=100, length=0.4):
    p = piece.part("stabs", program, volume)
    over_bars(piece, bars, lambda bar, b, c: [p.add(b + at, length, n, velocity) for at in beats
                                              for n in chord(c, octave)])
    return p


def sections(piece, n=8):
    """Bar ranges of the piece's sections of `n` bars."""
    return [range(s, min(s + n, piece.bars)) for s in range(0, piece.bars, n)]


# Menu: D minor, calm and a little heroic; the horn has the tune.
def menu():
    prog = ["Dm", "Bb", "F", "C", "Dm", "Bb", "C", "A"] * 2 + ["Gm", "Dm", "Bb", "F", "Gm", "Bb", "C", "A"] * 2
    p = Piece("music_menu", 100, prog)
    everything = range(p.bars)
    pad(p, SLOW_STRINGS, everything, velocity=55)
    arpeggio(p, HARP, everything, [0, 1, 2, 3, 2, 1, 0, 1], velocity=60)
    bass(p, CELLO, everything, [(0, 2, 0), (2, 2, 7)], velocity=80)
    horn = p.part("horn", HORN, 100)
    tune = "d5:1.5 e5:.5 f5:1 a5:1 | bb5:2 a5:1 g5:1 | a5:1.5 g5:.5 f5:1 e5:1 | e5:2 c5:2"
    tune2 = "d5:1.5 e5:.5 f5:1 g5:1 | f5:2 d5:1 bb4:1 | c5:1 e5:1 g5:1 e5:1 | c#5:4"
    for start in (0, 16):
        melody(horn, (start + 0) * 4, tune.replace("|", ""), 90)
        melody(horn, (start + 4) * 4, tune2.replace("|", ""), 90)
    for start in (8, 24):
        melody(horn, start * 4, "bb4:2 d5:2 f5:3 e5:1 d5:2 c5:2 a4:4 g4:2 bb4:2 d5:3 c5:1 bb4:2 a4:2 c#5:4", 80,
               transpose=0 if start == 8 else 12)
    drum_pattern(p.part("drums", DRUMS, 70), p, range(8, p.bars), {KICK: "x.......x.......", RIDE: "o...o...o...o..."}, 70)
    return [p]


# Level select: the menu's chords, quicker and lighter, so the road to a mission already moves.
def level_select():
    prog = ["Dm", "Bb", "F", "C"] * 8
    p = Piece("music_level_select", 112, prog)
    everything = range(p.bars)
    pad(p, WARM_PAD, everything, velocity=50)
    arpeggio(p, E_PIANO, everything, [0, 2, 1, 3, 0, 2, 1, 2], velocity=65)
    bass(p, FINGER_BASS, everything, [(0, 1, 0), (1.5, .5, 0), (2, 1, 7), (3, 1, 12)])
    drum_pattern(p.part("drums", DRUMS, 80), p, everything,
                 {KICK: "x.....x...x.....", SNARE: "....x.......x...", HAT: "o.o.o.o.o.o.o.o."}, 80)
    lead = p.part("lead", HORN, 85)
    for s in (8, 24):
        melody(lead, s * 4, "f5:2 e5:1 d5:1 d5:2 c5:2 a4:3 c5:1 e5:4 f5:2 g5:1 a5:1 bb5:2 a5:2 g5:2 f5:1 e5:1 e5:4", 80)
    return [p]


# Result screen: C major, a brass fanfare over strings and timpani.
def result():
    prog = ["C", "G", "Am", "F", "C", "F", "G", "G"] * 2 + ["F", "C", "Dm", "G", "Am", "F", "G", "C"] * 2
    p = Piece("music_result", 96, prog)
    everything = range(p.bars)
    pad(p, STRINGS, everything, velocity=60)
    arpeggio(p, HARP, everything, [0, 1, 2, 3], step=1, velocity=55)
    bass(p, CELLO, everything, [(0, 3, 0), (3, 1, 7)], velocity=80)
    timp = p.part("timpani", TIMPANI, 100)
    over_bars(p, everything, lambda bar, b, c: [timp.add(b, 1, chord(c, 2)[0], 90)] +
              ([timp.add(b + 3, .5, chord(c, 2)[0], 70), timp.add(b + 3.5, .5, chord(c, 2)[0], 80)] if bar % 4 == 3 else []))
    brass = p.part("brass", BRASS, 105)
    fanfare = "c5:1 e5:.5 g5:.5 c6:2 b5:1 g5:1 d5:2 a5:1.5 g5:.5 e5:2 f5:1 a5:1 c6:2 e5:1 g5:1 c6:2 a5:1 f5:1 d5:4 g5:2 b4:2"
    second = "a5:2 g5:1 f5:1 e5:2 c5:2 d5:1 f5:1 a5:2 g5:4 e5:1 f5:1 g5:2 a5:1 f5:1 c6:2 d6:2 b5:2 c6:4"
    for s in (0, 16):
        melody(brass, s * 4, fanfare, 95)
    for s in (8, 24):
        melody(brass, s * 4, second + " r:2 g5:1 g5:1 c6:4 g5:4 e5:4 c5:4" if s == 24 else second, 90)
    drum_pattern(p.part("drums", DRUMS, 75), p, range(16, p.bars), {CRASH: "x...............", SNARE: "..........o.o.o."}, 70)
    return [p]


def mission(name, tempo, prog, base_program, bass_rhythm, tune, intense_program, guitar=False):
    """A mission piece: the base heard all along and an intense layer over it for the waves."""
    base = Piece(name, tempo, prog)
    everything = range(base.bars)
    pad(base, base_program, everything, octave=3, velocity=55)
    bass(base, SYNTH_BASS, everything, bass_rhythm)
    # The calm layer keeps time on the cymbals only: the kick and the toms come with the intense layer.
    drum_pattern(base.part("drums", DRUMS, 80), base, everything,
                 {HAT: "..o...o...o...o.", RIDE: "o.......o......."}, 75)
    lead = base.part("lead", HORN, 90)
    for i, s in enumerate(sections(base)):
        if i % 2 == 0:
            melody(lead, s.start * 4, tune, 85, transpose=12 if i == 2 else 0)
    arp = arpeggio(base, PIZZICATO, [b for b in everything if (b // 8) % 2 == 1], [0, 1, 2, 1], volume=80)
    del arp

    loud = Piece(name + "_intense", tempo, prog)
    drum_pattern(loud.part("drums", DRUMS, 110), loud, everything,
                 {KICK: "x..x..x.x..x..x.", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x.",
                  CRASH: "x..............." if True else ""}, 105)
    drum_pattern(loud.part("toms", DRUMS, 100), loud, [b for b in everything if b % 4 == 3],
                 {HIGH_TOM: "........x.......", MID_TOM: "..........x.x...", LOW_TOM: "..............xx"}, 100)
    stabs(loud, intense_program, everything, [0, 1.5, 3], octave=4 if not guitar else 3, velocity=105, length=0.35)
    ost = loud.part("strings", STRINGS, 95)
    over_bars(loud, everything, lambda bar, b, c: [ost.add(b + i * .5, .45, chord(c, 4)[0] + (0, 0, 7, 0, 12, 0, 7, 3)[i], 95)
                                                   for i in range(8)])
    timp = loud.part("timpani", TIMPANI, 110)
    over_bars(loud, everything, lambda bar, b, c: timp.add(b, 1, chord(c, 2)[0], 110))
    return [base, loud]


def compound():
    prog = ["Em", "C", "D", "Bm", "Em", "C", "Am", "B"] * 4
    tune = "e5:1.5 g5:.5 b5:2 a5:1 g5:1 f#5:2 e5:1 d5:1 e5:1 f#5:1 g5:2 b4:4 e5:1.5 g5:.5 b5:2 c6:1 b5:1 a5:2 g5:2 a5:1 f#5:1 d#5:4 b4:2"
    return mission("music_compound", 120, prog, WARM_PAD, [(0, .5, 0), (.5, .5, 0), (1.5, .5, 0), (2, .5, 12),
                                                           (3, .5, 0), (3.5, .5, 7)], tune, BRASS)


def streets():
    prog = ["Am", "F", "G", "Em", "Am", "Dm", "E", "E"] * 5
    tune = "a4:1 c5:1 e5:1.5 d5:.5 c5:2 a4:2 b4:1 c5:1 d5:2 b4:2 g4:2 a4:1 c5:1 e5:2 a5:2 g5:1 f5:1 e5:2 d5:2 e5:1 g#4:1 b4:4 r:2"
    return mission("music_streets", 128, prog, POLY_PAD, [(0, .75, 0), (.75, .75, 0), (1.5, .5, 12), (2, .75, 0),
                                                          (2.75, .75, 7), (3.5, .5, 10)], tune, DIST_GUITAR, guitar=True)


def later():
    prog = ["Cm", "Ab", "Eb", "Bb", "Cm", "Fm", "G", "G"] * 4
    tune = "c5:2 eb5:1 g5:1 ab5:2 g5:2 eb5:1 f5:1 g5:2 bb4:4 c5:2 eb5:1 g5:1 c6:2 bb5:1 ab5:1 g5:4 b4:4"
    return mission("music_later", 116, prog, CHOIR, [(0, 1, 0), (1, .5, 0), (1.5, .5, 7), (2, 1, 0), (3, 1, 10)],
                   tune, TROMBONE)


PIECES = [menu, level_select, result, compound, streets, later]
