/*
 * Puts each arrival either straight into the machine or at the back of one line shared by words
 * and hand-overs, which keeps them in the order they came. Feeding takes one item a call from the
 * front of that line and turns to the sources once it is empty. Words reach the buffer through
 * enter, which tells the listener.
 */
#include "host/common/key_queue.h"

#include <algorithm>

#include "machine/machine.h"

namespace host {

void KeyQueue::arrive(machine::Machine& machine, std::span<const std::uint16_t> words) {
    for (const std::uint16_t word : words) {
        // Once one word waits, those after it wait too: with room for one, A of A, B, C goes in
        // and B and C queue.
        if (waiting_.empty() && !machine.handOverOffered() && machine.keyboard().size() < machine::Keyboard::capacity) {
            enter(machine, word);
        } else {
            waiting_.emplace_back(word);
        }
    }
}

void KeyQueue::arriveTogether(machine::Machine& machine, std::span<const std::uint16_t> words) {
    if (words.size() == 1) return arrive(machine, words);
    waiting_.insert(waiting_.end(), words.begin(), words.end());
}

void KeyQueue::arrive(machine::Machine& machine, machine::HandOver handOver) {
    // The machine keeps it behind the keys already in the buffer.
    if (waiting_.empty() && !machine.handOverOffered()) machine.offerHandOver(std::move(handOver));
    else waiting_.emplace_back(std::move(handOver));
}

bool KeyQueue::feedWaiting(machine::Machine& machine) {
    if (!machine.keyboard().empty() || machine.handOverOffered()) return false;
    if (!waiting_.empty()) {
        if (auto* word = std::get_if<std::uint16_t>(&waiting_.front())) {
            // Copied out first, since pop_front destroys the word that the pointer refers to.
            const std::uint16_t entering = *word;
            waiting_.pop_front();
            enter(machine, entering);
        } else {
            machine.offerHandOver(std::get<machine::HandOver>(std::move(waiting_.front())));
            waiting_.pop_front();
        }
        return true;
    }
    // An earlier source goes first at every call, so a later one is asked only when those before
    // it have no key.
    for (InputSource* source : sources_) {
        if (const auto word = source->takeKey()) {
            enter(machine, *word);
            return true;
        }
    }
    return false;
}

bool KeyQueue::sourceKeysWaiting() const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const InputSource* source) { return source->keysWaiting(); });
}

void KeyQueue::enter(machine::Machine& machine, std::uint16_t word) {
    const bool kept = machine.pushKey(word);
    if (entered_) entered_(word, kept);
}

}  // namespace host
