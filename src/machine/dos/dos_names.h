#pragma once

#include <array>
#include <string>
#include <string_view>

// The rules of DOS file names: which characters a name may hold, the 8.3
// form, the names generated for host names that do not fit, and wildcards.
namespace machine::dos {

// Upper-cases a to z and nothing else, as DOS does with names.
std::string upperDos(std::string_view text);

// A character DOS accepts in a file name (besides the one dot).
bool isDosNameCharacter(char c);

// Whether a host name fits 8.3 as it stands: one to eight name characters,
// optionally a dot and one to three extension characters, all of them
// characters DOS accepts (letters of either case).
bool fits83(std::string_view name);

// A name as DOS reads a typed one: upper case, the name cut to 8 characters
// and the extension to 3 ("speechdraft.srl" is SPEECHDR.SRL).
std::string typedDosName(std::string_view typed);

// Whether a typed name can name a new file: no wildcard, no character DOS
// forbids, a name part that is not empty.
bool isCreatableName(std::string_view dosName);

// The generated name of a host name that does not fit: up to six characters
// of the name, "~N", up to three of the extension, characters DOS forbids
// replaced by "_" ("speech draft.txt", 1 -> SPEECH~1.TXT).
std::string shortName(std::string_view hostName, int number);

// Whether a DOS name matches a search pattern such as "*.*", "*.SRL" or
// "A?.TXT", field by field as DOS compares them.
bool matchesPattern(std::string_view pattern, std::string_view dosName);

// A search pattern made ready once for many names.
class SearchPattern {
public:
    explicit SearchPattern(std::string_view pattern);
    bool matches(std::string_view dosName) const;

private:
    std::array<char, 11> fields_;
};

}  // namespace machine::dos
