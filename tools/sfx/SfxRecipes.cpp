/*
 * Builds sound effects from synthesised noise, tones, rings and grains, and offers them as a table
 * of names paired with functions that return a rendered buffer. A typical recipe starts from
 * silence, mixes layers at offsets in seconds with their own gains, optionally saturates the mix
 * and adds echoes, and then passes through Finish, which fixes length and level. StepLoop is the
 * exception: it lays out steps that are already finished. Seeds are constants or derived from a
 * variant number, so no state passes between recipes and they can be rendered in any order.
 */
#include "sfx/SfxRecipes.h"

#include <cmath>
#include <vector>

#include "sfx/SfxSynth.h"

namespace {
// ---- weapons: a broadband crack, a filtered body, a low thump, a room tail and reflections ----

struct Gun {
    // The weapon recipes fill these sixteen floats by position, so the field order is part of the
    // data: swapping two fields still compiles but changes every gun. Cuts, From and To are in
    // hertz, Tau and seconds in seconds.
    float crackCut, crackTau, crackGain;
    float bodyFrom, bodyTo, bodyTau, bodyGain;
    float thumpFrom, thumpTo, thumpTau, thumpGain;
    float tailCut, tailTau, tailGain;
    float drive, seconds;
};

// Mixes four layers that all start at time 0. The noise layers take seed, seed + 1 and seed + 2 so
// they do not share one noise sequence, which means callers need to keep base seeds at least three
// apart.
Buffer Shot(const Gun& g, std::uint32_t seed) {
    Buffer b = Silence(g.seconds);
    AddAt(b, Render(NoiseHit{.seconds = 0.04f, .seed = seed, .pass = Pass::High, .cutoffFrom = g.crackCut,
                             .cutoffTo = g.crackCut, .attack = 0, .tau = g.crackTau}),
          0, g.crackGain);
    // The length follows the decay, so a longer tau is not cut short: the rifle's 0.03 gives a
    // 0.24 s body. The filter closes with the same tau, so the body gets duller as it gets
    // quieter.
    AddAt(b, Render(NoiseHit{.seconds = g.bodyTau * 8, .seed = seed + 1, .cutoffFrom = g.bodyFrom,
                             .cutoffTo = g.bodyTo, .sweepTau = g.bodyTau, .q = 0.9f, .attack = 0.0002f,
                             .tau = g.bodyTau}),
          0, g.bodyGain);
    // The pitch falls with 0.6 of the level's tau, so most of the drop happens while the thump is
    // still loud enough to hear.
    AddAt(b, Render(Tone{.seconds = g.thumpTau * 6, .freqFrom = g.thumpFrom, .freqTo = g.thumpTo,
                         .sweepTau = g.thumpTau * 0.6f, .attack = 0.0003f, .tau = g.thumpTau}),
          0, g.thumpGain);
    // The tail opens at twice tailCut and settles to it, 2400 to 1200 Hz for the rifle. Its 8 ms
    // attack keeps it from covering the crack.
    AddAt(b, Render(NoiseHit{.seconds = g.seconds, .seed = seed + 2, .cutoffFrom = g.tailCut * 2,
                             .cutoffTo = g.tailCut, .sweepTau = 0.1f, .attack = 0.008f, .tau = g.tailTau}),
          0, g.tailGain);
    // Saturation acts on the sum, so the layer gains decide not only the balance but also how hard
    // the mix is driven. Echoes are added by the callers afterwards and stay outside the
    // distortion.
    Saturate(b, g.drive);
    return b;
}

// Shared last stage, and its order matters. Cutting first means the peak is measured only on what
// is kept, and that the fade ends on the real last sample. Normalising after the high-pass means
// that removing the lowest frequencies cannot shift the final level. Since the level is set here,
// gains in a recipe are relative to one another.
Buffer Finish(Buffer b, float seconds, float peak, float fade) {
    // Longer input is cut and shorter input is padded with zeros, so the result has the requested
    // length whatever the layers and echoes left behind.
    b.resize(static_cast<std::size_t>(Frames(seconds)), 0.0f);
    Highpass(b, 25);
    Normalize(b, peak);
    FadeOut(b, fade);
    return b;
}

Buffer RifleShot() {
    Buffer b = Shot({2500, 0.004f, 1.0f, 4000, 800, 0.03f, 0.9f, 160, 55, 0.05f, 0.8f, 1200, 0.12f, 0.25f, 2.0f, 0.5f},
                    101);
    // Echoes build on each other: the second call works on a buffer that already holds the first
    // reflection, so the rifle also gets a faint one at 0.07 + 0.13 = 0.2 s. Reordering or adding
    // calls changes the whole pattern.
    Echo(b, 0.07f, 0.25f);
    Echo(b, 0.13f, 0.12f, 1800);
    return Finish(b, 0.55f, 0.9f, 0.08f);
}

Buffer PistolShot() {
    Buffer b =
        Shot({3000, 0.003f, 1.0f, 5000, 1200, 0.018f, 0.7f, 220, 90, 0.03f, 0.5f, 1500, 0.07f, 0.18f, 1.8f, 0.35f}, 201);
    Echo(b, 0.05f, 0.2f);
    return Finish(b, 0.4f, 0.85f, 0.06f);
}

Buffer ShotgunShot() {
    Buffer b =
        Shot({1800, 0.005f, 0.9f, 3000, 500, 0.06f, 1.0f, 120, 40, 0.1f, 1.0f, 900, 0.2f, 0.35f, 2.5f, 0.8f}, 301);
    Echo(b, 0.09f, 0.3f);
    Echo(b, 0.17f, 0.15f, 1500);
    return Finish(b, 0.85f, 0.92f, 0.12f);
}

Buffer SniperShot() {
    Buffer b =
        Shot({4000, 0.002f, 1.2f, 3500, 600, 0.05f, 1.0f, 100, 38, 0.12f, 1.0f, 700, 0.35f, 0.4f, 2.2f, 1.1f}, 401);
    // The supersonic snap: one hard N-shaped cycle ahead of everything else.
    AddAt(b, Render(Tone{.seconds = 0.0012f, .freqFrom = 850, .freqTo = 850, .attack = 0, .tau = 1}), 0, 1.0f);
    // The snap at 850 Hz for 0.0012 s is about one cycle (1.02), and a tau of 1 s leaves it
    // practically undamped. It is mixed in after Shot has saturated, so it keeps its edge, and
    // before these echoes, so the reflections carry it too.
    Echo(b, 0.18f, 0.35f, 2000);
    Echo(b, 0.36f, 0.2f, 1500);
    Echo(b, 0.6f, 0.1f, 1000);
    return Finish(b, 1.3f, 0.95f, 0.2f);
}

// ---- mechanisms ----

Buffer Click(std::uint32_t seed, float band, std::initializer_list<float> ring, float ringTau) {
    // An unswept high-passed tick of a few milliseconds gives the contact, and the ring gives the
    // metal its pitch. The ring lasts six of its taus, so a larger ringTau also makes the click
    // longer.
    Buffer b = Render(NoiseHit{.seconds = 0.02f, .seed = seed, .pass = Pass::High, .cutoffFrom = band,
                               .cutoffTo = band, .attack = 0, .tau = 0.0015f});
    AddAt(b, Ring(ringTau * 6, ring, ringTau), 0, 0.6f);
    return b;
}

Buffer Slide(std::uint32_t seed, float seconds, float from, float to) {
    // Sweep, attack and decay are all fractions of the length, so the gesture keeps its shape when
    // stretched: 0.12 s gives a 0.03 s attack and a 0.04 s tau.
    return Render(NoiseHit{.seconds = seconds, .seed = seed, .pass = Pass::Band, .cutoffFrom = from, .cutoffTo = to,
                           .sweepTau = seconds / 2, .q = 2, .attack = seconds / 4, .tau = seconds / 3});
}

Buffer Reload() {
    Buffer b = Silence(0.9f);
    AddAt(b, Click(501, 2500, {1900, 3100, 4700}, 0.02f), 0.04f, 0.55f);      // magazine catch
    AddAt(b, Slide(502, 0.12f, 1500, 900), 0.09f, 0.35f);                      // magazine out
    AddAt(b, Slide(503, 0.1f, 900, 1400), 0.32f, 0.3f);                        // new one in
    // A low thud at the same 0.42 s as the seating click, giving weight to the magazine's impact.
    // The two offsets have to move together.
    AddAt(b, Render(Tone{.seconds = 0.1f, .freqFrom = 180, .freqTo = 120, .tau = 0.02f}), 0.42f, 0.45f);
    AddAt(b, Click(504, 2000, {1700, 2900, 4100}, 0.025f), 0.42f, 0.8f);       // seated
    AddAt(b, Click(505, 3000, {2300, 3700}, 0.015f), 0.64f, 0.5f);             // bolt back
    AddAt(b, Slide(506, 0.08f, 2200, 1600), 0.65f, 0.3f);
    AddAt(b, Click(507, 2800, {2300, 3900, 5600}, 0.03f), 0.77f, 1.0f);        // bolt home
    // The last click starts at 0.77 s and its ring is 0.18 s long, so it would run to 0.95 s. The
    // cut at 0.9 s falls inside that ring, and the short fade hides it.
    return Finish(b, 0.9f, 0.8f, 0.02f);
}

Buffer EmptyClick() {
    Buffer b = Click(601, 3000, {3200, 5100}, 0.006f);
    return Finish(b, 0.08f, 0.7f, 0.01f);
}

// ---- the body: footsteps, jumps, falls, hits ----

Buffer ConcreteStep(int variant) {
    // The jitter generator varies the tone from step to step, while a separate seed drives the
    // noise layers. Variant 1 uses 701 for jitter and 720 to 722 for noise, variant 2 uses 702 and
    // 730 to 732, so neighbouring variants do not overlap. The same variant repeats the same step.
    Noise jitter(700u + static_cast<std::uint32_t>(variant));
    std::uint32_t seed = 710u + static_cast<std::uint32_t>(variant) * 10u;
    Buffer b = Silence(0.22f);
    // First of four draws from jitter: heel cutoff, thump pitch, scuff time, scuff band. They come
    // from one sequence, so inserting or removing a draw changes all the later ones and with them
    // the sound of every variant.
    AddAt(b, Render(NoiseHit{.seconds = 0.1f, .seed = seed, .cutoffFrom = jitter.Uniform(450, 650), .cutoffTo = 300,
                             .attack = 0.001f, .tau = 0.012f}),
          0, 0.9f);
    AddAt(b, Render(Tone{.seconds = 0.08f, .freqFrom = jitter.Uniform(100, 125), .freqTo = 70, .tau = 0.015f}), 0,
          0.35f);
    // Heel, then the sole: a short bright scuff on a hard floor. The draws are taken one by one: the
    // order of a call's arguments is up to the compiler.
    float scuffAt = jitter.Uniform(0.025f, 0.04f);
    AddAt(b, Render(NoiseHit{.seconds = 0.08f, .seed = seed + 1, .pass = Pass::Band, .cutoffFrom = jitter.Uniform(2600, 3400),
                             .cutoffTo = 2500, .q = 0.9f, .attack = 0.002f, .tau = 0.018f}),
          scuffAt, 0.4f);
    AddAt(b, Render(Grains{.seconds = 0.05f, .seed = seed + 2, .density = 900, .densityTau = 0.02f, .band = 5000}), 0.005f,
          0.3f);
    return Finish(b, 0.22f, 0.7f, 0.03f);
}

Buffer DirtStep(int variant) {
    // Same seeding scheme as ConcreteStep but from other bases, so a dirt step and a concrete step
    // with the same variant number do not share noise.
    Noise jitter(800u + static_cast<std::uint32_t>(variant));
    std::uint32_t seed = 810u + static_cast<std::uint32_t>(variant) * 10u;
    Buffer b = Silence(0.3f);
    // Soft ground: a duller, slower heel than on concrete...
    AddAt(b, Render(NoiseHit{.seconds = 0.15f, .seed = seed, .cutoffFrom = jitter.Uniform(250, 350), .cutoffTo = 200,
                             .attack = 0.005f, .tau = 0.025f}),
          0, 2.5f);
    AddAt(b, Render(Tone{.seconds = 0.15f, .freqFrom = jitter.Uniform(85, 100), .freqTo = 60, .attack = 0.004f,
                         .tau = 0.025f}),
          0, 0.5f);
    AddAt(b, Render(NoiseHit{.seconds = 0.15f, .seed = seed + 2, .pass = Pass::Band, .cutoffFrom = 1000,
                             .cutoffTo = 700, .q = 0.8f, .attack = 0.006f, .tau = 0.03f}),
          0.004f, 0.5f);
    // ...and the soil giving way in a burst of tiny crunches.
    AddAt(b, Render(Grains{.seconds = 0.2f, .seed = seed + 1, .density = jitter.Uniform(500, 800), .densityTau = 0.05f,
                           .grainTau = 0.0012f, .band = jitter.Uniform(800, 1300), .q = 0.6f}),
          0.003f, 0.8f);
    return Finish(b, 0.3f, 0.7f, 0.04f);
}

// Takes a plain function pointer, so either surface can be passed in. The second step sits at half
// the loop length, which makes the gap across the seam equal to the gap inside it: 0.36 s both
// times.
Buffer StepLoop(Buffer (*step)(int)) {
    Buffer b = Silence(0.72f);
    AddAt(b, step(1), 0, 1.0f);
    // Variant 2 at slightly lower gain, so left and right do not sound identical. The longest step
    // is 0.3 s, so it ends by 0.66 s and nothing is cut at the 0.72 s seam.
    AddAt(b, step(2), 0.36f, 0.9f);
    b.resize(static_cast<std::size_t>(Frames(0.72f)));
    // The steps arrive already filtered and faded, so only the level is set again. A further fade
    // would add nothing, as the loop already ends in silence.
    Normalize(b, 0.7f);
    return b;
}

Buffer Jump() {
    Buffer b = Silence(0.35f);
    // The step comes back from Finish with a peak of 0.7, so at gain 0.5 it enters at about 0.35,
    // under the rush of air. Changes to ConcreteStep change the jump as well.
    AddAt(b, ConcreteStep(3), 0, 0.5f);  // the push off
    AddAt(b, Render(NoiseHit{.seconds = 0.3f, .seed = 901, .pass = Pass::Band, .cutoffFrom = 500, .cutoffTo = 1400,
                             .sweepTau = 0.08f, .q = 1.2f, .attack = 0.05f, .tau = 0.07f}),
          0.01f, 0.8f);
    return Finish(b, 0.35f, 0.6f, 0.05f);
}

Buffer Land() {
    Buffer b = Silence(0.4f);
    // Landing is built like a step but heavier: the low thud and the falling tone begin together,
    // and the brighter scuff and the longer, lower one follow 5 and 10 ms later.
    AddAt(b, Render(NoiseHit{.seconds = 0.2f, .seed = 1001, .cutoffFrom = 300, .cutoffTo = 200, .attack = 0.001f,
                             .tau = 0.035f}),
          0, 1.0f);
    AddAt(b, Render(Tone{.seconds = 0.3f, .freqFrom = 90, .freqTo = 45, .sweepTau = 0.04f, .tau = 0.05f}), 0, 0.8f);
    AddAt(b, Render(NoiseHit{.seconds = 0.1f, .seed = 1002, .pass = Pass::Band, .cutoffFrom = 2500, .cutoffTo = 2000,
                             .q = 0.9f, .attack = 0.001f, .tau = 0.025f}),
          0.005f, 0.3f);
    AddAt(b, Render(NoiseHit{.seconds = 0.3f, .seed = 1003, .pass = Pass::Band, .cutoffFrom = 900, .cutoffTo = 600,
                             .q = 1, .attack = 0.005f, .tau = 0.06f}),
          0.01f, 0.3f);
    return Finish(b, 0.4f, 0.8f, 0.05f);
}

Buffer HitFlesh() {
    Buffer b = Silence(0.3f);
    AddAt(b, Render(NoiseHit{.seconds = 0.15f, .seed = 1101, .cutoffFrom = 900, .cutoffTo = 500, .attack = 0.0005f,
                             .tau = 0.02f}),
          0, 0.9f);
    AddAt(b, Render(Tone{.seconds = 0.2f, .freqFrom = 140, .freqTo = 60, .sweepTau = 0.03f, .tau = 0.03f}), 0, 0.6f);
    // The wet part: a resonant band dropping in pitch.
    AddAt(b, Render(NoiseHit{.seconds = 0.25f, .seed = 1102, .pass = Pass::Band, .cutoffFrom = 1800, .cutoffTo = 450,
                             .sweepTau = 0.04f, .q = 3, .attack = 0.002f, .tau = 0.04f}),
          0.003f, 1.2f);
    AddAt(b, Render(NoiseHit{.seconds = 0.02f, .seed = 1103, .pass = Pass::High, .cutoffFrom = 2000,
                             .cutoffTo = 2000, .attack = 0, .tau = 0.002f}),
          0, 0.3f);
    // Driving the mix here fuses the thud, the wet band and the slap into one impact. It has to
    // come before Finish, which would otherwise set a peak that saturation then changes.
    Saturate(b, 1.5f);
    return Finish(b, 0.3f, 0.85f, 0.04f);
}

Buffer BodyFall() {
    Buffer b = Silence(0.9f);
    // Three contacts, each later, brighter, shorter and quieter than the one before, so the heavy
    // part of the body lands first and lighter parts follow.
    struct Thud {
        float at, cut, tau, gain;
    } thuds[] = {{0, 300, 0.05f, 1.0f}, {0.16f, 450, 0.03f, 0.6f}, {0.31f, 600, 0.02f, 0.35f}};
    std::uint32_t seed = 1201;
    for (const auto& t : thuds) {
        // The noise length is six taus, giving 0.3, 0.18 and 0.12 s. The seed advances with every
        // thud, using 1201 to 1203, so the impacts differ in texture; the long scuff below uses
        // 1210, clear of that range.
        AddAt(b, Render(NoiseHit{.seconds = t.tau * 6, .seed = seed++, .cutoffFrom = t.cut, .cutoffTo = t.cut * 0.7f,
                                 .attack = 0.001f, .tau = t.tau}),
              t.at, t.gain);
        AddAt(b, Ring(0.06f, {2100, 3300}, 0.01f), t.at + 0.005f, 0.1f * t.gain);  // kit rattles
    }
    // Only the first contact gets this deep falling tone, which marks it as the main impact.
    AddAt(b, Render(Tone{.seconds = 0.35f, .freqFrom = 80, .freqTo = 40, .sweepTau = 0.05f, .tau = 0.06f}), 0, 0.9f);
    AddAt(b, Render(NoiseHit{.seconds = 0.6f, .seed = 1210, .pass = Pass::Band, .cutoffFrom = 900, .cutoffTo = 700,
                             .q = 1, .attack = 0.02f, .tau = 0.15f}),
          0, 0.2f);
    return Finish(b, 0.9f, 0.85f, 0.1f);
}

// ---- the world ----

Buffer Explosion() {
    Buffer b = Silence(2.8f);
    AddAt(b, Render(NoiseHit{.seconds = 0.06f, .seed = 1301, .pass = Pass::High, .cutoffFrom = 1500,
                             .cutoffTo = 1500, .attack = 0, .tau = 0.01f}),
          0, 0.6f);
    // The main blast: the low-pass closes from 5000 to 250 Hz within the first moments, so the
    // sound starts as a full roar and darkens as it decays.
    AddAt(b, Render(NoiseHit{.seconds = 2.0f, .seed = 1302, .cutoffFrom = 5000, .cutoffTo = 250, .sweepTau = 0.25f,
                             .attack = 0.001f, .tau = 0.35f}),
          0, 1.0f);
    AddAt(b, Render(Tone{.seconds = 2.5f, .freqFrom = 70, .freqTo = 28, .sweepTau = 0.15f, .attack = 0.002f,
                         .tau = 0.4f}),
          0, 1.4f);
    // The long rumble: low noise that swells in and rolls away over seconds.
    AddAt(b, Render(NoiseHit{.seconds = 2.8f, .seed = 1303, .cutoffFrom = 160, .cutoffTo = 120, .sweepTau = 1,
                             .q = 0.8f, .attack = 0.05f, .tau = 0.9f}),
          0, 2.5f);
    // Debris starts 0.15 s in, after the initial blast, and the grains thin out with a tau of 0.6
    // s.
    AddAt(b, Render(Grains{.seconds = 2.0f, .seed = 1304, .density = 300, .densityTau = 0.6f, .grainTau = 0.002f,
                           .band = 2500, .q = 1}),
          0.15f, 0.3f);
    Saturate(b, 1.6f);
    // One dark reflection, added after saturation so that it is not distorted together with the
    // blast.
    Echo(b, 0.25f, 0.2f, 800);
    return Finish(b, 2.8f, 0.95f, 0.5f);
}

// A bottle bursting: a sharp crack, then glass tinkling down, and the whoosh of the fuel catching.
Buffer GlassSmash() {
    Buffer b = Silence(0.8f);
    AddAt(b, Click(1901, 3500, {2900, 4700, 6100}, 0.015f), 0, 0.9f);
    AddAt(b, Render(Grains{.seconds = 0.5f, .seed = 1902, .density = 400, .densityTau = 0.15f, .grainTau = 0.0015f,
                           .band = 5200, .q = 4}),
          0.01f, 0.7f);
    // Four shards, 0.09 s apart and ever quieter. Their two partials close in on each other: 3100
    // and 5300 Hz at gain 0.25 for the first, 4330 and 4610 Hz at about 0.06 for the last.
    for (int i = 0; i < 4; ++i)
        AddAt(b, Ring(0.12f, {3100.0f + 410.0f * static_cast<float>(i), 5300.0f - 230.0f * static_cast<float>(i)}, 0.02f),
              0.05f + 0.09f * static_cast<float>(i), 0.25f / (1 + static_cast<float>(i)));
    AddAt(b, Render(NoiseHit{.seconds = 0.7f, .seed = 1903, .pass = Pass::Band, .cutoffFrom = 300, .cutoffTo = 1400,
                             .sweepTau = 0.2f, .q = 0.8f, .attack = 0.08f, .tau = 0.2f}),
          0.05f, 0.8f);
    return Finish(b, 0.8f, 0.85f, 0.15f);
}

// Flames: a low roar under a crackle of pops, made to loop.
Buffer FireLoop() {
    const float seconds = 1.0f;
    Buffer b = Silence(seconds);
    Noise noise(2001);
    Filter low(Pass::Low, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The swell moves between 0.5 and 1. Both sines are zero at the start and at the end of
        // the buffer, so level and slope match where the loop repeats.
        float swell = 0.75f + 0.25f * std::sin(2 * 3.14159f * t / seconds) * std::sin(3 * 3.14159f * t / seconds);
        b[i] = low.Process(noise.White(), 380) * swell;
    }
    // A densityTau of 100 s against a one-second loop keeps the crackle rate practically constant;
    // a short one would make the fire die down on every pass.
    AddAt(b, Render(Grains{.seconds = seconds, .seed = 2002, .density = 70, .densityTau = 100, .grainTau = 0.0012f,
                           .band = 2600, .q = 1.5f}),
          0, 0.5f);
    // Faded at both ends by a few milliseconds, so the loop's seam does not click.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Frames(0.01f)); ++i) b[i] *= static_cast<float>(i) / Frames(0.01f);
    return Finish(b, seconds, 0.6f, 0.01f);
}

// A small drone's rotors: a buzzing motor tone and its harmonics under a breathy blade noise, made to
// loop (whole periods of every partial fit the second).
Buffer DroneHum() {
    const float seconds = 1.0f;
    Buffer b = Silence(seconds);
    Noise noise(2201);
    Filter band(Pass::Band, 1.2f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The level wavers between 0.6 and 1 six times a second. The rate has to stay a whole
        // number, or the waver would jump at the seam.
        const float beat = 0.8f + 0.2f * std::sin(2 * 3.14159f * 6 * t);
        float v = 0;
        // Five harmonics of 180 Hz falling off as 1/h², so the second has a quarter of the
        // fundamental's amplitude and the fifth 0.04. This keeps the buzz from turning harsh.
        for (int h = 1; h <= 5; ++h) v += std::sin(2 * 3.14159f * 180.0f * static_cast<float>(h) * t) / static_cast<float>(h * h);
        b[i] = (0.6f * v + 0.5f * band.Process(noise.White(), 1400)) * beat;
    }
    // The noise is not periodic even though the tones are, so the seam still needs silence on both
    // sides. This ramp starts at exactly zero, and the 0.01 s fade in Finish handles the other
    // end.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Frames(0.01f)); ++i) b[i] *= static_cast<float>(i) / Frames(0.01f);
    return Finish(b, seconds, 0.6f, 0.01f);
}

// A helicopter's main rotor: a low thump per blade pass (about 18 a second) over turbine whine, made to loop.
Buffer RotorThump() {
    const float seconds = 1.0f;
    const int passes = 18;
    Buffer b = Silence(seconds);
    Noise noise(2301);
    Filter low(Pass::Low, 0.9f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Position within the current blade pass, from 0 up to 1. The thump below is 1 at the
        // strike and has fallen to about 0.0001 when the next one is due, so the passes stay
        // separate.
        const float phase = std::fmod(t * passes, 1.0f);
        const float thump = std::exp(-phase * 9);
        // The noise never drops below a quarter of its level between blades, so the rotor sounds
        // continuous. The 1200 Hz whine is added outside the pulsing gain and stays steady.
        b[i] = low.Process(noise.White(), 260) * (0.25f + thump) + 0.04f * std::sin(2 * 3.14159f * 1200 * t);
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(Frames(0.01f)); ++i) b[i] *= static_cast<float>(i) / Frames(0.01f);
    return Finish(b, seconds, 0.7f, 0.01f);
}

// A jeep's petrol engine, made to loop: firing pulses (four cylinders at `rpm`) through a low exhaust
// resonance, with a little intake noise. Whole periods of every partial fit the second.
Buffer EngineLoop(float rpm, std::uint32_t seed, float growl) {
    const float seconds = 1.0f;
    // Two firings per revolution: 2400 rpm gives 80 a second and 900 gives 30. Rounding means
    // nearby speeds can share a rate; 1000 rpm gives 33.3 and becomes 33.
    const float fire = std::round(rpm / 60.0f * 2);  // firings a second, whole so that the loop closes
    Buffer b = Silence(seconds);
    Noise noise(seed);
    Filter exhaust(Pass::Low, 2.0f);
    Filter intake(Pass::Band, 1.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float phase = std::fmod(t * fire, 1.0f);
        // The decaying pulse averages about 0.14 over a cycle, so subtracting 0.15 nearly centres
        // it and keeps a constant offset out of the filter and the saturation.
        const float pulse = std::exp(-phase * 7) - 0.15f;
        // Running at half the firing rate, this makes every second firing stronger and the ones
        // between weaker, by up to growl. It closes over the second only when fire is even, as it
        // is for both table entries: 80 gives 40 cycles and 30 gives 15.
        const float rough = 1 + growl * std::sin(2 * 3.14159f * (fire / 2) * t);
        // The exhaust cutoff follows the firing rate, 240 Hz at 80 firings and 90 Hz at 30, so a
        // faster engine also sounds brighter.
        b[i] = exhaust.Process(pulse * rough + 0.15f * noise.White(), fire * 3) +
               0.12f * intake.Process(noise.White(), 900) + 0.1f * std::sin(2 * 3.14159f * fire * t);
    }
    Saturate(b, 1.8f);
    for (std::size_t i = 0; i < static_cast<std::size_t>(Frames(0.01f)); ++i) b[i] *= static_cast<float>(i) / Frames(0.01f);
    return Finish(b, seconds, 0.7f, 0.01f);
}

// A rocket leaving the tube: a hard pop, then the motor's hiss tearing away.
Buffer RocketLaunch() {
    Buffer b = Silence(1.0f);
    AddAt(b, Render(Tone{.seconds = 0.4f, .freqFrom = 120, .freqTo = 45, .sweepTau = 0.06f, .tau = 0.08f}), 0, 1.2f);
    AddAt(b, Render(NoiseHit{.seconds = 0.05f, .seed = 2101, .pass = Pass::High, .cutoffFrom = 2000,
                             .cutoffTo = 2000, .attack = 0, .tau = 0.008f}),
          0, 0.7f);
    // The hiss begins 0.02 s after the pop and sinks from 2400 towards 700 Hz, which reads as the
    // rocket moving away. It ends at 0.97 s, just inside the buffer.
    AddAt(b, Render(NoiseHit{.seconds = 0.95f, .seed = 2102, .pass = Pass::Band, .cutoffFrom = 2400, .cutoffTo = 700,
                             .sweepTau = 0.35f, .q = 0.9f, .attack = 0.02f, .tau = 0.28f}),
          0.02f, 1.0f);
    Saturate(b, 1.4f);
    Echo(b, 0.18f, 0.2f, 1200);
    return Finish(b, 1.0f, 0.9f, 0.2f);
}

Buffer Ricochet() {
    Buffer b = Silence(0.7f);
    AddAt(b, Click(1401, 2500, {3100, 4400}, 0.01f), 0, 0.8f);
    // The deformed bullet tumbling away: a falling, slightly unsteady whine.
    AddAt(b, Render(Tone{.seconds = 0.65f, .freqFrom = 4200, .freqTo = 1700, .sweepTau = 0.25f, .attack = 0.005f,
                         .tau = 0.18f, .wobble = 0.03f, .seed = 1402}),
          0.01f, 0.5f);
    // Air noise around the whine: it uses the same frequencies, sweep time and start as the tone
    // above, and the narrow band keeps it close to that pitch. Change both together, or they drift
    // apart.
    AddAt(b, Render(NoiseHit{.seconds = 0.65f, .seed = 1403, .pass = Pass::Band, .cutoffFrom = 4200, .cutoffTo = 1700,
                             .sweepTau = 0.25f, .q = 8, .attack = 0.005f, .tau = 0.15f}),
          0.01f, 0.6f);
    return Finish(b, 0.7f, 0.8f, 0.08f);
}

Buffer BulletWhiz(std::uint32_t seed, float peakAt) {
    Buffer b = Silence(0.45f);
    Noise noise(seed);
    Filter band(Pass::Band, 4);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Passing by: the pitch drops through the closest point while the level peaks there.
        float pass = std::tanh((t - peakAt) / 0.03f);
        float centre = 1900 - 1100 * pass;
        // The level rises faster than it falls: 0.05 s wide before the peak, 0.08 s after. Both
        // sides give 0 at peakAt, so there is no step. There is no fade-in, so peakAt has to leave
        // room for the rise; at 0.12 s the first sample is already down to about 0.003 of the
        // peak.
        float x = (t - peakAt) / (t < peakAt ? 0.05f : 0.08f);
        b[i] = band.Process(noise.White(), centre) * std::exp(-x * x);
    }
    return Finish(b, 0.45f, 0.7f, 0.05f);
}

// A blade through the air: a narrow band of noise sweeping upward as it swells and dies.
Buffer KnifeSwing() {
    Buffer b = Silence(0.25f);
    Noise noise(1701);
    Filter band(Pass::Band, 3);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The centre climbs from 600 to 3200 Hz in 0.18 s and then holds. The level peaks earlier,
        // at 0.08 s and about 1750 Hz, so the highest part of the sweep is heard only as it dies
        // away.
        float centre = 600 + 2600 * std::min(t / 0.18f, 1.0f);
        float x = (t - 0.08f) / (t < 0.08f ? 0.035f : 0.06f);
        b[i] = band.Process(noise.White(), centre) * std::exp(-x * x);
    }
    return Finish(b, 0.25f, 0.6f, 0.04f);
}

// ---- voices ----

struct Vowel {
    float f1, f2, f3;  // formant centres, Hz
};

// A soldier's bark: a buzzing glottal pulse through three vowel formants gliding from one vowel to the
// next, a breathy onset, and a pitch that rises into the call and falls away.
Buffer Shout(std::uint32_t seed, float pitch, Vowel from, Vowel to, float seconds) {
    Buffer b = Silence(seconds);
    Noise noise(seed);
    // The three formant filters run side by side on the same pulse, each keeping its own state
    // from sample to sample, so they must live outside the loop.
    Filter f1(Pass::Band, 5), f2(Pass::Band, 8), f3(Pass::Band, 10), breath(Pass::Band, 2);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float u = t / seconds;
        // The pitch rises by a quarter and is back at its base by 71% of the call, where it stays:
        // 140 Hz peaks at 175. The small random factor roughens the voice so it does not sound
        // like a plain oscillator.
        float f0 = pitch * (1 + 0.25f * std::sin(3.14159f * std::min(u * 1.4f, 1.0f))) * (1 + 0.01f * noise.White());
        // Adding up the phase, rather than computing it from t, keeps the waveform continuous
        // while the pitch moves. One subtraction is enough to wrap it, as the pitch is far below
        // the sample rate.
        phase += f0 / kRate;
        if (phase >= 1) phase -= 1;
        float pulse = 1 - 2 * phase;
        // The glide is complete after two thirds of the call, 0.3 s of a 0.45 s shout, and the
        // target vowel is then held. With equal vowels, as in the second shout, nothing glides.
        float mix = std::min(u * 1.5f, 1.0f);
        auto at = [mix](float a, float b) { return a + (b - a) * mix; };
        float voiced = f1.Process(pulse, at(from.f1, to.f1)) + 0.6f * f2.Process(pulse, at(from.f2, to.f2)) +
                       0.3f * f3.Process(pulse, at(from.f3, to.f3));
        float h = breath.Process(noise.White(), from.f2) * std::exp(-t / 0.03f);
        // A 30 ms rise, full level until 55% of the length, then a decay that scales with the
        // length and reaches about 5% at the end, leaving little for the final fade to remove. The
        // breath is mixed outside this envelope, so it is heard before the voice has risen.
        float env = std::min(t / 0.03f, 1.0f) * std::exp(-std::max(0.0f, t - seconds * 0.55f) / (seconds * 0.15f));
        b[i] = voiced * env + 0.5f * h;
    }
    return Finish(b, seconds, 0.7f, 0.04f);
}

// Values are in the order f1, f2, f3. A glide from kE to kI lowers the first formant from 530 to
// 300 Hz while raising the second from 1840 to 2200.
constexpr Vowel kE{530, 1840, 2480}, kI{300, 2200, 2900}, kA{730, 1090, 2440}, kO{500, 900, 2400},
    kU{320, 800, 2240};

// ---- the interface ----

Buffer UiClick() {
    Buffer b = Ring(0.05f, {2000, 4100}, 0.005f);
    AddAt(b, Render(NoiseHit{.seconds = 0.01f, .seed = 1501, .pass = Pass::High, .cutoffFrom = 4000,
                             .cutoffTo = 4000, .attack = 0, .tau = 0.001f}),
          0, 0.4f);
    return Finish(b, 0.05f, 0.6f, 0.01f);
}

Buffer Chime(float freq, float seconds, float tau) {
    Buffer b = Render(Tone{.seconds = seconds, .freqFrom = freq, .freqTo = freq, .attack = 0.003f, .tau = tau});
    // The octave above is quieter and decays twice as fast, so the note starts bright and ends
    // nearly pure.
    AddAt(b, Render(Tone{.seconds = seconds, .freqFrom = freq * 2, .freqTo = freq * 2, .attack = 0.003f,
                         .tau = tau / 2}),
          0, 0.3f);
    return b;
}

Buffer UiConfirm() {
    Buffer b = Silence(0.3f);
    AddAt(b, Chime(880, 0.12f, 0.04f), 0, 0.8f);
    // 1320 Hz is a fifth above 880. It enters at 0.08 s, while the first chime is still sounding
    // until 0.12 s, so the two join into one rising gesture.
    AddAt(b, Chime(1320, 0.22f, 0.07f), 0.08f, 1.0f);
    return Finish(b, 0.3f, 0.6f, 0.04f);
}

// ---- pads and notes for the stings (the music itself is composed in tools/music) ----

float Note(int semitonesFromA2) { return 110.0f * std::pow(2.0f, semitonesFromA2 / 12.0f); }

// Plays every chord note twice, slightly flat and slightly sharp, one octave above the number
// given. For 0 that is 219.34 and 220.66 Hz, which beat about 1.3 times a second and make the pad
// shimmer. An empty chord gives silence.
Buffer Pad(const std::vector<int>& chord, float seconds) {
    Buffer b = Silence(seconds);
    for (int n : chord)
        for (float detune : {0.997f, 1.003f})
            AddAt(b, Render(Tone{.seconds = seconds, .freqFrom = Note(n + 12) * detune, .freqTo = Note(n + 12) * detune,
                                 .attack = seconds * 0.3f, .tau = seconds * 0.6f}),
                  0, 0.18f);
    return b;
}

// ---- stings: a few seconds at the end of a mission ----

// A brass-like note: a few harmonics with a soft attack, so it reads as a horn rather than a bell.
Buffer Horn(float freq, float seconds, float gain) {
    Buffer b = Silence(seconds);
    // Relative levels of the first four harmonics. The loop count below has to match the length of
    // this array.
    const float harmonics[] = {1, 0.55f, 0.35f, 0.2f};
    for (int h = 0; h < 4; ++h)
        AddAt(b, Render(Tone{.seconds = seconds, .freqFrom = freq * (h + 1), .freqTo = freq * (h + 1), .attack = 0.03f,
                             .tau = seconds * 0.5f}),
              0, gain * harmonics[h]);
    return b;
}

// Won: a rising major arpeggio onto a held chord with a drum roll under it.
Buffer LevelComplete() {
    Buffer b = Silence(2.6f);
    const int rise[] = {0, 4, 7, 12};
    // The four notes start 0.13 s apart, the last at 0.39 s, and each is longer than that gap, so
    // they overlap into the chord at 0.55 s.
    for (int i = 0; i < 4; ++i) AddAt(b, Horn(Note(rise[i] + 12), 0.35f, 0.5f), i * 0.13f, 1);
    for (int n : {12, 16, 19, 24}) AddAt(b, Horn(Note(n + 12), 1.9f, 0.32f), 0.55f, 1);
    AddAt(b, Pad({0, 4, 7}, 2.0f), 0.5f, 0.9f);
    // Six drum hits, 0.045 s apart and growing from gain 0.25 to 0.5. The last falls at 0.525 s,
    // leading straight into the low boom and the chord at 0.55 s.
    for (int i = 0; i < 6; ++i)
        AddAt(b, Render(NoiseHit{.seconds = 0.15f, .seed = 2301u + i, .pass = Pass::Band, .cutoffFrom = 1800,
                                 .cutoffTo = 1200, .q = 0.8f, .tau = 0.05f}),
              0.3f + i * 0.045f, 0.25f + 0.05f * i);
    AddAt(b, Render(Tone{.seconds = 0.5f, .freqFrom = 120, .freqTo = 45, .sweepTau = 0.05f, .tau = 0.15f}), 0.55f, 0.9f);
    Saturate(b, 1.2f);
    return Finish(b, 2.6f, 0.6f, 0.3f);
}

// Lost: a slow falling minor line over a low drone that sinks away.
Buffer LevelFailed() {
    Buffer b = Silence(2.8f);
    const int fall[] = {7, 5, 3, 2};
    // Notes are 0.32 s apart. The last one starts at 0.96 s and is held for 1.6 s instead of 0.45,
    // and the boom below falls on the same moment.
    for (int i = 0; i < 4; ++i) AddAt(b, Horn(Note(fall[i]), i == 3 ? 1.6f : 0.45f, 0.5f), i * 0.32f, 1);
    // The drone slides down two semitones, from 55 to 49 Hz, slowly enough to be felt as sinking.
    AddAt(b, Render(Tone{.seconds = 2.6f, .freqFrom = Note(-12), .freqTo = Note(-14), .sweepTau = 1.2f, .attack = 0.2f,
                         .tau = 1.2f}),
          0, 0.7f);
    AddAt(b, Render(Tone{.seconds = 0.8f, .freqFrom = 90, .freqTo = 40, .sweepTau = 0.1f, .tau = 0.3f}), 0.96f, 0.8f);
    Saturate(b, 1.1f);
    return Finish(b, 2.8f, 0.55f, 0.4f);
}
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Building it renders nothing; a sound is synthesised only when its function is
// called, and again on every call.
const std::vector<SfxRecipe>& SfxRecipes() {
    // Entries are called without arguments, so a recipe that needs a variant, seed or pitch is
    // wrapped in a small lambda that fixes those values.
    static const std::vector<SfxRecipe> all = {
        {"rifle_shot", RifleShot},
        {"pistol_shot", PistolShot},
        {"shotgun_shot", ShotgunShot},
        {"sniper_shot", SniperShot},
        {"reload", Reload},
        {"empty_click", EmptyClick},
        {"footstep_concrete_1", [] { return ConcreteStep(1); }},
        {"footstep_concrete_2", [] { return ConcreteStep(2); }},
        {"footstep_concrete_3", [] { return ConcreteStep(3); }},
        {"footstep_concrete_4", [] { return ConcreteStep(4); }},
        {"footstep_dirt_1", [] { return DirtStep(1); }},
        {"footstep_dirt_2", [] { return DirtStep(2); }},
        {"footstep_dirt_3", [] { return DirtStep(3); }},
        {"footstep_dirt_4", [] { return DirtStep(4); }},
        {"footsteps_concrete_loop", [] { return StepLoop(ConcreteStep); }},
        {"footsteps_dirt_loop", [] { return StepLoop(DirtStep); }},
        {"jump", Jump},
        {"land", Land},
        {"hit_flesh", HitFlesh},
        {"body_fall", BodyFall},
        {"explosion", Explosion},
        {"ricochet", Ricochet},
        {"glass_smash", GlassSmash},
        {"fire_loop", FireLoop},
        {"drone_hum", DroneHum},
        {"rotor_thump", RotorThump},
        {"jeep_drive", [] { return EngineLoop(2400, 2401, 0.25f); }},
        {"jeep_idle", [] { return EngineLoop(900, 2402, 0.4f); }},
        {"rocket_launch", RocketLaunch},
        {"bullet_whiz_1", [] { return BulletWhiz(1601, 0.16f); }},
        {"bullet_whiz_2", [] { return BulletWhiz(1602, 0.12f); }},
        {"knife_swing", KnifeSwing},
        {"enemy_shout_1", [] { return Shout(1801, 140, kE, kI, 0.45f); }},
        {"enemy_shout_2", [] { return Shout(1802, 120, kA, kA, 0.35f); }},
        {"enemy_shout_3", [] { return Shout(1803, 150, kO, kU, 0.4f); }},
        {"ui_click", UiClick},
        {"ui_confirm", UiConfirm},
        {"level_complete", LevelComplete},
        {"level_failed", LevelFailed},
    };
    return all;
}
