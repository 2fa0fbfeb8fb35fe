// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the bird's greeting "HALLO.wav": a short, friendly two-syllable chirp.
//   pegu-hallosynth <output.wav>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Computes a short greeting sample by sample and writes it as a mono 16-bit WAVE file. For each
// moment, PitchAt gives the fundamental, FormantsAt the resonances and VoiceAmplitudeAt the
// loudness; main sums the harmonics weighted by Envelope and adds filtered noise at the start.
// Only when all samples exist is the peak known, so scaling and writing come last.
constexpr int SampleRate = 11025;
constexpr double Pi = 3.14159265358979323846;
constexpr double Length = 0.36;  // seconds

// Centre frequencies in Hz of the three resonances that Envelope turns into peaks.
struct Formants {
    double f1, f2, f3;
};

// Vowel colour over time: breathy "h", open "a", a liquid "l", rounded "o".
Formants FormantsAt(double t) {
    const Formants a{820, 1300, 2650};
    const Formants l{380, 1150, 2500};
    const Formants o{480, 820, 2450};
    auto mix = [](const Formants& x, const Formants& y, double k) {
        k = std::clamp(k, 0.0, 1.0);
        // Smooths the blend so that it starts and ends without a kink; halfway, at t = 0.175, f1
        // is 600, midway between 820 and 380.
        k = k * k * (3 - 2 * k);
        return Formants{x.f1 + (y.f1 - x.f1) * k, x.f2 + (y.f2 - x.f2) * k,
                        x.f3 + (y.f3 - x.f3) * k};
    };
    if (t < 0.15)
        return a;
    if (t < 0.20)
        return mix(a, l, (t - 0.15) / 0.05);
    return mix(l, o, (t - 0.20) / 0.05);
}

// A high, cheerful voice: rising on "Ha", falling on "llo".
double PitchAt(double t) {
    // Rises from 300 to 380 Hz at 0.17 s, then falls to 230 Hz at the end; both branches meet at
    // 380, so the pitch does not jump.
    double f0 = t < 0.17 ? 300 + 80 * (t / 0.17) : 380 - 150 * std::min(1.0, (t - 0.17) / 0.19);
    return f0 * (1 + 0.012 * std::sin(2 * Pi * 7 * t));
}

// Silent for 35 ms, then full after another 20 ms. The dip reaches 0.65 at 0.19 s and returns to 1
// at both its edges, and the last 90 ms fade to zero.
double VoiceAmplitudeAt(double t) {
    if (t < 0.035)
        return 0;
    double a = std::min(1.0, (t - 0.035) / 0.02);
    if (t > 0.165 && t < 0.215)  // the "l" is softer
        a *= 0.65 + 0.35 * std::abs((t - 0.19) / 0.025);
    const double fade = Length - t;
    if (fade < 0.09)
        a *= std::max(0.0, fade / 0.09);
    return a;
}

double Envelope(double f, const Formants& fm) {
    auto peak = [f](double centre, double width, double gain) {
        const double x = (f - centre) / width;
        // A peak falls to half its gain one width from its centre: the first, at 820 Hz,
        // contributes 0.5 at 910 Hz.
        return gain / (1 + x * x);
    };
    return peak(fm.f1, 90, 1.0) + peak(fm.f2, 120, 0.55) + peak(fm.f3, 200, 0.18) + 0.02;
}

// Writes the low byte first, as WAVE requires, whatever the byte order of the machine.
void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<unsigned char>& out, unsigned v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
        return 2;
    }
    const int count = static_cast<int>(Length * SampleRate);
    std::vector<double> samples(count);
    std::vector<double> phases(40, 0.0);
    // The fixed seed makes repeated runs of the same build produce the same noise.
    std::mt19937 random(20031);
    std::uniform_real_distribution<double> noise(-1, 1);
    double bp1 = 0, bp2 = 0;  // state of the breath filter

    for (int n = 0; n < count; ++n) {
        const double t = double(n) / SampleRate;
        const double f0 = PitchAt(t);
        const Formants fm = FormantsAt(t);
        double voice = 0;
        for (std::size_t k = 1; k < phases.size(); ++k) {
            const double f = f0 * double(k);
            // Harmonics stay below half the sample rate, 5512.5 Hz, above which they would fold
            // back as false tones.
            if (f > 4800)
                break;
            // Phases are accumulated because the pitch changes; computing them from t and the
            // current f would bring in phase errors.
            phases[k] += 2 * Pi * f / SampleRate;
            voice += std::sin(phases[k]) * Envelope(f, fm) / std::sqrt(double(k));
        }
        voice *= VoiceAmplitudeAt(t);

        // The "h": breath through a resonance around the coming vowel's second formant.
        double breath = 0;
        if (t < 0.07) {
            const double r = 0.93, w = 2 * Pi * 1300 / SampleRate;
            // A two-pole resonator: r below 1 makes its ringing die away, and bp2 must take the
            // old bp1 before that is overwritten.
            const double y = noise(random) + 2 * r * std::cos(w) * bp1 - r * r * bp2;
            bp2 = bp1;
            bp1 = y;
            const double gate = t < 0.01 ? t / 0.01 : std::max(0.0, 1 - (t - 0.01) / 0.06);
            breath = 0.025 * y * gate;
        }
        samples[n] = voice + breath;
    }

    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    // Brings the loudest sample to 70 percent of the 16-bit range, so rounding cannot overflow;
    // pure silence gets scale 0 instead of a division by zero.
    const double scale = peak > 0 ? 0.7 * 32767 / peak : 0;

    std::vector<unsigned char> wave;
    const unsigned dataBytes = unsigned(count) * 2;
    wave.insert(wave.end(), {'R', 'I', 'F', 'F'});
    // Counts the bytes after this field: 36 of header plus the data, 36 + 7938 = 7974 for 3969
    // samples.
    Put32(wave, 36 + dataBytes);
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(wave, 16);
    Put16(wave, 1);  // PCM
    Put16(wave, 1);  // mono
    Put32(wave, SampleRate);
    Put32(wave, SampleRate * 2);
    Put16(wave, 2);
    Put16(wave, 16);
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    Put32(wave, dataBytes);
    for (double s : samples)
        Put16(wave, static_cast<unsigned>(static_cast<std::int16_t>(std::lround(s * scale))) & 0xffff);

    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s (%d samples)\n", argv[1], count);
    return 0;
}
