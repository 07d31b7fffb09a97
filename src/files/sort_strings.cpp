#include "files/sort_strings.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace files {

namespace {

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return result;
}

// Byte order of unsigned codes; the shorter text first when one is a prefix.
int compareBytes(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < common; ++k) {
        const auto x = static_cast<unsigned char>(a[k]);
        const auto y = static_cast<unsigned char>(b[k]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

struct Range {
    int low;
    int high;
};

// The iterative quicksort itself: where two texts differ but fold to the
// same capitals, the order of its exchanges decides between them, which no
// library sort reproduces.
void quicksortFolded(std::vector<std::string>& a, int count) {
    const auto compare = [](const std::string& x, const std::string& y) {
        return compareBytes(upperAscii(x), upperAscii(y));
    };

    std::array<Range, 16> stack{};
    int depth = 0;
    stack[depth++] = {1, count};
    while (depth > 0) {
        auto [lo, hi] = stack[--depth];
        while (lo < hi) {
            int i = lo;
            int j = hi;
            const std::string pivot = a[static_cast<std::size_t>((lo + hi) / 2)];
            do {
                while (compare(a[static_cast<std::size_t>(i)], pivot) < 0) ++i;
                while (compare(a[static_cast<std::size_t>(j)], pivot) > 0) --j;
                if (j >= i) {
                    std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (j >= i);
            // The larger part waits on the stack, the smaller goes on: each
            // pushed part is at most half of its parent, so 16 pairs suffice.
            if (j - lo < hi - i) {
                if (i < hi) stack[static_cast<std::size_t>(depth++)] = {i, hi};
                hi = j;
            } else {
                if (lo < j) stack[static_cast<std::size_t>(depth++)] = {lo, j};
                lo = i;
            }
        }
    }
}

}  // namespace

void SORTST(std::vector<std::string>& a, int count, bool caseSensitive) {
    if (count < 2) return;
    if (count > 65535 || static_cast<std::size_t>(count) >= a.size()) {
        throw std::length_error("SORTST: count outside the array");
    }
    if (!caseSensitive) {
        quicksortFolded(a, count);
        return;
    }
    // std::string orders by unsigned bytes, a prefix first: the quicksort's
    // order. Texts that compare equal are the same bytes, so which of them
    // lands where cannot show, and the result is the quicksort's exactly.
    std::sort(a.begin() + 1, a.begin() + 1 + count);
}

}  // namespace files
