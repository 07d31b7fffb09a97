#include "voice/engine/pocketsphinx_recogniser.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <unistd.h>

#include "machine/microphone.h"
#include "voice/language_model.h"
#include "voice/pronunciations.h"

namespace voice {

namespace {

// The acoustic model's frames: 100 a second.
constexpr std::int64_t samplesPerFrame = machine::microphoneRate / 100;
// Frames of speech the decoder's cepstral mean must have heard before it is
// brought up to date as it hears.
constexpr int liveMeanFrames = 100;
// What a model folder must hold for PocketSphinx to load it.
constexpr std::array<const char*, 5> modelFiles{"mdef", "means", "variances", "transition_matrices", "feat.params"};

struct DecoderFree {
    void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};
using Decoder = std::unique_ptr<ps_decoder_t, DecoderFree>;

// A file of our own in the temporary folder, created for us alone and
// removed when done; the decoder reads the script's dictionary and model
// from files.
class TemporaryFile {
public:
    TemporaryFile(const std::string& content, const char* suffix) {
        std::string pattern = (std::filesystem::temp_directory_path() / "scriptroller-voice-XXXXXX").string() + suffix;
        // mkstemps fills in the six X's within pattern itself and needs the suffix length to find
        // them; pattern then holds the real name.
        const int descriptor = ::mkstemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(suffix)));
        if (descriptor < 0) return;
        // Set once the file exists, so that the destructor removes it even when the writing below
        // falls short.
        path_ = pattern;
        std::size_t written = 0;
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // error leaves written short and ok_ false.
        while (written < content.size()) {
            const ssize_t n = ::write(descriptor, content.data() + written, content.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::close(descriptor);
        ok_ = written == content.size();
    }
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool ok_ = false;
};

// Sentence marks such as <s> and noise entries begin with one of these signs and are no words of
// the script. The test for empty comes first because word[0] needs a character.
bool isFiller(std::string_view word) { return word.empty() || word[0] == '<' || word[0] == '[' || word[0] == '+'; }

// A new decoder on the model with the given dictionary and language model.
Decoder makeDecoder(const std::filesystem::path& model, const std::string& dictionaryPath,
                    const std::string& languageModelPath) {
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict", dictionaryPath.c_str(),
                                   "-lm", languageModelPath.c_str(), "-logfn", "/dev/null", nullptr);
    if (!config) return nullptr;
    Decoder decoder(ps_init(config));
    cmd_ln_free_r(config);
    return decoder;
}

class PocketSphinxRecogniser : public Recogniser {
public:
    PocketSphinxRecogniser(std::filesystem::path model, std::filesystem::path dictionary,
                           std::filesystem::path generalLanguageModel)
        : model_(std::move(model)), dictionary_(std::move(dictionary)), general_(std::move(generalLanguageModel)) {}

    ScriptFit useScript(std::span<const std::string> words) override {
        keepChannel();
        decoder_.reset();
        ScriptFit fit;
        std::ifstream dictionary(dictionary_);
        if (!dictionary) {
            fit.fault = "the pronouncing dictionary '" + dictionary_.string() + "' cannot be read";
            return fit;
        }
        const std::set<std::string> wanted(words.begin(), words.end());
        const Pronunciations found = pronunciationsOf(dictionary, wanted);
        fit.unsayable = found.missing;
        std::vector<std::string> sayable;
        for (const std::string& word : words) {
            if (!found.missing.contains(word)) sayable.push_back(word);
        }
        if (sayable.empty()) {
            fit.fault = "no word of the script is in the pronouncing dictionary";
            return fit;
        }
        if (!general_.empty()) {
            decoder_ = makeDecoder(model_, dictionary_.string(), general_.string());
            inUtterance_ = false;
            restoreChannel();
            fit.ready = decoder_ != nullptr;
            if (!decoder_) fit.fault = "the language model '" + general_.string() + "' does not load";
            return fit;
        }
        const TemporaryFile dictionaryFile(found.dictionary, ".dict");
        const TemporaryFile modelFile(scriptLanguageModel(sayable), ".lm");
        if (!dictionaryFile.ok() || !modelFile.ok()) {
            fit.fault = "cannot write the script's language model to the temporary folder";
            return fit;
        }
        decoder_ = makeDecoder(model_, dictionaryFile.path(), modelFile.path());
        if (!decoder_) {
            fit.fault = "the speech model in '" + model_.string() + "' does not load";
            return fit;
        }
        inUtterance_ = false;
        restoreChannel();
        fit.ready = true;
        return fit;
    }

    void startStream() override {
        if (!decoder_) return;
        endOpenUtterance();
        ps_start_stream(decoder_.get());
    }

    void settle(std::span<const std::int16_t> samples) override {
        if (!decoder_ || samples.empty()) return;
        // An utterance of its own: its end is where the decoder takes the
        // cepstral mean of what it heard as its estimate of the channel.
        startStream();
        startUtterance();
        ps_process_raw(decoder_.get(), samples.data(), samples.size(), FALSE, FALSE);
        endOpenUtterance();
    }

    void startUtterance() override {
        if (!decoder_) return;
        endOpenUtterance();
        inUtterance_ = ps_start_utt(decoder_.get()) == 0;
    }

    void feed(std::span<const std::int16_t> samples) override {
        if (!decoder_ || samples.empty()) return;
        ps_process_raw(decoder_.get(), samples.data(), samples.size(), FALSE, FALSE);
        // The decoder takes a new cepstral mean only at an utterance's end,
        // so that a whole first utterance would be heard through the model's
        // own idea of the channel (a telephone line's first sentence is
        // lost): until it has learnt the channel, the mean follows what it
        // hears from a second of speech on.
        feat_t* feat = ps_get_feat(decoder_.get());
        if (!channelKnown_ && feat && feat->cmn_struct && feat->cmn_struct->nframe >= liveMeanFrames) {
            cmn_live_update(feat->cmn_struct);
        }
    }

    bool inSpeech() override { return decoder_ && ps_get_in_speech(decoder_.get()) != 0; }

    Hypothesis hypothesis() override { return current(); }

    Hypothesis endUtterance() override {
        if (!decoder_) return {};
        endOpenUtterance();
        return current();
    }

private:
    // The decoder refuses to start an utterance while one is open.
    void endOpenUtterance() {
        if (inUtterance_ && decoder_) {
            ps_end_utt(decoder_.get());
            const feat_t* feat = ps_get_feat(decoder_.get());
            if (feat && feat->cmn_struct && feat->cmn_struct->nframe >= liveMeanFrames) channelKnown_ = true;
        }
        inUtterance_ = false;
    }

    // A new decoder starts from the model's own estimate of the channel;
    // the one learnt on this microphone is carried over to it.
    void keepChannel() {
        if (!decoder_) return;
        endOpenUtterance();
        const feat_t* feat = ps_get_feat(decoder_.get());
        if (!feat || !feat->cmn_struct) return;
        channel_.assign(static_cast<std::size_t>(feat->cmn_struct->veclen), 0);
        cmn_live_get(feat->cmn_struct, channel_.data());
    }

    void restoreChannel() {
        channelKnown_ = false;
        if (!decoder_ || channel_.empty()) return;
        const feat_t* feat = ps_get_feat(decoder_.get());
        if (!feat || !feat->cmn_struct || static_cast<std::size_t>(feat->cmn_struct->veclen) != channel_.size()) return;
        cmn_live_set(feat->cmn_struct, channel_.data());
        channelKnown_ = true;
    }

    // ps_seg_next frees the iterator at the end of the list; leaving the loop early would need
    // ps_seg_free.
    Hypothesis current() {
        Hypothesis heard;
        if (!decoder_) return heard;
        // The segments hold the words with their frames (stream-wide since
        // the stream started), variants marked "word(2)", and the fillers.
        for (ps_seg_t* segment = ps_seg_iter(decoder_.get()); segment; segment = ps_seg_next(segment)) {
            std::string_view word = ps_seg_word(segment);
            if (isFiller(word)) continue;
            // "read(2)" becomes "read", the spelling the script has. A bracket in first place is
            // left alone, as cutting there would leave nothing.
            if (const std::size_t open = word.find('('); open != std::string_view::npos && open > 0) {
                word = word.substr(0, open);
            }
            int first = 0;
            int last = 0;
            ps_seg_frames(segment, &first, &last);
            heard.words.emplace_back(word);
            // The last frame belongs to the word, hence the one added: at 16000 samples a second a
            // frame is 160, and a word whose last frame is 49 ends at sample 8000. Each word
            // overwrites this, so the final one's end remains.
            heard.lastWordEndSample = (static_cast<std::int64_t>(last) + 1) * samplesPerFrame;
        }
        return heard;
    }

    std::filesystem::path model_;
    std::filesystem::path dictionary_;
    std::filesystem::path general_;
    Decoder decoder_;
    std::vector<mfcc_t> channel_;  // the cepstral mean last learnt, empty before
    bool inUtterance_ = false;
    bool channelKnown_ = false;  // the mean has been learnt from a second of speech, or carried over
};

}  // namespace

std::unique_ptr<Recogniser> openPocketSphinx(const std::filesystem::path& model,
                                             const std::filesystem::path& dictionary, std::string& fault,
                                             const std::filesystem::path& generalLanguageModel) {
    // The library reports on standard error unless told not to; a headless
    // run keeps standard error for the bell and its own messages.
    err_set_logfp(nullptr);
    std::error_code error;
    if (!std::filesystem::is_directory(model, error)) {
        fault = "the speech model '" + model.string() + "' is missing";
        return nullptr;
    }
    for (const char* name : modelFiles) {
        if (!std::filesystem::is_regular_file(model / name, error)) {
            fault = "the speech model '" + model.string() + "' lacks its file '" + name + "'";
            return nullptr;
        }
    }
    if (!std::filesystem::is_regular_file(dictionary, error) || !std::ifstream(dictionary)) {
        fault = "the pronouncing dictionary '" + dictionary.string() + "' is missing";
        return nullptr;
    }
    // No decoder is made here, so a model whose files are present but do not load shows up in
    // useScript.
    return std::make_unique<PocketSphinxRecogniser>(model, dictionary, generalLanguageModel);
}

}  // namespace voice
