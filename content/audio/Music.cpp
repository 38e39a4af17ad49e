// The game's music: two looping background pieces (menu, garage) and two short jingles
// (level complete, level fail), written as note lists and played by a small sequencer.
//
// Contents: [instruments] [sequencer] [menu] [garage] [jingles]
#include <cmath>

#include "content/audio/Generators.h"
#include "content/audio/Synth.h"

namespace content::synth {

namespace {

// [instruments] ---------------------------------------------------------------------------

enum class Instrument { Lead, Bass, Pad, Bell, Kick, Hat };

struct Note {
    Instrument instrument;
    double pitch; ///< MIDI note number
    double beat;  ///< start, in beats from the top
    double beats; ///< held for
    float level = 1.0f;
    double bend = 0.0; ///< semitones of glide over the held part
};

struct Timbres {
    Wavetable lead{{1.0f, 0.15f, 0.45f, 0.08f, 0.22f, 0.05f, 0.1f}};
    Wavetable bass{{1.0f, 0.5f, 0.25f, 0.12f}};
    Wavetable pad{{1.0f, 0.5f, 0.33f, 0.25f, 0.2f}};
    Wavetable sine{{1.0f}};
};

// How long a note sounds after it is let go, seconds.
double tailSeconds(Instrument i) {
    switch (i) {
    case Instrument::Pad:
        return 1.2;
    case Instrument::Bell:
        return 1.5;
    case Instrument::Kick:
        return 0.35;
    case Instrument::Hat:
        return 0.08;
    default:
        return 0.4;
    }
}

// Plays one note into `out` from frame `start` for `length` frames; frames past the end wrap
// to the top when the piece loops and are dropped when it does not. Each instrument has its
// own loop so that its oscillator and envelope stay in registers.
class NoteWriter {
  public:
    NoteWriter(std::vector<float>& out, int start, bool loops, float level)
        : m_out(out), m_start(start), m_loops(loops), m_level(level) {}
    /// False once a piece that does not loop has run out.
    bool put(int i, float value) {
        int at = m_start + i;
        if (at >= static_cast<int>(m_out.size())) {
            if (!m_loops) return false;
            at %= static_cast<int>(m_out.size());
        }
        m_out[at] += m_level * value;
        return true;
    }

  private:
    std::vector<float>& m_out;
    int m_start;
    bool m_loops;
    float m_level;
};

void playNote(const Timbres& w, const Note& n, double held, int length, NoteWriter& out,
              Noise& noise) {
    const double hz = midiToHz(n.pitch);
    const double step = hz / kRate;
    double phase = 0.0;
    switch (n.instrument) {
    case Instrument::Lead: {
        Envelope envelope(held, 0.012, 0.15, 0.6f, 0.08);
        const int vibratoFrom = frames(0.2);
        for (int i = 0; i < length; ++i) {
            double glide = 1.0;
            if (n.bend != 0.0) glide = std::exp2(n.bend * std::min(1.0, i / (held * kRate)) / 12.0);
            const double vibrato = i > vibratoFrom ? 0.003 * w.sine(5.0 * i / kRate) : 0.0;
            phase += step * glide * (1.0 + vibrato);
            if (!out.put(i, 0.32f * w.lead(phase) * envelope.next())) return;
        }
        return;
    }
    case Instrument::Bass: {
        Envelope envelope(held, 0.005, 0.25, 0.45f, 0.06);
        for (int i = 0; i < length; ++i) {
            double glide = 1.0;
            if (n.bend != 0.0) glide = std::exp2(n.bend * std::min(1.0, i / (held * kRate)) / 12.0);
            phase += step * glide;
            if (!out.put(i, 0.45f * w.bass(phase) * envelope.next())) return;
        }
        return;
    }
    case Instrument::Pad: {
        Envelope envelope(held, 0.25, 0.6, 0.7f, 0.35);
        for (int i = 0; i < length; ++i)
            if (!out.put(i, 0.1f * w.pad(i * step) * envelope.next())) return;
        return;
    }
    case Instrument::Bell: {
        Strike envelope(0.003, 0.5);
        for (int i = 0; i < length; ++i) {
            const double p = i * step;
            const float ring = w.sine(p) + 0.4f * w.sine(p * 2.0) + 0.25f * w.sine(p * 3.01) +
                               0.12f * w.sine(p * 4.2);
            if (!out.put(i, 0.22f * ring * envelope.next())) return;
        }
        return;
    }
    case Instrument::Kick: {
        Decay sweep(0.04), fall(0.12);
        for (int i = 0; i < length; ++i) {
            phase += (45.0 + 110.0 * sweep.next()) / kRate;
            if (!out.put(i, 0.4f * w.sine(phase) * fall.next())) return;
        }
        return;
    }
    case Instrument::Hat: {
        HighPass filter(7000.0);
        Decay tick(0.018);
        for (int i = 0; i < length; ++i)
            if (!out.put(i, 0.12f * filter(noise.white()) * tick.next())) return;
        return;
    }
    }
}

// [sequencer] -----------------------------------------------------------------------------

struct Song {
    double bpm;
    double lengthBeats;
    bool loops; ///< tails past the end wrap to the top, so the piece repeats seamlessly
    std::vector<Note> notes;
};

std::vector<float> play(const Song& song) {
    const Timbres timbres;
    const double secondsPerBeat = 60.0 / song.bpm;
    const int body = frames(song.lengthBeats * secondsPerBeat);
    double longestTail = 0.0;
    for (const Note& n : song.notes)
        longestTail = std::max(longestTail, tailSeconds(n.instrument));
    const int total = song.loops ? body : body + frames(longestTail);
    std::vector<float> out(static_cast<std::size_t>(total), 0.0f);
    Noise noise(0x5EED);
    for (const Note& n : song.notes) {
        const double held = n.beats * secondsPerBeat;
        const int start = frames(n.beat * secondsPerBeat);
        const int length = frames(held + tailSeconds(n.instrument));
        NoteWriter writer(out, start, song.loops, n.level);
        playNote(timbres, n, held, length, writer, noise);
    }
    return out;
}

// Chord tones by name, as MIDI notes of the triad in the pad's octave.
struct Chord {
    double root;  ///< MIDI note of the root in the bass octave
    double third; ///< semitones above the root
};
constexpr Chord C{48, 4}, E{52, 4}, F{53, 4}, G{55, 4}, Am{57, 3};

// A pad holding the triad for a bar, a kick on 1 and 3, and a hat on the off-beats.
void addBar(std::vector<Note>& notes, const Chord& chord, double bar, bool drums) {
    const double b = bar * 4.0;
    const double padRoot = chord.root + 12.0;
    for (double tone : {padRoot, padRoot + chord.third, padRoot + 7.0})
        notes.push_back({Instrument::Pad, tone, b, 3.8, 1.0f});
    if (!drums) return;
    notes.push_back({Instrument::Kick, 36, b, 0.5, 1.0f});
    notes.push_back({Instrument::Kick, 36, b + 2.0, 0.5, 0.8f});
    for (double off : {0.5, 1.5, 2.5, 3.5})
        notes.push_back({Instrument::Hat, 90, b + off, 0.1, 1.0f});
}

// A melody written as (pitch, beats) pairs laid end to end from `fromBeat`; pitch 0 rests.
void addLine(std::vector<Note>& notes, Instrument instrument, double fromBeat,
             std::initializer_list<std::pair<double, double>> line, float level = 1.0f) {
    double beat = fromBeat;
    for (const auto& [pitch, beats] : line) {
        if (pitch > 0) notes.push_back({instrument, pitch, beat, beats * 0.92, level});
        beat += beats;
    }
}

} // namespace

// [menu] ----------------------------------------------------------------------------------

std::vector<float> menuMusic() {
    // C major, I–V–vi–IV twice with a IV–V turn back to the top; a calm, open tune.
    Song song{100.0, 32.0, true, {}};
    const Chord bars[] = {C, G, Am, F, C, G, F, G};
    for (int bar = 0; bar < 8; ++bar) {
        addBar(song.notes, bars[bar], bar, true);
        const double r = bars[bar].root - 12.0;
        addLine(song.notes, Instrument::Bass, bar * 4.0,
                {{r, 1.5}, {r, 0.5}, {r + 7.0, 1.0}, {r + 12.0, 1.0}});
    }
    addLine(song.notes, Instrument::Lead, 0.0, {{72, 1},   {76, 1},   {79, 2},          // C
                                                {79, 1},   {77, 1},   {74, 2},          // G
                                                {76, 1},   {72, 1},   {69, 2},          // Am
                                                {69, 1},   {72, 1},   {77, 2},          // F
                                                {76, 0.5}, {77, 0.5}, {79, 1}, {84, 2}, // C
                                                {83, 1},   {79, 1},   {74, 2},          // G
                                                {77, 1},   {76, 1},   {72, 1}, {69, 1}, // F
                                                {71, 1},   {74, 1},   {79, 2}});        // G
    return play(song);
}

// [garage] --------------------------------------------------------------------------------

std::vector<float> garageMusic() {
    // A minor, livelier: i–VI–III–VII, i–VI–VII–V, eighth-note bass, a busier tune.
    Song song{116.0, 32.0, true, {}};
    const Chord bars[] = {Am, F, C, G, Am, F, G, E};
    for (int bar = 0; bar < 8; ++bar) {
        addBar(song.notes, bars[bar], bar, true);
        const double r = bars[bar].root - 12.0;
        addLine(song.notes, Instrument::Bass, bar * 4.0,
                {{r, 0.5},
                 {r, 0.5},
                 {r + 12.0, 0.5},
                 {r, 0.5},
                 {r + 7.0, 0.5},
                 {r, 0.5},
                 {r + 12.0, 0.5},
                 {r + 7.0, 0.5}},
                0.8f);
    }
    addLine(song.notes, Instrument::Lead, 0.0,
            {{69, 0.5}, {72, 0.5}, {76, 1},   {74, 0.5}, {72, 0.5}, {69, 1}, // Am
             {65, 0.5}, {69, 0.5}, {72, 1},   {74, 0.5}, {72, 0.5}, {69, 1}, // F
             {67, 0.5}, {72, 0.5}, {76, 1},   {79, 1},   {76, 1},            // C
             {74, 1.5}, {71, 0.5}, {67, 2},                                  // G
             {76, 0.5}, {74, 0.5}, {72, 0.5}, {71, 0.5}, {69, 2},            // Am
             {72, 0.5}, {74, 0.5}, {76, 1},   {77, 1},   {76, 1},            // F
             {74, 1},   {71, 1},   {79, 2},                                  // G
             {71, 1},   {68, 1},   {64, 2}});                                // E, back to Am
    return play(song);
}

// [jingles] -------------------------------------------------------------------------------

std::vector<float> levelCompleteJingle() {
    // A rising C major arpeggio, then IV–V–I on a bright held chord.
    Song song{140.0, 6.0, false, {}};
    addLine(song.notes, Instrument::Lead, 0.0, {{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 1.0}});
    addLine(song.notes, Instrument::Bell, 0.0, {{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 1.0}}, 0.8f);
    for (double tone : {77.0, 81.0, 84.0})
        song.notes.push_back({Instrument::Lead, tone, 2.5, 0.45, 0.5f});
    for (double tone : {79.0, 83.0, 86.0})
        song.notes.push_back({Instrument::Lead, tone, 3.0, 0.45, 0.5f});
    for (double tone : {84.0, 88.0, 91.0}) {
        song.notes.push_back({Instrument::Lead, tone, 3.5, 2.0, 0.55f});
        song.notes.push_back({Instrument::Bell, tone, 3.5, 2.0, 0.5f});
    }
    addLine(song.notes, Instrument::Bass, 0.0,
            {{48, 1.0}, {48, 1.0}, {53, 0.5}, {55, 0.5}, {48, 2.5}});
    song.notes.push_back({Instrument::Kick, 36, 3.5, 0.5, 1.0f});
    return play(song);
}

std::vector<float> levelFailJingle() {
    // Four falling steps down to E, the last one sagging further, over a low minor chord.
    Song song{90.0, 5.0, false, {}};
    addLine(song.notes, Instrument::Lead, 0.0, {{67, 0.75}, {66, 0.75}, {65, 0.75}});
    song.notes.push_back({Instrument::Lead, 64, 2.25, 2.0, 1.0f, -1.5});
    for (double tone : {52.0, 55.0, 59.0})
        song.notes.push_back({Instrument::Pad, tone, 2.25, 2.25, 1.3f});
    addLine(song.notes, Instrument::Bass, 0.0, {{43, 0.75}, {42, 0.75}, {41, 0.75}});
    song.notes.push_back({Instrument::Bass, 40, 2.25, 2.0, 1.0f, -1.0});
    return play(song);
}

} // namespace content::synth
