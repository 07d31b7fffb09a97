/*
 * A double-ended queue behind one mutex, which every method holds for its whole run.
 */
#include "host/remote/key_queue.h"

namespace host::remote {

bool KeyQueue::pushAll(const std::vector<std::uint16_t>& words) {
    const std::lock_guard lock(mutex_);
    // The check and the insert share one lock, so no other push can take the room between them:
    // with 65530 keys waiting, six more fit and seven are all refused.
    if (words_.size() + words.size() > capacity) return false;
    words_.insert(words_.end(), words.begin(), words.end());
    return true;
}

std::optional<std::uint16_t> KeyQueue::pop() {
    const std::lock_guard lock(mutex_);
    if (words_.empty()) return std::nullopt;
    const std::uint16_t word = words_.front();
    words_.pop_front();
    return word;
}

std::size_t KeyQueue::clear() {
    const std::lock_guard lock(mutex_);
    const std::size_t count = words_.size();
    words_.clear();
    return count;
}

bool KeyQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return words_.empty();
}

}  // namespace host::remote
