// The pairing token: made from the system's random bytes, kept in a file,
// compared in constant time, read from a Bearer header.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "host/remote/pairing_token.h"
#include "support/process_usage.h"
#include "support/tape_run.h"

namespace {

using namespace host::remote;

// Follows the pairing token from its making to its use. newPairingToken makes one, plausibleToken
// judges its form, bearerToken takes it out of a header and tokensEqual compares it with the
// expected one. tokenFromFile makes the file when it is missing and otherwise reads the token from
// its first line, giving back a token, an error or a warning beside the token. The file tests work
// in temporary folders, and several check that a message does not repeat what the file holds.
TEST(RemoteToken, IsTwentyTwoUrlSafeCharactersAndNewEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string token = newPairingToken();
        EXPECT_EQ(token.size(), 22u);
        EXPECT_TRUE(plausibleToken(token)) << token;
        seen.insert(token);
    }
    // A set keeps equal strings once, so 50 entries mean that no two tokens were the same.
    EXPECT_EQ(seen.size(), 50u);
}

// A token as given, the one expected, and whether they must count as equal.
struct CompareRow {
    const char* name;
    std::string given;
    std::string expected;
    bool equal;
};

class RemoteTokenCompare : public testing::TestWithParam<CompareRow> {};

TEST_P(RemoteTokenCompare, MatchesOnlyTheSameToken) {
    const CompareRow& row = GetParam();
    EXPECT_EQ(tokensEqual(row.given, row.expected), row.equal);
}

// The NulPadded row passes its length, 23, because a string built from the literal alone would end
// at the NUL and equal the expected token. A comparison that stopped at the NUL would wrongly
// accept it.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteTokenCompare,
    testing::Values(CompareRow{"Same", "abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstuv", true},
                    CompareRow{"LastCharacterDiffers", "abcdefghijklmnopqrstuw", "abcdefghijklmnopqrstuv", false},
                    CompareRow{"FirstCharacterDiffers", "Xbcdefghijklmnopqrstuv", "abcdefghijklmnopqrstuv", false},
                    CompareRow{"Prefix", "abcdefghijk", "abcdefghijklmnopqrstuv", false},
                    CompareRow{"Longer", "abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuv", false},
                    CompareRow{"Empty", "", "abcdefghijklmnopqrstuv", false},
                    CompareRow{"NulPadded", std::string("abcdefghijklmnopqrstuv\0", 23), "abcdefghijklmnopqrstuv",
                               false},
                    CompareRow{"CaseDiffers", "ABCDEFGHIJKLMNOPQRSTUV", "abcdefghijklmnopqrstuv", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BearerRow {
    const char* name;
    const char* header;
    const char* token;  // nullptr for none
};

class RemoteBearer : public testing::TestWithParam<BearerRow> {};

// The scheme may be in any case and spaces around the token are dropped, but a space must follow
// the scheme. "Bearer " with nothing after it gives no token rather than an empty one.
TEST_P(RemoteBearer, ReadsTheTokenOfTheBearerSchemeOnly) {
    const BearerRow& row = GetParam();
    const auto token = bearerToken(row.header);
    if (!row.token) {
        // The token is read only when the expectation fails, and then there is one.
        EXPECT_FALSE(token) << *token;
    } else {
        ASSERT_TRUE(token);
        EXPECT_EQ(*token, row.token);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteBearer,
    testing::Values(BearerRow{"Plain", "Bearer abc", "abc"}, BearerRow{"SchemeInAnyCase", "bEARER abc", "abc"},
                    BearerRow{"SpacesAround", "Bearer   abc  ", "abc"}, BearerRow{"OtherScheme", "Basic abc", nullptr},
                    BearerRow{"NoSpace", "Bearerabc", nullptr}, BearerRow{"NoToken", "Bearer ", nullptr},
                    BearerRow{"SchemeOnly", "Bearer", nullptr}, BearerRow{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteTokenFile, IsMadeOwnerOnlyWhenMissingAndReadBackTheSame) {
    const test::TempDir dir;
    const auto path = dir.path() / "token";
    const TokenFromFile made = tokenFromFile(path);
    ASSERT_TRUE(made.token) << made.error;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.read("token"), *made.token + "\n");
    const TokenFromFile again = tokenFromFile(path);
    ASSERT_TRUE(again.token);
    // The second call must read the file that the first one made, not replace it, or paired pages
    // would lose their token.
    EXPECT_EQ(*again.token, *made.token);
}

TEST(RemoteTokenFile, TakesTheFirstLineOfAFileThatExists) {
    const test::TempDir dir;
    // The line ends in CR LF, and neither character may become part of the token.
    dir.write("token", "kept-token_0123456789\r\nanything else\n");
    const TokenFromFile kept = tokenFromFile(dir.path() / "token");
    ASSERT_TRUE(kept.token) << kept.error;
    EXPECT_EQ(*kept.token, "kept-token_0123456789");
}

TEST(RemoteTokenFile, RefusesAFirstLineThatIsNoTokenWithoutSayingWhatItHolds) {
    const test::TempDir dir;
    for (const std::string line : {"short", "has spaces in it all over", "", "sl/ash/es/are/not/allowed/here"}) {
        dir.write("token", line + "\n");
        const TokenFromFile kept = tokenFromFile(dir.path() / "token");
        EXPECT_FALSE(kept.token) << line;
        EXPECT_NE(kept.error.find("is not a token"), std::string::npos) << kept.error;
        // An empty string is found in every message, so the check below would fail for the empty
        // line.
        if (!line.empty()) {
            EXPECT_EQ(kept.error.find(line), std::string::npos) << kept.error;
        }
    }
}

TEST(RemoteTokenFile, SaysWhyWhenTheFileCannotBeMade) {
    const test::TempDir dir;
    // Only the file is made when missing, not the folder it should be in.
    const TokenFromFile kept = tokenFromFile(dir.path() / "missing-folder" / "token");
    EXPECT_FALSE(kept.token);
    EXPECT_NE(kept.error.find("cannot read or create"), std::string::npos) << kept.error;
}

// A FIFO that nobody writes, a device without end, a file of gigabytes with
// no line end, a folder: each is refused at once, naming what it is, having
// read at most the file's first few kilobytes.
TEST(RemoteTokenFile, RefusesWhatIsNoSmallRegularFileWithoutWaitingOrReadingIt) {
    const test::TempDir dir;
    // Opening a FIFO to read normally waits for a writer, and none comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    dir.write("huge", std::string(40, 'a'));
    // Stretches the file to 3 GiB; the part after the 40 letters reads as zero bytes, with no line
    // end. The LL matters, as 3 << 30 does not fit in a 32-bit int.
    ASSERT_EQ(::truncate((dir.path() / "huge").c_str(), 3LL << 30), 0);
    struct Row {
        std::filesystem::path path;
        const char* says;
    };
    // The huge file is a regular one, so it is refused for its content and not for its kind.
    for (const Row& row :
         {Row{dir.path() / "fifo", "is a named pipe (FIFO), not a file"}, Row{"/dev/zero", "is a device, not a file"},
          Row{dir.path(), "is a folder, not a file"}, Row{dir.path() / "huge", "is not a token"}}) {
        const std::uint64_t before = test::bytesReadSoFar();
        const TokenFromFile kept = tokenFromFile(row.path);
        EXPECT_FALSE(kept.token) << row.path;
        EXPECT_NE(kept.error.find(row.says), std::string::npos) << kept.error;
        // The counter runs on over all rows, so the difference from before the call is what this
        // row read.
        EXPECT_LE(test::bytesReadSoFar() - before, 2 * tokenFileLimit) << row.path;
    }
}

TEST(RemoteTokenFile, WarnsWhenOthersCanReadIt) {
    const test::TempDir dir;
    dir.write("token", "kept-token_0123456789\n");
    const auto path = dir.path() / "token";
    // Read permission for both, for the group alone and for the others alone: either bit is enough
    // to warn.
    for (const mode_t mode : {0644, 0640, 0604}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const TokenFromFile kept = tokenFromFile(path);
        // The warning comes beside the token; the file is still used.
        ASSERT_TRUE(kept.token) << kept.error;
        EXPECT_NE(kept.warning.find("can be read by others"), std::string::npos) << mode;
        EXPECT_EQ(kept.warning.find(*kept.token), std::string::npos) << kept.warning;
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Taking the permission away ends the warning, so it follows the file's present mode.
    EXPECT_EQ(tokenFromFile(path).warning, "");
}

}  // namespace
