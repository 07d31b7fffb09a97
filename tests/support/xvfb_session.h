#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A virtual X display for the window's tests, and the program in a window on it.
namespace test {

class XvfbSession {
public:
    // Starts Xvfb on a free display with a screen of this size (WIDTHxHEIGHTxDEPTH);
    // ok() is false (with why()) when it cannot.
    explicit XvfbSession(const std::string& screen = "1024x768x24");
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool ok() const { return pid_ > 0; }
    const std::string& why() const { return why_; }
    const std::string& display() const { return display_; }

private:
    int pid_ = -1;
    std::string display_;
    std::string why_;
};

// Whether a program is on PATH.
bool haveProgram(const std::string& name);

// Runs a shell command with DISPLAY set; gives its standard output, or nullopt when it fails.
std::optional<std::string> runWithDisplay(const std::string& display, const std::string& command);

// A child process in its own directory with extra environment variables.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                 const std::map<std::string, std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int pid() const { return pid_; }
    void signal(int number) const;
    // The exit status (128 + signal when killed), or nullopt when it has not ended within the time.
    std::optional<int> waitForExit(double seconds);

private:
    int pid_ = -1;
    std::optional<int> status_;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    unsigned colour(int x, int y) const;  // 0xRRGGBB
};

// Parses a binary PPM (P6, maxval 255).
std::optional<RgbImage> parsePpm(const std::string& bytes);

}  // namespace test
