/*
 * Builds a spoken reading whose true place in the script is known at each word, makes harder
 * variants of it and measures a display's track against it. readAloud wraps the script, takes the
 * aligned passages, which are loaded on first use and then kept, and joins sound, words and spans
 * on one clock. The variants take a Reading by value and return it altered, so they chain; inNoise
 * works at whatever rate overTelephone left. Loading, alignment and sox report failure by
 * throwing.
 */
#include "support/read_aloud.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "support/scroll_ruler.h"
#include "support/tape_run.h"

namespace test {

namespace {

const std::filesystem::path recordings = "/usr/share/pocketsphinx/test/data/librivox";
constexpr const char* speechModel = "/usr/share/pocketsphinx/model/en-us/en-us";
constexpr const char* dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
constexpr int readingRate = 16000;

// The index here is the passage number used by plans, words and script, so order and length must
// match passageTexts.
constexpr std::array<const char*, 5> passageNames{"sense_and_sensibility_01_austen_64kb-0870",
                                                  "sense_and_sensibility_01_austen_64kb-0880",
                                                  "sense_and_sensibility_01_austen_64kb-0890",
                                                  "sense_and_sensibility_01_austen_64kb-0920",
                                                  "sense_and_sensibility_01_austen_64kb-0930"};

// The book's text of each passage, as the script has it.
constexpr std::array<const char*, 5> passageTexts{
    "And Mr. John Dashwood had then leisure to consider how much there might be prudently in his power to do for them.",
    "He was not an ill-disposed young man,",
    "unless to be rather cold-hearted and rather selfish is to be ill-disposed:",
    "had he married a more amiable woman, he might have been made still more respectable than he was:",
    "he might even have been made amiable himself;"};
// The book's sentence between the third passage and the fourth, which the recordings leave out.
constexpr const char* leftOutText =
    "but he was, in general, well respected; for he conducted himself with propriety in the discharge of his "
    "ordinary duties.";
constexpr int leftOutAfter = 2;
// What the book says next, which nobody reads: the script goes on past the
// reading, so that the display never stands at its end meanwhile.
constexpr const char* unreadText =
    "for he was very young when he married, and very fond of his wife. But Mrs. John Dashwood was a strong "
    "caricature of himself; more narrow-minded and selfish.";

constexpr std::size_t lineLength = 32;

// Makes one shell word of a path. Single quotes keep all but the quote itself literal, so each
// quote closes the string, adds an escaped one and opens it again: a'b becomes 'a'\''b'.
std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The apostrophe counts so that a contraction stays one word; a hyphen or full stop ends one, so
// "ill-disposed:" gives "ill" and "disposed".
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\''; }

std::string lower(std::string_view text) {
    std::string out;
    for (const char c : text) out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// A word of the script and where it leaves the reader.
struct ScriptWordAt {
    std::string word;
    int passage;  // -1 for the sentence left out, -2 for what follows the reading
    double line;
};

struct Script {
    std::vector<std::string> lines;
    std::vector<ScriptWordAt> words;
};

// The passages' text wrapped at word boundaries to lines of 32 characters;
// a word's place is its line and the share of the line's text up to its end.
Script wrapScript(bool withLeftOut, bool withUnread) {
    struct Token {
        std::string text;
        int passage;
    };
    std::vector<Token> tokens;
    auto addText = [&](const char* text, int passage) {
        std::istringstream in(text);
        for (std::string token; in >> token;) tokens.push_back({token, passage});
    };
    for (int p = 0; p < static_cast<int>(passageTexts.size()); ++p) {
        addText(passageTexts[static_cast<std::size_t>(p)], p);
        if (withLeftOut && p == leftOutAfter) addText(leftOutText, -1);
    }
    if (withUnread) addText(unreadText, -2);
    Script script;
    std::vector<std::vector<Token>> lines(1);
    std::size_t width = 0;
    for (const Token& token : tokens) {
        // A token also costs a space unless it opens the line, and exactly 32 still fits. "And Mr.
        // John Dashwood had then" is 30 characters; "leisure" would make 38, so it opens the next
        // line.
        const std::size_t needed = width == 0 ? token.text.size() : width + 1 + token.text.size();
        if (needed > lineLength) {
            lines.emplace_back();
            width = token.text.size();
        } else {
            width = needed;
        }
        lines.back().push_back(token);
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string text;
        std::vector<std::pair<std::size_t, int>> starts;
        for (const Token& token : lines[l]) {
            if (!text.empty()) text += ' ';
            starts.emplace_back(text.size(), token.passage);
            text += token.text;
        }
        for (std::size_t t = 0; t < lines[l].size(); ++t) {
            const std::string& token = lines[l][t].text;
            for (std::size_t i = 0; i < token.size();) {
                if (!isLetter(token[i])) {
                    ++i;
                    continue;
                }
                std::size_t end = i;
                while (end < token.size() && isLetter(token[end])) ++end;
                // The column just past the word's letters, leaving out punctuation after it. In
                // the first line's 30 characters the letters of "Mr." end at 6, so "mr" lies at 0
                // + 6/30 = 0.2; "leisure" ends at 7 of 28 on the second, which gives 1.25.
                const double column = static_cast<double>(starts[t].first + end);
                script.words.push_back({lower(token.substr(i, end - i)), starts[t].second,
                                        static_cast<double>(l) + column / static_cast<double>(text.size())});
                i = end;
            }
        }
        script.lines.push_back(text);
    }
    return script;
}

// Times count from the start of the word's own passage; readAloud shifts them to the joined
// recording.
struct TimedWord {
    std::string word;
    double start;
    double end;
};

struct Passage {
    std::vector<std::int16_t> samples;
    std::vector<std::string> transcription;
    std::vector<TimedWord> timed;
};

// Finds the line by the name in brackets, then drops the sentence marks and that name, so that the
// grammar gets the spoken words alone.
std::vector<std::string> transcriptionOf(const std::string& name) {
    std::ifstream in(recordings / "transcription");
    for (std::string line; std::getline(in, line);) {
        if (line.find("(" + name + ")") == std::string::npos) continue;
        std::istringstream words(line);
        std::vector<std::string> said;
        for (std::string word; words >> word;) {
            if (word != "<s>" && word != "</s>" && word.front() != '(') said.push_back(word);
        }
        return said;
    }
    throw std::runtime_error("no transcription of " + name);
}

struct DecoderFree {
    void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};

struct GrammarFree {
    void operator()(fsg_model_t* grammar) const { fsg_model_free(grammar); }
};

// Where each word of the transcription lies in the recording: the whole
// passage decoded at once against a grammar of exactly its words, one after
// the other (the search allows silences and breaths between them), with no
// silence taken out so that the frames count from the recording's start.
std::vector<TimedWord> alignPassage(ps_decoder_t* decoder, const Passage& passage) {
    const auto count = static_cast<int>(passage.transcription.size());
    // A chain of count + 1 states: state i means that i words have been said, and the arc to i + 1
    // takes word i. Three words need states 0 to 3, with 3 final.
    const std::unique_ptr<fsg_model_t, GrammarFree> grammar(
        fsg_model_init("reading", ps_get_logmath(decoder), 1.0f, count + 1));
    grammar->start_state = 0;
    grammar->final_state = count;
    for (int i = 0; i < count; ++i) {
        const int word = fsg_model_word_add(grammar.get(), passage.transcription[static_cast<std::size_t>(i)].c_str());
        fsg_model_trans_add(grammar.get(), i, i + 1, 0, word);
    }
    // The search keeps a reference of its own.
    if (ps_set_fsg(decoder, "reading", grammar.get()) < 0 || ps_set_search(decoder, "reading") < 0) {
        throw std::runtime_error("the transcription's grammar does not load");
    }
    ps_start_utt(decoder);
    ps_process_raw(decoder, passage.samples.data(), passage.samples.size(), FALSE, TRUE);
    ps_end_utt(decoder);
    std::vector<TimedWord> timed;
    // ps_seg_next frees the iterator when it runs out, so leaving this loop early would leak it.
    for (ps_seg_t* segment = ps_seg_iter(decoder); segment; segment = ps_seg_next(segment)) {
        std::string word = ps_seg_word(segment);
        if (word.empty() || word[0] == '<' || word[0] == '[' || word[0] == '+') continue;
        // Another pronunciation from the dictionary comes back with its number, as in "and(2)",
        // while the transcription has the plain word.
        if (const auto open = word.find('('); open != std::string::npos) word.resize(open);
        int first = 0;
        int last = 0;
        ps_seg_frames(segment, &first, &last);
        // Frames last 10 ms by default and last is inclusive, hence the + 1: frames 50 to 79 give
        // 0.50 to 0.80 s.
        timed.push_back({word, first / 100.0, (last + 1) / 100.0});
    }
    std::vector<std::string> heard;
    for (const TimedWord& word : timed) heard.push_back(word.word);
    // A search that breaks off early leaves words without times, so anything but an exact match
    // throws.
    if (heard != passage.transcription) throw std::runtime_error("the alignment lost words of a passage");
    return timed;
}

// The five passages with their word times, aligned once a process.
const std::vector<Passage>& passages() {
    static std::once_flag once;
    static std::vector<Passage> all;
    std::call_once(once, [] {
        err_set_logfp(nullptr);
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", speechModel, "-dict", dictionary,
                                       "-remove_silence", "no", "-logfn", "/dev/null", nullptr);
        if (!config) throw std::runtime_error("the speech model's options do not load");
        const std::unique_ptr<ps_decoder_t, DecoderFree> decoder(ps_init(config));
        // The decoder holds its own reference to the options, so this one can go before the check
        // and is released when ps_init fails too.
        cmd_ln_free_r(config);
        if (!decoder) throw std::runtime_error("the speech model does not load");
        std::vector<Passage> loaded;
        for (const char* name : passageNames) {
            Passage passage;
            int rate = 0;
            passage.samples = readWav(recordings / (std::string(name) + ".wav"), rate);
            if (rate != readingRate) throw std::runtime_error(std::string(name) + " is not at 16 kHz");
            passage.transcription = transcriptionOf(name);
            passage.timed = alignPassage(decoder.get(), passage);
            loaded.push_back(std::move(passage));
        }
        all = std::move(loaded);
    });
    return all;
}

// Whether a heard word is the script's word ("mister" is written "Mr.").
bool sameWord(const std::string& said, const std::string& written) {
    return said == written || (said == "mister" && written == "mr");
}

// The recording's rate must be set first: 1.5 s at 16000 adds 24000 zeros, and a fraction of a
// sample is dropped.
void appendSilence(Recording& recording, double seconds) {
    recording.samples.insert(recording.samples.end(), static_cast<std::size_t>(seconds * recording.rate), 0);
}

// Runs sox on a recording: arguments before and after the two files.
Recording throughSox(const Recording& recording, const std::string& effects) {
    const TempDir dir;
    recording.writeWav(dir.path() / "in.wav");
    // -R makes sox's random numbers repeat and -D turns dithering off, so equal input gives equal
    // samples. The effects go in unquoted because they are several arguments.
    const std::string command = "sox -R -D " + quoted(dir.path() / "in.wav") + " -b 16 -c 1 " +
                                quoted(dir.path() / "out.wav") + " " + effects + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("sox failed: " + command);
    Recording out;
    out.samples = readWav(dir.path() / "out.wav", out.rate);
    // Spans are in seconds, so a new rate leaves them true; after an effect that changes the
    // length the caller must rescale them.
    out.spans = recording.spans;
    return out;
}

}  // namespace

// Words stand in reading order, so a passage read twice gives its first reading here and its last
// in lastWordOf. The reference points into words and must not outlive them.
const SaidWord& Reading::firstWordOf(int passage) const {
    const auto found =
        std::find_if(words.begin(), words.end(), [&](const SaidWord& w) { return w.passage == passage; });
    if (found == words.end()) throw std::logic_error("the passage is not read");
    return *found;
}

const SaidWord& Reading::lastWordOf(int passage) const {
    const auto found =
        std::find_if(words.rbegin(), words.rend(), [&](const SaidWord& w) { return w.passage == passage; });
    if (found == words.rend()) throw std::logic_error("the passage is not read");
    return *found;
}

bool Reading::speaking(double seconds) const {
    return std::any_of(words.begin(), words.end(),
                       [&](const SaidWord& w) { return seconds >= w.start && seconds < w.end; });
}

bool readingInstalled() {
    std::error_code error;
    return std::filesystem::is_regular_file(recordings / "transcription", error) &&
           std::filesystem::is_directory(speechModel, error);
}

Reading readAloud(const ReadingPlan& plan) {
    const Script script = wrapScript(plan.sentenceLeftOut, plan.scriptGoesOn);
    Reading reading;
    reading.script = script.lines;
    reading.recording.rate = readingRate;
    appendSilence(reading.recording, plan.leadSeconds);
    // Carried from passage to passage, so a passage's first span begins where the one before
    // ended. With the sentence left out, that span takes the whole jump over it.
    double line = 0;
    for (const int p : plan.passages) {
        const Passage& passage = passages().at(static_cast<std::size_t>(p));
        // Taken before the passage's samples are added: after 3 s of lead, a word at 0.50 s of the
        // first passage lies at 3.50 s.
        const double offset = reading.recording.seconds();
        // The passage's words in the script, matched in order; a word the
        // reader adds (a stumble) leaves them where they were.
        std::size_t next = 0;
        std::vector<const ScriptWordAt*> written;
        for (const ScriptWordAt& word : script.words) {
            if (word.passage == p) written.push_back(&word);
        }
        for (const TimedWord& said : passage.timed) {
            double to = line;
            // Looks at three script words at most, so the reader may skip two and still be
            // matched, while a stray word cannot catch a like one far ahead. If next is 4, a match
            // at 6 moves it to 7; without a match next and the place stay.
            for (std::size_t k = next; k < written.size() && k < next + 3; ++k) {
                if (sameWord(said.word, written[k]->word)) {
                    to = written[k]->line;
                    next = k + 1;
                    break;
                }
            }
            reading.words.push_back({said.word, offset + said.start, offset + said.end, p, to});
            reading.recording.spans.push_back({offset + said.start, offset + said.end, line, to});
            line = to;
        }
        reading.recording.samples.insert(reading.recording.samples.end(), passage.samples.begin(),
                                         passage.samples.end());
        if (plan.pauseSeconds > 0 && p == plan.pauseAfter) appendSilence(reading.recording, plan.pauseSeconds);
    }
    appendSilence(reading.recording, plan.tailSeconds);
    return reading;
}

Reading overTelephone(Reading reading) {
    reading.recording = throughSox(reading.recording, "sinc 300-3400 rate 8000");
    return reading;
}

Reading inNoise(Reading reading, double signalToNoiseDb) {
    Recording& recording = reading.recording;
    // The speech's level: over the words alone.
    double speech = 0;
    std::size_t count = 0;
    for (const SaidWord& word : reading.words) {
        const auto from = static_cast<std::size_t>(word.start * recording.rate);
        const auto to = std::min(recording.samples.size(), static_cast<std::size_t>(word.end * recording.rate));
        for (std::size_t i = from; i < to; ++i)
            speech += static_cast<double>(recording.samples[i]) * recording.samples[i];
        // Compared before subtracting, since both are unsigned and a word beyond the last sample
        // would wrap to a huge count.
        count += to > from ? to - from : 0;
    }
    const double speechLevel = std::sqrt(speech / static_cast<double>(std::max<std::size_t>(count, 1)));
    const TempDir dir;
    // A second longer than the recording, so that the noise covers its end; -R repeats the same
    // noise each run.
    const std::string command = "sox -R -D -n -r " + std::to_string(recording.rate) + " -b 16 -c 1 " +
                                quoted(dir.path() / "noise.wav") + " synth " +
                                std::to_string(recording.seconds() + 1.0) + " pinknoise 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("sox failed: " + command);
    int rate = 0;
    const std::vector<std::int16_t> noise = readWav(dir.path() / "noise.wav", rate);
    double noisePower = 0;
    const std::size_t length = std::min(noise.size(), recording.samples.size());
    for (std::size_t i = 0; i < length; ++i) noisePower += static_cast<double>(noise[i]) * noise[i];
    const double noiseLevel = std::sqrt(noisePower / static_cast<double>(std::max<std::size_t>(length, 1)));
    // Amplitude takes 20 dB per factor of ten: at 20 dB, speech at 2000 asks for noise at 200, so
    // noise generated at 1000 gets a gain of 0.2. The floor keeps silent noise from dividing by
    // zero.
    const double gain = speechLevel / std::pow(10.0, signalToNoiseDb / 20.0) / std::max(noiseLevel, 1e-9);
    for (std::size_t i = 0; i < length; ++i) {
        const double mixed = recording.samples[i] + gain * noise[i];
        // Loud sums stop at the 16-bit limits, where a bare cast would wrap 33000 to -32536.
        recording.samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(mixed), -32768L, 32767L));
    }
    return reading;
}

Recording atMicrophoneRate(const Recording& recording) {
    return recording.rate == readingRate ? recording : throughSox(recording, "rate " + std::to_string(readingRate));
}

// Faster speech is shorter, so times are divided: at factor 1.25 a word at 3.5 s moves to 2.8 s.
// Spans and words hold their times separately and both need it; their lines stay.
Reading atTempo(Reading reading, double factor) {
    std::ostringstream effect;
    effect << "tempo -s " << factor;
    reading.recording = throughSox(reading.recording, effect.str());
    for (Recording::Span& span : reading.recording.spans) {
        span.start /= factor;
        span.end /= factor;
    }
    for (SaidWord& word : reading.words) {
        word.start /= factor;
        word.end /= factor;
    }
    return reading;
}

VoiceRun readingRun(const Reading& reading, double stepSeconds) {
    VoiceRun run;
    run.script = reading.script;
    run.recording = reading.recording;
    run.stepSeconds = stepSeconds;
    return run;
}

double longestStandWhileSpeaking(const Track& track, const Reading& reading, double from, double to) {
    double longest = 0;
    std::optional<double> standing;  // the centre of the stand going on
    double firstSaid = -1;           // when a word was first said in it
    for (std::size_t i = 0; i < track.seconds.size(); ++i) {
        const double t = track.seconds[i];
        if (t < from || t > to || !track.centre[i]) continue;
        // Compared with where the stand began, not with the picture before, so a slow creep also
        // ends it once it exceeds half a pixel row.
        if (!standing || std::abs(*track.centre[i] - *standing) > 0.5 / ScrollRuler::lineRows) {
            standing = track.centre[i];
            firstSaid = -1;
        }
        if (reading.speaking(t)) {
            if (firstSaid < 0) firstSaid = t;
            // Updated while a word is being said, so silence after the last word adds nothing but
            // a pause between words counts: words at 10.5 to 11 s and 13 to 13.5 s in one stand
            // give about 3 s.
            longest = std::max(longest, t - firstSaid);
        }
    }
    return longest;
}

double closeForGoodAfter(const Track& track, double from, double to, double within) {
    // Negative means not close at present, so from must not be negative. A picture too far off or
    // without a centre clears it, and the next close one sets it: with from at 10 and close from
    // 12.45 on, the result is 2.45. No picture in the range gives 0.
    double since = from;
    for (std::size_t i = 0; i < track.seconds.size(); ++i) {
        const double t = track.seconds[i];
        if (t < from || t > to) continue;
        if (!track.centre[i] || std::abs(*track.centre[i] - track.spoken[i]) > within) since = -1;
        else if (since < 0) since = t;
    }
    return since < 0 ? 99.0 : since - from;
}

}  // namespace test
