#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "voice/recogniser.h"

namespace voice {

// A recogniser with PocketSphinx: the acoustic model in model, words
// looked up in the pronouncing dictionary. Null with a fault when either is
// missing. It listens for a script with a language model made of the
// script's words; given a general language model instead (the one the
// model's package has for all of English), it listens for any word of the
// dictionary with that, which the benchmarks compare.
std::unique_ptr<Recogniser> openPocketSphinx(const std::filesystem::path& model,
                                             const std::filesystem::path& dictionary, std::string& fault,
                                             const std::filesystem::path& generalLanguageModel = {});

}  // namespace voice
