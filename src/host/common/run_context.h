#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/document_readers.h"
#include "voice/voice_engine.h"

namespace host {

class InputSource;
class RunObserver;

// What a run is given besides its options, made before a host starts: the
// tape's contents, how this build opens a voice and reads documents, and
// the parts that stand beside the host (the server: an observer of the run,
// and a source of keys and of the countdown and the speed). Not owned: each
// lives as long as the run.
struct RunContext {
    std::optional<std::string> tapeText;              // --tape's contents, read before a host starts
    voice::VoiceOpener openVoice = nullptr;           // none without the voice engine
    documents::ReaderOpener openDocuments = nullptr;  // how this build reads documents; none: they are refused
    std::vector<RunObserver*> observers;
    std::vector<InputSource*> inputSources;
};

// A run that plays this tape, with nothing beside the host.
inline RunContext tapeRun(std::string tapeText) {
    RunContext context;
    context.tapeText = std::move(tapeText);
    return context;
}

}  // namespace host
