#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace host::remote {

// Keys from the network on their way to the keyboard buffer: the server
// adds them, the machine's thread takes one each time the program asks for
// a key and finds none, so a burst never overflows the 15-key buffer.
class KeyQueue {
public:
    static constexpr std::size_t capacity = 65536;

    // Adds all the keys, or none when they would not fit.
    bool pushAll(const std::vector<std::uint16_t>& words);
    std::optional<std::uint16_t> pop();
    bool empty() const;
    // Drops every key waiting; how many there were.
    std::size_t clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::uint16_t> words_;
};

}  // namespace host::remote
