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
        int straightIn;  // how many went into the buffer as they came
    };
    const Case cases[] = {
        {"a_key_into_an_empty_buffer", 0, 1, 1}, {"fifteen_fill_the_buffer", 0, 15, 15},
        {"the_sixteenth_waits", 0, 16, 15},      {"a_burst_of_forty", 0, 40, 15},
        {"a_full_buffer_takes_none", 15, 3, 0},  {"a_part_full_buffer_takes_its_room", 10, 8, 5},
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

namespace {

// A host as the kit's are at the key polls: the queue is fed at each idle one.
struct FeedingFrontend : test::VirtualFrontend {
    void keyPoll(machine::Machine& machine, bool idle) override {
        VirtualFrontend::keyPoll(machine, idle);
        if (idle) queue.feed(machine);
    }
    host::KeyQueue queue;
};

struct QueuedMachine {
    FeedingFrontend frontend;
    machine::Machine machine{test::TestMachine::config(machine::Adapter::Vga), frontend};
};

constexpr std::uint16_t enter = 0x1C0D;

char character(std::uint16_t word) { return static_cast<char>(word & 0xFF); }

// The editor as far as the queue sees it: a paste is taken before the
// next key is read, and an Enter flushes the type-ahead, as the editor's
// dispatcher does. What it took, in order.
std::string editorTakes(machine::Machine& machine, int polls = 200) {
    std::string took;
    for (int i = 0; i < polls; ++i) {
        if (const auto handOver = machine.takeHandOver()) {
            const bool dropped = handOver->kind == machine::HandOver::Kind::OpenFile;
            took += (dropped ? "{" : "[") + handOver->text + (dropped ? "}" : "]");
            continue;
        }
        const auto word = machine.readKeyWord(false);
        if (!word) continue;
        took += character(*word);
        if (*word == enter) {
            for (int k = 0; k < machine::Keyboard::capacity; ++k) machine.readKeyWord(true);
        }
    }
    return took;
}

std::vector<std::uint16_t> wordsOf(std::string_view text) {
    std::vector<std::uint16_t> list;
    for (const char c : text) list.push_back(c == '\r' ? enter : static_cast<std::uint16_t>(c));
    return list;
}

// Pastes and drops come between the keys typed before and after them,
// however many keys wait.
TEST(KeyQueue, PastesAndDropsTakeTheirPlaceAmongTheKeys) {
    struct Arrival {
        std::string keys;   // typed, or
        const char* paste;  // handed over
        bool drop = false;  // a dropped file's path, not a paste
    };
    struct Case {
        const char* name;
        std::vector<Arrival> arrivals;
        std::string taken;
    };
    const std::string burst = "abcdefghijklmnopqrst";  // more than the buffer holds
    const Case cases[] = {
        {"a_paste_after_a_burst_comes_after_its_last_key",
         {{burst, nullptr}, {"", "P"}, {"xy", nullptr}},
         burst + "[P]xy"},
        {"a_key_typed_just_after_a_paste_waits_for_it", {{"", "P"}, {"x", nullptr}}, "[P]x"},
        {"keys_in_the_buffer_go_first", {{"ab", nullptr}, {"", "P"}, {"c", nullptr}}, "ab[P]c"},
        {"a_second_paste_waits_for_the_first", {{"", "P"}, {"", "Q"}, {"x", nullptr}, {"", "R"}}, "[P][Q]x[R]"},
        {"a_dropped_file_likewise",
         {{burst, nullptr}, {"", "/talk.docx", true}, {"x", nullptr}},
         burst + "{/talk.docx}x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueuedMachine pc;
        for (const Arrival& arrival : c.arrivals) {
            if (arrival.paste) {
                const auto kind = arrival.drop ? machine::HandOver::Kind::OpenFile : machine::HandOver::Kind::Paste;
                pc.frontend.queue.arrive(pc.machine, machine::HandOver{kind, arrival.paste});
            } else pc.frontend.queue.arrive(pc.machine, wordsOf(arrival.keys));
        }
        EXPECT_EQ(editorTakes(pc.machine), c.taken);
        EXPECT_TRUE(pc.frontend.queue.empty());
    }
}

// Where the program takes no paste (the display rolls), the paste is left
// after two idle polls and the key after it goes in only then: the paste
// never lands in the editor that key leads to.
TEST(KeyQueue, APasteLeftUntakenIsGoneBeforeTheKeysAfterIt) {
    QueuedMachine pc;
    machine::Machine& machine = pc.machine;
    pc.frontend.queue.arrive(machine, machine::HandOver{machine::HandOver::Kind::Paste, "P"});
    pc.frontend.queue.arrive(machine, std::uint16_t{0x011B});  // Esc
    int polls = 0;
    std::optional<std::uint16_t> word;
    while (!word && polls < 10) {
        word = machine.readKeyWord(false);
        ++polls;
    }
    ASSERT_EQ(word, 0x011B);
    EXPECT_EQ(polls, 3) << "two idle polls leave the paste, the third takes Esc";
    EXPECT_FALSE(machine.takeHandOver());
}

// Keys that came together (a terminal's paste typed out) all wait their
// turn, so an Enter's flush drops none of them; type-ahead that came as
// it was typed is flushed, as on the PC.
TEST(KeyQueue, KeysThatCameTogetherOutliveTheFlushOfAnEnterAmongThem) {
    const std::string text = "ab\rcdefghijklmnopq\rrs";
    {
        QueuedMachine pc;
        pc.frontend.queue.arriveTogether(pc.machine, wordsOf(text));
        EXPECT_TRUE(pc.machine.keyboard().empty()) << "none straight into the buffer";
        EXPECT_EQ(editorTakes(pc.machine), text);
    }
    {
        QueuedMachine pc;
        pc.frontend.queue.arrive(pc.machine, wordsOf(text));
        EXPECT_EQ(editorTakes(pc.machine), "ab\ropq\rrs") << "the twelve in the buffer behind the Enter are flushed";
    }
    {
        QueuedMachine pc;
        pc.frontend.queue.arriveTogether(pc.machine, wordsOf("x"));
        EXPECT_EQ(pc.machine.keyboard().size(), 1) << "a key alone is typed as it comes";
    }
}

}  // namespace
