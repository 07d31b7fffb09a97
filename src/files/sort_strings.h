#pragma once

#include <string>
#include <vector>

namespace files {

// Sorts a[1] to a[count] in place (a[0] is not touched) as an iterative
// quicksort with a stack of 16 (low, high) pairs would: byte order of the
// code page 437 codes, a prefix before the longer text; without case, by
// the texts' capitals (a-z folded), not stable. count may be at most 65535,
// which kept that stack within its 16 pairs.
void SORTST(std::vector<std::string>& a, int count, bool caseSensitive);

}  // namespace files
