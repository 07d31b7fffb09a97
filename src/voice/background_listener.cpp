#include <condition_variable>
#include <mutex>
#include <thread>

#include "voice/direct_listener.h"

namespace voice {

namespace {

// A direct listener on a thread of its own. The caller's thread only queues
// samples and copies out what has been heard; it waits for the recogniser
// only when the script changes or listening starts afresh.
class BackgroundListener : public Listener {
public:
    explicit BackgroundListener(std::unique_ptr<Recogniser> recogniser)
        : inner_(std::move(recogniser)), worker_([this] { run(); }) {}

    ~BackgroundListener() override {
        {
            const std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    ScriptFit useScript(std::span<const std::string> words) override {
        const std::lock_guard recognising(recogniserMutex_);
        dropQueue();
        ScriptFit fit = inner_.useScript(words);
        publish();
        return fit;
    }

    void restart() override {
        const std::lock_guard recognising(recogniserMutex_);
        dropQueue();
        inner_.restart();
        publish();
    }

    // Settling takes the recogniser as long as recognising the sound would:
    // the worker does it before the samples that follow.
    void settle(std::vector<std::int16_t> samples) override {
        if (samples.empty()) return;
        {
            const std::lock_guard lock(queueMutex_);
            settling_ = std::move(samples);
        }
        wake_.notify_one();
    }

    void hear(std::vector<std::int16_t> samples) override {
        if (samples.empty()) return;
        {
            const std::lock_guard lock(queueMutex_);
            queue_.insert(queue_.end(), samples.begin(), samples.end());
        }
        wake_.notify_one();
    }

    Hearing take() override {
        const std::lock_guard lock(heardMutex_);
        Hearing taken = heard_;
        heard_.utterances.clear();
        taken.utterances.push_back(current_);
        return taken;
    }

private:
    // Samples queued before a restart belong to what is forgotten, even
    // those the worker has already taken from the queue.
    void dropQueue() {
        const std::lock_guard lock(queueMutex_);
        queue_.clear();
        settling_.clear();
        ++generation_;
    }

    bool stale(std::uint64_t generation) {
        const std::lock_guard lock(queueMutex_);
        return generation != generation_;
    }

    // Moves what the inner listener has heard to where take() finds it.
    void publish() {
        Hearing hearing = inner_.take();
        const std::lock_guard lock(heardMutex_);
        current_ = hearing.utterances.back();
        hearing.utterances.pop_back();
        for (Utterance& ended : hearing.utterances) heard_.utterances.push_back(std::move(ended));
        heard_.samples = hearing.samples;
        heard_.lastWordEndSample = hearing.lastWordEndSample;
    }

    void run() {
        for (;;) {
            std::vector<std::int16_t> samples;
            std::vector<std::int16_t> settling;
            std::uint64_t generation = 0;
            {
                std::unique_lock lock(queueMutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !settling_.empty(); });
                if (stopping_) return;
                settling.swap(settling_);
                samples.swap(queue_);
                generation = generation_;
            }
            const std::lock_guard recognising(recogniserMutex_);
            if (stale(generation)) continue;
            if (!settling.empty()) inner_.settle(std::move(settling));
            inner_.hear(std::move(samples));
            publish();
        }
    }

    DirectListener inner_;
    std::mutex recogniserMutex_;  // held while the inner listener works
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::vector<std::int16_t> queue_;
    std::vector<std::int16_t> settling_;  // sound to settle on before the queue
    bool stopping_ = false;
    std::uint64_t generation_ = 0;
    std::mutex heardMutex_;
    Hearing heard_;
    Utterance current_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<Listener> backgroundListener(std::unique_ptr<Recogniser> recogniser) {
    return std::make_unique<BackgroundListener>(std::move(recogniser));
}

}  // namespace voice
