// The BIOS type-ahead buffer: 15 keys, first in first out, a key beyond
// them lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keyboard.h"

namespace {

// steps: 'p' pushes the next word (1, 2, 3, ...), 't' takes one.
// kept: one '1' or '0' a push, whether the buffer took it.
// taken: the words the takes gave, 0 where the buffer was empty.
struct Row {
    const char* name;
    std::string steps;
    std::string kept;
    std::vector<int> taken;
    int sizeAfter;
};

TEST(KeyboardBuffer, HoldsFifteenKeysInOrderAndLosesAnyBeyond) {
    const std::string fifteen(15, 'p');
    const std::vector<int> firstFifteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Row rows[] = {
        {"fifteen_fit", fifteen, std::string(15, '1'), {}, 15},
        {"the_sixteenth_is_lost", fifteen + "p", std::string(15, '1') + "0", {}, 15},
        {"lost_keys_leave_the_kept_ones_in_order", fifteen + "ppp" + std::string(15, 't'), std::string(15, '1') + "000",
         firstFifteen, 0},
        {"a_take_makes_room_for_one_key", fifteen + "tpp", std::string(15, '1') + "10", {1}, 15},
        {"an_empty_buffer_gives_nothing", "tptt", "1", {0, 1, 0}, 0},
        {"round_the_ring",
         std::string(10, 'p') + std::string(10, 't') + fifteen + "p" + std::string(16, 't'),
         std::string(25, '1') + "0",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 0},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        machine::Keyboard keyboard;
        std::string kept;
        std::vector<int> taken;
        std::uint16_t next = 1;
        for (const char step : row.steps) {
            if (step == 'p') kept += keyboard.push(next++) ? '1' : '0';
            if (step == 't') taken.push_back(keyboard.take().value_or(0));
        }
        EXPECT_EQ(kept, row.kept);
        EXPECT_EQ(taken, row.taken);
        EXPECT_EQ(keyboard.size(), row.sizeAfter);
        EXPECT_EQ(keyboard.empty(), row.sizeAfter == 0);
    }
}

}  // namespace
