/*
 * A ring of key words, taken oldest first; a push to a full ring is refused and changes nothing.
 */
#include "machine/keyboard.h"

namespace machine {

bool Keyboard::push(std::uint16_t word) {
    const int next = (tail_ + 1) % slots;
    // One slot always stays free, so the ring holds at most slots - 1 words.
    if (next == head_) return false;
    ring_[tail_] = word;
    tail_ = next;
    return true;
}

std::optional<std::uint16_t> Keyboard::take() {
    if (empty()) return std::nullopt;
    const std::uint16_t word = ring_[head_];
    head_ = (head_ + 1) % slots;
    return word;
}

}  // namespace machine
