#pragma once

#include <string>
#include <vector>

namespace files {

// Sorts a[1] to a[count] in place (a[0] is not touched): an iterative
// quicksort with a stack of 16 (low, high) pairs. Byte order of the code
// page 437 codes; a prefix sorts before the longer text. Not stable.
// count may be at most 65535, which keeps the stack within its 16 pairs.
void SORTST(std::vector<std::string>& a, int count, bool caseSensitive);

}  // namespace files
