// The host's one key queue: keys go into the 15-key buffer as they come
// while it has room; the rest wait and go in one at a time, each when the
// program asks for a key and finds the buffer empty, so none is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/key_queue.h"
#include "support/listed_input.h"
#include "support/virtual_frontend.h"

namespace {

std::vector<std::uint16_t> words(int from, int count) {
    std::vector<std::uint16_t> list;
    for (int i = 0; i < count; ++i) list.push_back(static_cast<std::uint16_t>(from + i));
    return list;
}

std::vector<std::uint16_t> drain(machine::Machine& machine) {
    std::vector<std::uint16_t> taken;
    while (!machine.keyboard().empty()) taken.push_back(*machine.readKeyWord(false));
    return taken;
}

TEST(KeyQueue, KeysGoInWhileTheBufferHasRoomAndTheRestWaitForTheProgram) {
    struct Case {
        const char* name;
        int alreadyInBuffer;  // keys the program has not read yet
        int arriving;
        int straightIn;       // how many went into the buffer as they came
    };
    const Case cases[] = {
        {"a_key_into_an_empty_buffer", 0, 1, 1},
        {"fifteen_fill_the_buffer", 0, 15, 15},
        {"the_sixteenth_waits", 0, 16, 15},
        {"a_burst_of_forty", 0, 40, 15},
        {"a_full_buffer_takes_none", 15, 3, 0},
        {"a_part_full_buffer_takes_its_room", 10, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestMachine tested;
        machine::Machine& machine = tested.machine;
        for (int i = 0; i < c.alreadyInBuffer; ++i) machine.pushKey(0x0100);
        host::KeyQueue queue;
        std::vector<std::uint16_t> entered;
        queue.onEntered([&](std::uint16_t word, bool kept) {
            EXPECT_TRUE(kept);
            entered.push_back(word);
        });
        queue.arrive(machine, words(1, c.arriving));
        EXPECT_EQ(entered, words(1, c.straightIn));
        EXPECT_EQ(queue.waiting(), static_cast<std::size_t>(c.arriving - c.straightIn));

        // The program reads what is in the buffer; then each poll that finds
        // it empty takes the next waiting key, and only one.
        drain(machine);
        std::vector<std::uint16_t> typed = words(1, c.straightIn);
        while (!queue.empty()) {
            ASSERT_TRUE(queue.feed(machine));
            EXPECT_FALSE(queue.feed(machine)) << "a second key while the first is unread";
            const std::vector<std::uint16_t> read = drain(machine);
            ASSERT_EQ(read.size(), 1u);
            typed.push_back(read.front());
        }
        EXPECT_EQ(typed, words(1, c.arriving)) << "every key, in order";
        EXPECT_EQ(entered, words(1, c.arriving));
        EXPECT_FALSE(queue.feed(machine));
    }
}

TEST(KeyQueue, AKeyThatComesWhileOthersWaitGoesBehindThem) {
    test::TestMachine tested;
    machine::Machine& machine = tested.machine;
    host::KeyQueue queue;
    queue.arrive(machine, words(1, 16));
    drain(machine);
    queue.arrive(machine, 100);  // the buffer is empty, but key 16 came first
    EXPECT_TRUE(machine.keyboard().empty());
    ASSERT_TRUE(queue.feed(machine));
    EXPECT_EQ(drain(machine), words(16, 1));
    ASSERT_TRUE(queue.feed(machine));
    EXPECT_EQ(drain(machine), std::vector<std::uint16_t>{100});
}

TEST(KeyQueue, ASourcesKeysFollowTheQueuesOwnOneAtATime) {
    test::TestMachine tested;
    machine::Machine& machine = tested.machine;
    test::ListedInput network({50, 51});
    host::KeyQueue queue;
    queue.setSources({&network});
    EXPECT_FALSE(queue.empty()) << "keys wait at the source";
    queue.arrive(machine, words(1, 16));
    drain(machine);
    std::vector<std::uint16_t> typed;
    while (queue.feed(machine)) {
        const std::vector<std::uint16_t> read = drain(machine);
        typed.insert(typed.end(), read.begin(), read.end());
    }
    EXPECT_EQ(typed, (std::vector<std::uint16_t>{16, 50, 51}));
    EXPECT_TRUE(queue.empty());
}

}  // namespace
