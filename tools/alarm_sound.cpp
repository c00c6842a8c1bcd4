// Writes the countdown's time-up alarm: three short beeps and a longer one, 16-bit mono PCM.
//   qv_alarm_sound <file.wav>
// The result is committed as assets/TimeUP.wav; run this again only to change the sound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Tone {
    double hz; // 0 = silence
    double seconds;
};

// A tone with short fades at both ends, so it starts and stops without a click.
void append(std::vector<std::int16_t>& samples, const Tone& t)
{
    const int n = static_cast<int>(t.seconds * kRate);
    const int fade = kRate / 200; // 5 ms
    for (int i = 0; i < n; ++i) {
        double v = 0;
        if (t.hz > 0) {
            const double envelope = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
            const double phase = 2 * std::numbers::pi * t.hz * i / kRate;
            // a square-ish tone (fundamental and a third harmonic) carries better than a pure sine
            v = envelope * 0.45 * (std::sin(phase) + std::sin(3 * phase) / 3);
        }
        samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
    }
}

template <class T> void put(std::ofstream& out, T value)
{
    for (unsigned i = 0; i < sizeof(T); ++i) // little-endian
        out.put(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: qv_alarm_sound <file.wav>\n";
        return 2;
    }
    std::vector<std::int16_t> samples;
    for (int beep = 0; beep < 3; ++beep) {
        append(samples, {1760, 0.12});
        append(samples, {0, 0.08});
    }
    append(samples, {1320, 0.45});
    append(samples, {0, 0.05});

    std::ofstream out(argv[1], std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put<std::uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put<std::uint32_t>(out, 16);        // format chunk size
    put<std::uint16_t>(out, 1);         // PCM
    put<std::uint16_t>(out, 1);         // mono
    put<std::uint32_t>(out, kRate);     // sample rate
    put<std::uint32_t>(out, kRate * 2); // bytes a second
    put<std::uint16_t>(out, 2);         // bytes a frame
    put<std::uint16_t>(out, 16);        // bits a sample
    out.write("data", 4);
    put<std::uint32_t>(out, dataBytes);
    for (std::int16_t s : samples)
        put<std::uint16_t>(out, static_cast<std::uint16_t>(s));
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
