#include "host/common/key_queue.h"

#include <algorithm>

#include "machine/machine.h"

namespace host {

void KeyQueue::arrive(machine::Machine& machine, std::span<const std::uint16_t> words) {
    for (const std::uint16_t word : words) {
        if (waiting_.empty() && machine.keyboard().size() < machine::Keyboard::capacity) enter(machine, word);
        else waiting_.push_back(word);
    }
}

bool KeyQueue::feedWaiting(machine::Machine& machine) {
    if (!machine.keyboard().empty()) return false;
    if (!waiting_.empty()) {
        const std::uint16_t word = waiting_.front();
        waiting_.pop_front();
        enter(machine, word);
        return true;
    }
    for (InputSource* source : sources_) {
        if (const auto word = source->takeKey()) {
            enter(machine, *word);
            return true;
        }
    }
    return false;
}

bool KeyQueue::sourceKeysWaiting() const {
    return std::any_of(sources_.begin(), sources_.end(), [](const InputSource* source) { return source->keysWaiting(); });
}

void KeyQueue::enter(machine::Machine& machine, std::uint16_t word) {
    const bool kept = machine.pushKey(word);
    if (entered_) entered_(word, kept);
}

}  // namespace host
