// Writes the game's sounds into data/audio/ as 16-bit mono WAV at 22050 Hz.
// Everything is synthesised from fixed recipes and a fixed-seed noise generator, so every run
// writes the same bytes. Loops are built on a circular buffer (tails wrap to the start and
// filters run round twice), so they repeat without a click.
//   gen_sounds [OUTPUT_DIR]      (default: data/audio)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

size_t samples(double seconds) { return size_t(std::lround(seconds * kRate)); }

// xorshift32: small, fast and the same on every machine.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed) {}
    float next() { // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Audio-EQ-cookbook biquads.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    float run(float x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return float(y);
    }
    static Biquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
        Biquad f;
        f.b0 = b0 / a0; f.b1 = b1 / a0; f.b2 = b2 / a0; f.a1 = a1 / a0; f.a2 = a2 / a0;
        return f;
    }
    static Biquad lowpass(double hz, double q = 0.707) {
        double w = kTau * hz / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
        return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
    }
    static Biquad highpass(double hz, double q = 0.707) {
        double w = kTau * hz / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
        return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
    }
    static Biquad bandpass(double hz, double q) { // 0 dB at the centre
        double w = kTau * hz / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
        return make(al, 0, -al, 1 + al, -2 * c, 1 - al);
    }
};

// Filters a buffer; a loop is filtered round twice so its end flows into its start.
Buffer filtered(const Buffer& in, Biquad f, bool loop = false) {
    Buffer out(in.size());
    if (loop)
        for (float x : in) f.run(x);
    for (size_t i = 0; i < in.size(); ++i) out[i] = f.run(in[i]);
    return out;
}

Buffer noise(size_t n, Rng& rng) {
    Buffer b(n);
    for (auto& x : b) x = rng.next();
    return b;
}

// Adds src into dst at a sample offset; in a loop what runs past the end wraps to the start.
void mixAt(Buffer& dst, const Buffer& src, long at, float gain, bool loop) {
    const long n = long(dst.size());
    for (long i = 0; i < long(src.size()); ++i) {
        long j = at + i;
        if (loop) j = ((j % n) + n) % n;
        else if (j < 0 || j >= n) continue;
        dst[size_t(j)] += src[size_t(i)] * gain;
    }
}
void mix(Buffer& dst, const Buffer& src, float gain) { mixAt(dst, src, 0, gain, false); }

// A struck body: decaying partials (Hz, amplitude, decay time constant in s).
struct Mode { double hz, amp, decay; };
Buffer strike(const std::vector<Mode>& modes, double seconds) {
    Buffer b(samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, s = 0;
        for (auto& m : modes) s += m.amp * std::exp(-t / m.decay) * std::sin(kTau * m.hz * t);
        b[i] = float(s * std::min(1.0, (seconds - t) / 0.03)); // no click where it is cut off
    }
    return b;
}

// A burst of filtered noise with a fast attack and an exponential tail.
Buffer burst(Rng& rng, double seconds, double attack, double decay, Biquad f) {
    Buffer b = filtered(noise(samples(seconds), rng), f);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] *= float(std::min({1.0, t / attack, (seconds - t) / 0.01}) * std::exp(-t / decay));
    }
    return b;
}

// Band-limited sawtooth-like tone from harmonics 1/k up to the given ceiling.
double richTone(double phase, double hz, double ceiling, double tilt = 1.0) {
    double s = 0;
    for (int k = 1; k * hz < ceiling; ++k) s += std::sin(phase * k) / std::pow(k, tilt);
    return s;
}

void applyEnvelope(Buffer& b, const std::function<double(double)>& env) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= float(env(double(i) / kRate));
}

void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (auto& x : b) x *= peak / m;
}

// ---- diesel engine ----

struct Firing { double t; float amp; };

// Firing times for a rate that changes with time (firings per second); amp(t) scales each.
std::vector<Firing> firings(double seconds, const std::function<double(double)>& rate,
                            const std::function<double(double)>& amp, Rng& rng) {
    static const float cylinder[6] = {1.0f, 0.86f, 0.95f, 0.9f, 1.06f, 0.88f};
    std::vector<Firing> out;
    double phase = 0;
    int k = 0;
    const double dt = 1.0 / kRate;
    for (double t = 0; t < seconds; t += dt) {
        phase += rate(t) * dt;
        if (phase >= 1) {
            phase -= 1;
            out.push_back({t, float(amp(t) * cylinder[k++ % 6] * (1 + 0.06 * rng.next()))});
        }
    }
    return out;
}

// Each firing kicks a short noise pulse; the block and the exhaust give it body, the
// injectors its knock.
Buffer diesel(const std::vector<Firing>& fire, size_t n, bool loop, Rng& rng) {
    Buffer pulses(n, 0.0f), knock(n, 0.0f);
    for (auto& f : fire) {
        Buffer p = noise(samples(0.012), rng);
        applyEnvelope(p, [](double t) { return std::exp(-t / 0.003); });
        mixAt(pulses, p, long(std::lround(f.t * kRate)), f.amp, loop);
        Buffer k = noise(samples(0.02), rng);
        applyEnvelope(k, [](double t) { return std::exp(-t / 0.004); });
        mixAt(knock, k, long(std::lround((f.t + 0.002) * kRate)), f.amp, loop);
    }
    Buffer out(n, 0.0f);
    mix(out, filtered(filtered(pulses, Biquad::lowpass(160, 0.9), loop), Biquad::lowpass(220), loop), 9.0f);
    mix(out, filtered(pulses, Biquad::bandpass(85, 2.5), loop), 7.0f);
    mix(out, filtered(pulses, Biquad::bandpass(260, 2.0), loop), 2.2f);
    mix(out, filtered(pulses, Biquad::bandpass(420, 1.5), loop), 2.4f);
    mix(out, filtered(knock, Biquad::bandpass(2600, 1.2), loop), 0.45f);
    // A little saturation, as a loaded exhaust gives, thickens it for small speakers.
    normalize(out, 1.0f);
    for (auto& x : out) x = std::tanh(2.2f * x);
    return out;
}

Buffer engineIdle() {
    Rng rng(11);
    const double len = 2.0; // 72 firings at 36 Hz: a whole number of engine cycles
    const size_t n = samples(len);
    auto fire = firings(len, [](double) { return 36.0; }, [](double) { return 1.0; }, rng);
    Buffer b = diesel(fire, n, true, rng);
    Buffer whine(n);
    for (size_t i = 0; i < n; ++i) { // turbo and fan, periodic in the loop
        double t = double(i) / kRate;
        whine[i] = float(0.012 * (1 + 0.3 * std::sin(kTau * 0.5 * t)) * std::sin(kTau * 1150 * t) +
                         0.05 * std::sin(kTau * 36 * t) + 0.04 * std::sin(kTau * 72 * t));
    }
    normalize(b, 1.0f);
    mix(b, whine, 1.0f);
    Buffer hiss = filtered(noise(n, rng), Biquad::bandpass(1800, 0.6), true);
    mix(b, hiss, 0.012f);
    return b;
}

Buffer engineStart() {
    Rng rng(12);
    const double len = 1.6;
    const size_t n = samples(len);
    Buffer b(n, 0.0f);
    // Starter motor: a geared whine that labours at each compression.
    Buffer starter(n, 0.0f);
    double ph = 0;
    for (size_t i = 0; i < samples(0.55); ++i) {
        double t = double(i) / kRate;
        double hz = 150 + 40 * std::min(1.0, t / 0.2);
        ph += kTau * hz / kRate;
        double labour = 0.6 + 0.4 * std::sin(kTau * 9 * t);
        double env = std::min(1.0, t / 0.03) * (t > 0.45 ? std::exp(-(t - 0.45) / 0.04) : 1.0);
        starter[i] = float(env * labour * richTone(ph, hz, 4000, 1.2));
    }
    mix(b, filtered(starter, Biquad::lowpass(2500)), 0.09f);
    Buffer grind = filtered(noise(samples(0.55), rng), Biquad::bandpass(1500, 1.0));
    applyEnvelope(grind, [](double t) { return (0.5 + 0.5 * std::sin(kTau * 9 * t)) * std::exp(-t / 0.6); });
    mix(b, grind, 0.12f);
    // It catches at 0.35 s, flares and settles toward idle as the running loop takes over.
    auto rate = [](double t) {
        if (t < 0.35) return 9.0;
        if (t < 0.7) return 9.0 + (62 - 9) * (t - 0.35) / 0.35;
        return 36.0 + 26.0 * std::exp(-(t - 0.7) / 0.2);
    };
    auto amp = [](double t) {
        if (t < 0.35) return 0.25;
        return (t < 0.8 ? 1.0 : std::exp(-(t - 0.8) / 0.3));
    };
    mix(b, diesel(firings(len, rate, amp, rng), n, false, rng), 0.09f);
    applyEnvelope(b, [len](double t) { return std::min(1.0, (len - t) / 0.05); });
    return b;
}

Buffer engineStop() {
    Rng rng(13);
    const double len = 1.3;
    const size_t n = samples(len);
    auto rate = [](double t) { return std::max(3.0, 36.0 * std::exp(-t / 0.35)); };
    auto amp = [](double t) { return t < 0.95 ? std::exp(-t / 0.45) : 0.0; };
    Buffer b = diesel(firings(len, rate, amp, rng), n, false, rng);
    normalize(b, 1.0f);
    // The block rocks back on its mounts as it stops.
    mixAt(b, strike({{46, 1.0, 0.12}, {92, 0.3, 0.06}}, 0.5), long(samples(0.78)), 0.5f, false);
    applyEnvelope(b, [len](double t) { return std::min(1.0, (len - t) / 0.1); });
    return b;
}

// ---- vehicle effects ----

Buffer horn() {
    const double len = 0.9;
    Buffer b(samples(len), 0.0f);
    for (double hz : {392.0, 494.0}) { // two trumpets a major third apart
        double ph = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            double f = hz * (1 - 0.02 * std::exp(-t / 0.025)) * (1 + 0.003 * std::sin(kTau * 5.5 * t));
            ph += kTau * f / kRate;
            b[i] += float(richTone(ph, f, 7000, 0.8));
        }
    }
    Buffer shaped = filtered(b, Biquad::bandpass(1800, 0.5));
    mix(shaped, filtered(b, Biquad::lowpass(900)), 0.6f);
    normalize(shaped, 1.0f);
    for (auto& x : shaped) x = std::tanh(1.8f * x); // the diaphragm's brassy edge
    shaped = filtered(shaped, Biquad::lowpass(6000));
    applyEnvelope(shaped, [len](double t) { return std::min({1.0, t / 0.015, (len - t) / 0.07}); });
    return shaped;
}

Buffer hydraulic() {
    Rng rng(21);
    const double len = 2.0; // every partial a multiple of 0.5 Hz
    const size_t n = samples(len);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double ripple = 1 + 0.25 * std::sin(kTau * 25 * t); // nine-tooth gear pump at 25 rev/s
        b[i] = float(ripple * (0.5 * std::sin(kTau * 225 * t) + 0.25 * std::sin(kTau * 450 * t) +
                               0.12 * std::sin(kTau * 675 * t) + 0.06 * std::sin(kTau * 900 * t)) +
                     0.35 * std::sin(kTau * 75 * t));
    }
    Buffer flow = filtered(noise(n, rng), Biquad::bandpass(2400, 0.7), true);
    mix(b, flow, 0.35f);
    Buffer rumble = filtered(noise(n, rng), Biquad::lowpass(180), true);
    mix(b, rumble, 0.8f);
    return b;
}

Buffer relayClick(Rng& rng, double scale, float gain) {
    Buffer c = strike({{2200 * scale, 1.0, 0.006}, {3700 * scale, 0.6, 0.004}, {900 * scale, 0.4, 0.01}}, 0.06);
    mix(c, burst(rng, 0.01, 0.0002, 0.0015, Biquad::highpass(3000)), 0.8f);
    for (auto& x : c) x *= gain;
    return c;
}

Buffer indicatorTick() {
    Rng rng(31);
    Buffer b(samples(0.7), 0.0f); // one blink: the relay closes, and opens 0.35 s later
    mixAt(b, relayClick(rng, 1.0, 1.0f), 0, 1.0f, true);
    mixAt(b, relayClick(rng, 0.78, 0.75f), long(samples(0.35)), 1.0f, true);
    return b;
}

Buffer door() {
    Rng rng(41);
    Buffer b(samples(0.7), 0.0f);
    mix(b, strike({{68, 1.0, 0.07}, {140, 0.4, 0.05}, {230, 0.2, 0.04}}, 0.6), 1.0f);
    mix(b, burst(rng, 0.2, 0.001, 0.03, Biquad::lowpass(500)), 0.9f);
    Buffer latch = strike({{1250, 0.5, 0.02}, {2650, 0.35, 0.015}, {4100, 0.2, 0.01}}, 0.15);
    mix(latch, burst(rng, 0.02, 0.0003, 0.003, Biquad::highpass(2000)), 0.5f);
    mixAt(b, latch, long(samples(0.015)), 0.6f, false);
    mixAt(b, latch, long(samples(0.065)), 0.25f, false); // the panel settles
    return b;
}

Buffer coupling() {
    Rng rng(51);
    Buffer b(samples(1.0), 0.0f);
    auto clank = [&](double scale) {
        Buffer c = strike({{55, 1.0, 0.09}, {182 * scale, 0.45, 0.3}, {433 * scale, 0.35, 0.22},
                           {861 * scale, 0.25, 0.15}, {1392 * scale, 0.15, 0.1}, {2110 * scale, 0.1, 0.06}},
                          0.9);
        mix(c, burst(rng, 0.15, 0.0005, 0.025, Biquad::lowpass(900)), 1.2f);
        return c;
    };
    mix(b, clank(1.0), 1.0f);
    mixAt(b, clank(1.23), long(samples(0.14)), 0.45f, false); // the jaw locks
    return b;
}

Buffer suspensionMotor() {
    Rng rng(61);
    const size_t n = samples(1.0); // every partial a whole number of hertz
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double turn = 0.7 + 0.3 * std::sin(kTau * 50 * t);
        b[i] = float(0.5 * std::sin(kTau * 100 * t) + 0.2 * std::sin(kTau * 200 * t) +
                     0.1 * std::sin(kTau * 300 * t) + 0.08 * turn * std::sin(kTau * 1400 * t));
    }
    Buffer brushes = filtered(noise(n, rng), Biquad::bandpass(3000, 1.0), true);
    for (size_t i = 0; i < n; ++i) brushes[i] *= float(0.6 + 0.4 * std::sin(kTau * 50 * double(i) / kRate));
    mix(b, brushes, 0.25f);
    Buffer pump(n, 0.0f); // the compressor's piston, sixteen strokes a second
    for (int k = 0; k < 16; ++k)
        mixAt(pump, burst(rng, 0.05, 0.002, 0.012, Biquad::lowpass(300)), long(k * n / 16), 1.0f, true);
    mix(b, filtered(pump, Biquad::lowpass(400), true), 1.2f);
    return b;
}

Buffer suspensionStop() {
    Rng rng(71);
    Buffer b(samples(0.8), 0.0f);
    mix(b, strike({{1700, 0.5, 0.01}, {3100, 0.3, 0.008}, {120, 0.6, 0.04}}, 0.2), 1.0f); // valve
    Buffer air = burst(rng, 0.75, 0.006, 0.16, Biquad::highpass(1800));
    mix(air, filtered(air, Biquad::bandpass(5000, 1.0)), 0.8f);
    mixAt(b, air, long(samples(0.01)), 0.9f, false);
    return b;
}

// ---- menu music: 120 bpm, eight bars of C G Am F, a pad, bass, arpeggio and drums ----

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer pad(int midi, double len) {
    Buffer b(samples(len + 0.6));
    double f = noteHz(midi), p1 = 0, p2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        p1 += kTau * f * 1.003 / kRate;
        p2 += kTau * f * 0.997 / kRate;
        double env = std::min(1.0, t / 0.35) * (t > len ? std::exp(-(t - len) / 0.2) : 1.0);
        b[i] = float(env * (richTone(p1, f, 5000) + richTone(p2, f, 5000)));
    }
    return filtered(b, Biquad::lowpass(1400, 0.8));
}

Buffer pluck(int midi, double len, double bright) {
    Buffer b(samples(len));
    double f = noteHz(midi);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double idx = bright * std::exp(-t / 0.08); // FM brightness that fades like a plucked string
        double s = std::sin(kTau * f * t + idx * std::sin(kTau * f * 2 * t));
        b[i] = float(s * std::min(1.0, t / 0.003) * std::exp(-t / (len * 0.35)));
    }
    return b;
}

// A dotted-eighth echo on a loop, circular so the repeats carry over the seam.
void echo(Buffer& b, size_t delay, float feedback) {
    const size_t n = b.size();
    Buffer dry = b;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) b[i] = dry[i] + feedback * b[(i + n - delay) % n];
}

Buffer kick() {
    Buffer b(samples(0.35));
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        ph += kTau * (48 + 90 * std::exp(-t / 0.03)) / kRate;
        b[i] = float(std::sin(ph) * std::exp(-t / 0.12));
    }
    return b;
}

Buffer menuMusic() {
    Rng rng(81);
    const double beat = 0.5, bar = 4 * beat, len = 8 * bar;
    const size_t n = samples(len);
    Buffer b(n, 0.0f), arpBus(n, 0.0f);
    // chord roots (bass, midi) and pad voicings, two bars each
    const int roots[4] = {36, 43, 45, 41};
    const std::vector<int> chords[4] = {{60, 64, 67, 72}, {59, 62, 67, 71}, {60, 64, 69, 72}, {60, 65, 69, 72}};
    for (int c = 0; c < 4; ++c) {
        const long at = long(samples(c * 2 * bar));
        for (int m : chords[c]) mixAt(b, pad(m, 2 * bar - 0.1), at, 0.035f, true);
        for (int e = 0; e < 16; ++e) { // bass in eighths: root, root, octave, root ...
            int m = roots[c] + ((e % 4 == 2) ? 12 : 0);
            mixAt(b, pluck(m, 0.3, 1.2), at + long(samples(e * beat / 2)), 0.32f, true);
        }
        static const int arp[8] = {0, 1, 2, 3, 2, 1, 0, 2};
        for (int e = 0; e < 16; ++e) {
            int m = chords[c][size_t(arp[e % 8])] + 12;
            float g = (c % 2 == 1 && e >= 8) ? 0.16f : 0.12f;
            mixAt(arpBus, pluck(m, 0.45, 2.0), at + long(samples(e * beat / 2)), g, true);
        }
    }
    echo(arpBus, samples(0.75 * beat), 0.35f);
    mix(b, arpBus, 1.0f);
    Buffer k = kick();
    for (int i = 0; i < 32; ++i) {
        const long at = long(samples(i * beat));
        mixAt(b, k, at, 0.5f, true);
        if (i % 2 == 1) { // snare on two and four
            Buffer s = burst(rng, 0.25, 0.001, 0.06, Biquad::bandpass(2200, 0.6));
            mix(s, strike({{185, 1.0, 0.05}}, 0.2), 0.5f);
            mixAt(b, s, at, 0.28f, true);
        }
        Buffer hat = burst(rng, 0.08, 0.0005, 0.018, Biquad::highpass(7000));
        mixAt(b, hat, at + long(samples(beat / 2)), 0.14f, true);
    }
    return b;
}

// ---- output ----

void put16(std::string& s, uint32_t v) { s += char(v & 255); s += char(v >> 8 & 255); }
void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

bool writeWav(const std::string& path, const Buffer& b) {
    std::string d = "RIFF";
    put32(d, uint32_t(36 + 2 * b.size()));
    d += "WAVEfmt ";
    put32(d, 16);
    put16(d, 1);          // PCM
    put16(d, 1);          // mono
    put32(d, kRate);
    put32(d, kRate * 2);  // bytes per second
    put16(d, 2);          // bytes per frame
    put16(d, 16);         // bits
    d += "data";
    put32(d, uint32_t(2 * b.size()));
    for (float x : b) put16(d, uint16_t(int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(d.data(), 1, d.size(), f) == d.size();
    return std::fclose(f) == 0 && ok;
}

struct Sound {
    const char* file;
    Buffer (*make)();
    float peak; // of full scale
    bool loop;
};

// One-shots start and end at silence, so they never click in or out.
void fadeEnds(Buffer& b) {
    const double fade = 0.004, len = double(b.size()) / kRate;
    applyEnvelope(b, [&](double t) { return std::min({1.0, t / fade, (len - t) / fade}); });
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "data/audio";
    const Sound sounds[] = {
        {"engine_idle.wav", engineIdle, 0.7f, true},
        {"engine_start.wav", engineStart, 0.8f, false},
        {"engine_stop.wav", engineStop, 0.75f, false},
        {"horn.wav", horn, 0.8f, false},
        {"hydraulic.wav", hydraulic, 0.55f, true},
        {"indicator_tick.wav", indicatorTick, 0.5f, true},
        {"door.wav", door, 0.8f, false},
        {"coupling.wav", coupling, 0.85f, false},
        {"suspension_motor.wav", suspensionMotor, 0.55f, true},
        {"suspension_stop.wav", suspensionStop, 0.6f, false},
        {"menu_music.wav", menuMusic, 0.85f, true},
    };
    int failures = 0;
    for (const Sound& s : sounds) {
        Buffer b = s.make();
        if (!s.loop) fadeEnds(b);
        normalize(b, s.peak);
        const std::string path = dir + "/" + s.file;
        if (writeWav(path, b)) {
            std::printf("%s  %.2f s\n", path.c_str(), double(b.size()) / kRate);
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
