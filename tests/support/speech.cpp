/*
 * Turns text into samples with espeak-ng and builds one recording from them, noting which script
 * lines each stretch covers. Each phrase goes through a text file and a WAV file in the work
 * folder, is read back, trimmed of silence and appended with a span. Spans are added in time
 * order, and spokenLine() relies on that to turn a moment into a script position. The words and
 * seconds of script lines are summed separately, for the speaking rate.
 */
#include "support/speech.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace test {

namespace {

// Louder than this is speech, for trimming espeak-ng's silences.
constexpr int speechLevel = 200;

// The caller makes sure that size bytes are there. The bytes 22 56 (hex) give 0x5622, which is
// 22050.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

int wordCount(const std::string& text) {
    std::istringstream words(text);
    return static_cast<int>(
        std::distance(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()));
}

}  // namespace

// A file that cannot be opened reads as empty and so throws as well. The rate is left as it was
// when there is no "fmt " chunk.
std::vector<std::int16_t> readWav(const std::filesystem::path& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error("not a WAV file: " + path.string());
    }
    std::vector<std::int16_t> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = littleEndian(bytes, at + 4, 4);
        // A chunk that claims more than the file holds is cut to what is there, which also keeps
        // the step to the next chunk from overflowing.
        size = std::min(size, bytes.size() - at - 8);
        if (id == "fmt ") rate = static_cast<int>(littleEndian(bytes, at + 12, 4));
        if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, at + 8 + i, 2)));
            }
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte.
        at += 8 + size + (size & 1);
    }
    return samples;
}

double Recording::spokenLine(double seconds) const {
    double line = spans.empty() ? 0.0 : spans.front().fromLine;
    for (const Span& span : spans) {
        if (seconds < span.start) break;
        if (seconds < span.end)
            return span.fromLine + (span.toLine - span.fromLine) * (seconds - span.start) / (span.end - span.start);
        line = span.toLine;
    }
    return line;
}

void Recording::writeWav(const std::filesystem::path& path) const {
    std::string bytes = "RIFF";
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's head make 36.
    putLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2);  // PCM
    putLittleEndian(bytes, 1, 2);  // mono
    putLittleEndian(bytes, static_cast<std::uint32_t>(rate), 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(rate * 2), 4);
    putLittleEndian(bytes, 2, 2);
    putLittleEndian(bytes, 16, 2);
    bytes += "data";
    putLittleEndian(bytes, dataBytes, 4);
    for (const std::int16_t sample : samples) putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    std::ofstream(path, std::ios::binary) << bytes;
}

Speaker::Speaker(int wordsPerMinute, std::filesystem::path workDirectory)
    : speed_(wordsPerMinute), workDirectory_(std::move(workDirectory)) {
    std::filesystem::create_directories(workDirectory_);
}

std::vector<std::int16_t> Speaker::spoken(const std::string& text) {
    const std::filesystem::path textFile = workDirectory_ / ("say" + std::to_string(files_) + ".txt");
    const std::filesystem::path wavFile = workDirectory_ / ("say" + std::to_string(files_) + ".wav");
    ++files_;
    std::ofstream(textFile) << text << '\n';
    // espeak-ng opens the sound server's client even to write a file, and
    // that makes its runtime folder: in the work folder, not in /tmp.
    const std::string command = "XDG_RUNTIME_DIR='" + workDirectory_.string() + "' espeak-ng -v en-us -s " +
                                std::to_string(speed_) + " -w '" + wavFile.string() + "' -f '" + textFile.string() +
                                "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("espeak-ng failed: " + command);
    int rate = 0;
    std::vector<std::int16_t> samples = readWav(wavFile, rate);
    // Samples are joined without resampling, so another rate would shift every time in the
    // recording.
    if (rate != recording_.rate) throw std::runtime_error("espeak-ng spoke at " + std::to_string(rate) + " Hz");
    std::size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < speechLevel) ++first;
    // Stops at first, so a wholly silent phrase comes back empty.
    std::size_t last = samples.size();
    while (last > first && std::abs(samples[last - 1]) < speechLevel) --last;
    return {samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(last)};
}

void Speaker::append(const std::vector<std::int16_t>& samples, double fromLine, double toLine) {
    // Taken before the samples go in, as seconds() follows from their number.
    const double start = recording_.seconds();
    recording_.samples.insert(recording_.samples.end(), samples.begin(), samples.end());
    recording_.spans.push_back({start, recording_.seconds(), fromLine, toLine});
}

void Speaker::sayLine(const std::string& text, int line) {
    const std::vector<std::int16_t> samples = spoken(text);
    append(samples, line, line + 1);
    position_ = line + 1;
    // The breath before the line counts with it, once: it is set back to 0 below.
    lineSeconds_ += static_cast<double>(samples.size()) / recording_.rate + pendingBreath_;
    lineWords_ += wordCount(text);
    pendingBreath_ = 0;
}

// Both ends are included and must be rows of the script. The breath is put into the recording and
// also noted for sayLine(), which a plain pause() does not do.
void Speaker::sayLines(const std::vector<std::string>& script, int first, int last, double gapSeconds) {
    for (int line = first; line <= last; ++line) {
        if (line > first) {
            pause(gapSeconds);
            pendingBreath_ = gapSeconds;
        }
        sayLine(script[static_cast<std::size_t>(line)], line);
    }
}

// The span starts and ends at the same position, so spokenLine() stands still while it lasts.
void Speaker::adLib(const std::string& text) { append(spoken(text), position_, position_); }

void Speaker::pause(double seconds) {
    // Part samples are dropped: 0.25 s at 22050 Hz is 5512. No span is added, so the position
    // stays where the last one ended.
    recording_.samples.insert(recording_.samples.end(), static_cast<std::size_t>(seconds * recording_.rate), 0);
}

// Really runs espeak-ng, but leaves the recording and the rate's sums alone.
double Speaker::secondsToSay(const std::string& text) {
    return static_cast<double>(spoken(text).size()) / recording_.rate;
}

// 30 words in 12 seconds give 150; before any line is said it is 0.
double Speaker::wordsPerMinute() const { return lineSeconds_ > 0 ? lineWords_ * 60.0 / lineSeconds_ : 0.0; }

}  // namespace test
