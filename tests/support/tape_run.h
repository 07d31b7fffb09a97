#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/common/bitmap.h"

// Runs the real program headless in this process, driven by a tape, in a
// fresh temporary directory that is also its working directory.
namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct TapeResult {
    int status = 0;
    std::string diagnostics;  // what the run wrote to standard error, bells included
    int bells() const;
    std::string messages() const;  // diagnostics without the bells
};

// The picture the headless host shows once the tape is played, with this
// SETUP.DAT; nullopt when there is none (a text mode).
std::optional<host::Bitmap> headlessPicture(const std::string& setup, const std::string& tape);

// Host options as on the command line (e.g. "--adapter", "ega", "--", "h").
// The working directory is the TempDir unless the options say otherwise.
TapeResult runTape(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options = {});

// The same, but once the tape is played the run ends as SIGTERM ends a
// visible host's run: the host saves the script to a recovery file and says
// where (status 143).
TapeResult runTapeThenSignal(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options = {});

// The same, but once the tape is played a platform call fails with a DOS
// error that no handler of the program covers (21, the drive is not ready):
// the program saves the script and ends with its fatal report (status 1).
TapeResult runTapeThenFatalError(const TempDir& dir, const std::string& tape,
                                 const std::vector<std::string>& options = {});

}  // namespace test
