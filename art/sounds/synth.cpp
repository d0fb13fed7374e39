// The four sound cues, made from seeded noise, filters and envelopes.
#include "art/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/file_output.h"
#include "formats/wav_file.h"

namespace sounds {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;

int samples_for(double seconds) { return static_cast<int>(std::lround(seconds * sample_rate)); }

// Seeded white noise, -1 to 1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u | 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }
    double uniform(double low, double high) { return low + (high - low) * (next() + 1) / 2; }

private:
    std::uint32_t state_;
};

// One-pole low-pass at `cutoff` Hz.
class LowPass {
public:
    explicit LowPass(double cutoff) : a_(1 - std::exp(-two_pi * cutoff / sample_rate)) {}
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_, y_ = 0;
};

// The rest of a one-pole low-pass: what lies above `cutoff` Hz.
class HighPass {
public:
    explicit HighPass(double cutoff) : low_(cutoff) {}
    double operator()(double x) { return x - low_(x); }

private:
    LowPass low_;
};

// A resonant band around `centre` Hz (state-variable filter).
class BandPass {
public:
    BandPass(double centre, double q) : f_(2 * std::sin(std::numbers::pi * centre / sample_rate)), q_(1 / q) {}
    double operator()(double x) {
        low_ += f_ * band_;
        const double high = x - low_ - q_ * band_;
        band_ += f_ * high;
        return band_;
    }

private:
    double f_, q_, low_ = 0, band_ = 0;
};

double decay(double t, double seconds) { return std::exp(-t / seconds); }

// A short fade at both ends keeps the first and last samples at silence.
void fade_ends(Samples& s, double seconds) {
    const int n = std::min<int>(samples_for(seconds), static_cast<int>(s.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / n;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void normalise(Samples& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0) {
        for (double& v : s) v *= peak_level / peak;
    }
}

Samples finish(Samples s) {
    fade_ends(s, 0.004);
    normalise(s);
    return s;
}

// A decaying burst of filtered noise added into `s` from `start` seconds.
template <typename Filter>
void add_burst(Samples& s, double start, double length, double gain, Filter filter, Noise& noise) {
    const int first = samples_for(start), n = samples_for(length);
    for (int i = 0; i < n && first + i < static_cast<int>(s.size()); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        s[first + i] += gain * decay(t, length / 5) * filter(noise.next());
    }
}

}  // namespace

Samples make_thunder() {
    Samples s(samples_for(2.6));
    Noise noise(1);
    // The crack: a bright, ragged burst of a few strokes.
    for (int k = 0; k < 5; ++k) {
        add_burst(s, 0.01 + k * noise.uniform(0.012, 0.03), 0.18, 0.9 - 0.12 * k, HighPass(900), noise);
    }
    // The rumble: deep noise rolling in waves as the sound comes back from far away.
    // Its growl in the low middle keeps the rumble heard on small speakers.
    LowPass deep(110), deeper(160);
    BandPass growl(320, 0.8);
    Noise roll(2);
    struct Wave {
        double start, strength;
    };
    std::vector<Wave> waves;
    for (double t = 0.15; t < 2.2; t += roll.uniform(0.15, 0.4)) waves.push_back({t, roll.uniform(0.3, 1.6)});
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        double swell = 0;
        for (const Wave& w : waves) {
            const double since = t - w.start;
            if (since >= 0) swell += w.strength * std::exp(-since / 0.18) * (1 - std::exp(-since / 0.04));
        }
        const double envelope = std::min(1.0, t / 0.12) * decay(t, 1.3);
        const double n = noise.next();
        s[i] += envelope * (0.4 + swell) * (6.0 * deeper(deep(n)) + 0.35 * growl(n));
    }
    return finish(std::move(s));
}

Samples make_crash() {
    Samples s(samples_for(1.5));
    Noise noise(3);
    // The hull striking the rock: a low thud that drops in pitch.
    double phase = 0;
    for (int i = 0; i < samples_for(0.5); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        phase += two_pi * (90 - 50 * std::min(1.0, t / 0.3)) / sample_rate;
        s[i] += 0.8 * decay(t, 0.12) * std::sin(phase);
    }
    add_burst(s, 0.0, 0.3, 0.7, LowPass(600), noise);
    // Planks splintering: many sharp snaps, thick at first and thinning out.
    Noise when(4);
    for (double t = 0.005; t < 1.3; t += when.uniform(0.004, 0.02) + t * t * 0.05) {
        const double gain = 0.8 * decay(t, 0.5) * when.uniform(0.3, 1.0);
        add_burst(s, t, when.uniform(0.01, 0.04), gain, BandPass(when.uniform(900, 4000), 3), noise);
    }
    // Wreckage settling: a rattling of mid-range noise under the snaps.
    add_burst(s, 0.05, 1.4, 0.25, BandPass(700, 1.2), noise);
    return finish(std::move(s));
}

Samples make_bang() {
    Samples s(samples_for(0.8));
    Noise noise(5);
    // The report: a hard broadband blast, then the powder's boom.
    add_burst(s, 0.0, 0.05, 1.0, HighPass(300), noise);
    add_burst(s, 0.0, 0.35, 1.2, LowPass(250), noise);
    // Its echo from the trees, softer and duller each time.
    for (int k = 1; k <= 4; ++k) {
        add_burst(s, 0.09 * k + 0.02 * (k % 2), 0.25, 0.3 / k, LowPass(900.0 / k), noise);
    }
    add_burst(s, 0.04, 0.76, 0.12, LowPass(500), noise);
    return finish(std::move(s));
}

Samples make_blub() {
    Samples s(samples_for(0.45));
    // Each bubble is a tone that leaps upwards as it closes, quickly dying
    // away; later bubbles are smaller and higher.
    const double starts[] = {0.0, 0.11, 0.2, 0.31};
    const double pitches[] = {320, 420, 380, 520};
    for (int b = 0; b < 4; ++b) {
        const int first = samples_for(starts[b]);
        double phase = 0;
        for (int i = 0; i < samples_for(0.2) && first + i < static_cast<int>(s.size()); ++i) {
            const double t = static_cast<double>(i) / sample_rate;
            const double pitch = pitches[b] * (1 + 1.6 * (1 - std::exp(-t / 0.03)));
            phase += two_pi * pitch / sample_rate;
            // A soft onset: a bubble has no click.
            const double onset = t < 0.004 ? (1 - std::cos(std::numbers::pi * t / 0.004)) / 2 : 1.0;
            const double envelope = onset * decay(t, 0.025);
            s[first + i] += (1 - 0.15 * b) * envelope * std::sin(phase);
        }
    }
    return finish(std::move(s));
}

const std::vector<Cue>& all_cues() {
    static const std::vector<Cue> cues = {
        {"thunder.wav", make_thunder}, {"crash.wav", make_crash}, {"bang.wav", make_bang}, {"blub.wav", make_blub}};
    return cues;
}

std::vector<std::uint8_t> wav_bytes(const Samples& samples) {
    std::vector<std::int16_t> levels;
    levels.reserve(samples.size());
    for (double v : samples) levels.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    return formats::mono_16_bit_wav(sample_rate, levels);
}

base::Result<> write_wav(const std::filesystem::path& file, const Samples& samples) {
    const std::vector<std::uint8_t> bytes = wav_bytes(samples);
    if (auto written = base::write_whole_file(file, bytes); !written) {
        return base::Failure{"cannot write " + file.string() + ": " + written.reason()};
    }
    return {};
}

}  // namespace sounds
