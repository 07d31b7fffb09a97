#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "voice/recogniser.h"

namespace voice {

// A recogniser with PocketSphinx: the acoustic model in model, words
// looked up in the pronouncing dictionary. Null with a fault when either is
// missing or the model does not load.
std::unique_ptr<Recogniser> openPocketSphinx(const std::filesystem::path& model,
                                             const std::filesystem::path& dictionary, std::string& fault);

}  // namespace voice
