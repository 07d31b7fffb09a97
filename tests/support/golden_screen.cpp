/*
 * Turns a screen's name into two files, text and attributes, and either rewrites them or checks a
 * test's result against them. The environment is looked at on each comparison, and that one answer
 * decides between writing both files and reading both. Reading throws when a file cannot be
 * opened, so an absent screen stops the test and does not pass as an empty one.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace test {

namespace {

std::filesystem::path screenPath(const std::string& name, const char* extension) {
    return std::filesystem::path(SCRIPTROLLER_TEST_SCREENS) / (name + extension);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("no committed screen " + path.string() +
                                 " (SCRIPTROLLER_REGENERATE_SCREENS=1 makes it)");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written apart and renamed into place: tests that run at the same time and
// read the file see it whole, old or new.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The process id keeps two processes that write the same screen from sharing one pending file.
    const std::filesystem::path pending = path.string() + ".new" + std::to_string(::getpid());
    {
        std::ofstream out(pending, std::ios::binary);
        out << text;
        // Buffered bytes may fail only when they are flushed, so the check comes after it; a throw
        // here leaves the old screen untouched.
        if (!out.flush()) throw std::runtime_error("cannot write " + pending.string());
    }
    std::filesystem::rename(pending, path);
}

}  // namespace

bool regeneratingScreens() {
    const char* value = std::getenv("SCRIPTROLLER_REGENERATE_SCREENS");
    // Exactly "1" switches writing on; "0", "true" or an empty value still compare.
    return value && std::string(value) == "1";
}

ExpectedScreen goldenScreen(const std::string& name) {
    return ExpectedScreen::fromTexts(readFile(screenPath(name, ".screen")), readFile(screenPath(name, ".attrs")));
}

void expectGoldenScreen(const std::string& name, const std::string& screen, const std::string& attrs) {
    if (regeneratingScreens()) {
        writeFile(screenPath(name, ".screen"), screen);
        writeFile(screenPath(name, ".attrs"), attrs);
        return;
    }
    const std::string expectedScreen = readFile(screenPath(name, ".screen"));
    const std::string expectedAttrs = readFile(screenPath(name, ".attrs"));
    EXPECT_TRUE(screen == expectedScreen) << name << ".screen: " << firstDifference(expectedScreen, screen);
    EXPECT_TRUE(attrs == expectedAttrs) << name << ".attrs: " << firstDifference(expectedAttrs, attrs);
}

}  // namespace test
