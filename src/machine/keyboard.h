#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace machine {

// The BIOS keyboard buffer: a ring of 16 words of which one always stays
// free, so it holds 15 keys. Each word is the scan code in the high byte and
// the character code in the low byte, as the BIOS keyboard service gives it.
class Keyboard {
public:
    static constexpr int capacity = 15;

    // False when the buffer is full: the key is lost, as on the PC.
    bool push(std::uint16_t word);
    std::optional<std::uint16_t> take();
    bool empty() const { return head_ == tail_; }
    int size() const { return (tail_ - head_ + slots) % slots; }
    void clear() { head_ = tail_ = 0; }

private:
    static constexpr int slots = capacity + 1;
    std::array<std::uint16_t, slots> ring_{};
    int head_ = 0;
    int tail_ = 0;
};

}  // namespace machine
