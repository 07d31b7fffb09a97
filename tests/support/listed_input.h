#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "host/common/input_source.h"

namespace test {

// An input source such as the server is: keys given in advance, taken one
// at a time, and what steering it does, counted.
class ListedInput : public host::InputSource {
public:
    explicit ListedInput(std::deque<std::uint16_t> keys, std::function<void(program::Program&)> steering = {})
        : keys_(std::move(keys)), steering_(std::move(steering)) {}
    std::optional<std::uint16_t> takeKey() override {
        if (keys_.empty()) return std::nullopt;
        const std::uint16_t word = keys_.front();
        keys_.pop_front();
        return word;
    }
    bool keysWaiting() const override { return !keys_.empty(); }
    void steer(program::Program& program) override {
        ++steered;
        if (steering_) steering_(program);
    }
    void onKeysQueued(std::function<void()> wake) override { woken = static_cast<bool>(wake); }

    int steered = 0;
    bool woken = false;  // a wake is set

private:
    std::deque<std::uint16_t> keys_;
    std::function<void(program::Program&)> steering_;
};

}  // namespace test
