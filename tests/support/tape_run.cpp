/*
 * Runs the program inside the test process on a tape of input and collects its exit status and
 * diagnostics. The run functions share the same way of making options and context from a temporary
 * folder and a tape. A plain run goes straight to the headless host; the other two put in a
 * frontend that catches the tape's end during a poll and throws something else in its place. Files
 * pass between test and program through the folder, which goes when its TempDir does.
 */
#include "support/tape_run.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "documents/readers/readers.h"
#include "host/common/pbm.h"
#include "host/common/run_program.h"
#include "host/headless/headless_frontend.h"
#include "host/headless/run_headless.h"
#include "machine/dos_error.h"
#include "machine/power_off.h"
#include "support/headless_options.h"

namespace test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // folders within one apart, across threads too. An id can come round again, so a folder left
    // under the same name is cleared first.
    path_ = std::filesystem::temp_directory_path() /
            ("scriptroller-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code error;
    // With an error code this reports failure without throwing, which in a destructor would end
    // the process.
    std::filesystem::remove_all(path_, error);
}

// The name may include folders, which are made as needed; a file already there is replaced. Binary
// mode keeps line ends as given.
void TempDir::write(const std::string& name, const std::string& content) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // A comparison with the expected text then fails showing which file was missing; exists()
    // tells the cases apart.
    if (!in) return "<missing " + name + ">";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

int TapeResult::bells() const { return static_cast<int>(std::count(diagnostics.begin(), diagnostics.end(), '\a')); }

std::string TapeResult::messages() const {
    std::string text = diagnostics;
    text.erase(std::remove(text.begin(), text.end(), '\a'), text.end());
    return text;
}

host::HostOptions headlessOptions(const TempDir& dir, const std::vector<std::string>& options) {
    // Put first, because the options may end in "--" and a command tail.
    std::vector<std::string> arguments{"--headless"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    auto parsed = host::parseHostOptions(arguments);
    auto* hostOptions = std::get_if<host::HostOptions>(&parsed);
    if (!hostOptions) throw std::runtime_error("bad test options");
    hostOptions->machine.workingDirectory = dir.path();
    return *hostOptions;
}

host::RunContext headlessContext(const std::string& tape) {
    host::RunContext context = host::tapeRun(tape);
    // The document readers are linked in, where the program opens their module.
    context.openDocuments = documents::linkedDocumentReaders;
    return context;
}

// The line break before the added command ends the tape's last line if it has no break of its own.
// The run's status is not looked at: only the picture file decides. It is parsed before the folder
// is removed on return.
std::optional<host::Bitmap> headlessPicture(const std::string& setup, const std::string& tape) {
    TempDir dir;
    dir.write("SETUP.DAT", setup);
    runTape(dir, tape + "\npicture p.pbm\n");
    if (!dir.exists("p.pbm")) return std::nullopt;
    return host::parsePbm(dir.read("p.pbm"));
}

namespace {

// How a run ends once its tape is played.
enum class TapeEnd { Signal, FatalError };

// The headless host, with the tape's end turned into SIGTERM's or into a
// platform failure that no handler of the program covers.
class EndAfterTheTape : public host::headless::HeadlessFrontend {
public:
    EndAfterTheTape(TapeEnd end, const host::RunContext& context, const std::filesystem::path& directory,
                    std::ostream& diagnostics)
        : HeadlessFrontend(context, directory, diagnostics), end_(end) {}
    // The tape's end can surface in either poll, so both go through ended().
    void keyPoll(machine::Machine& machine, bool idle) override {
        ended([&] { HeadlessFrontend::keyPoll(machine, idle); });
    }
    void mousePoll(machine::Machine& machine) override {
        ended([&] { HeadlessFrontend::mousePoll(machine); });
    }

private:
    template <typename Poll>
    void ended(Poll poll) {
        try {
            poll();
        } catch (const machine::PowerOff& off) {
            // Only a power-off with status 0 and no message is taken for the tape's end; one with
            // another status or a message goes on unchanged.
            if (off.status != 0 || !off.message.empty()) throw;
            // Thrown from within the poll, so it reaches the program as a failing platform call
            // would.
            if (end_ == TapeEnd::FatalError) throw machine::DosError(machine::dosCode::driveNotReady);
            // 143 is 128 + 15, the usual exit status for SIGTERM.
            throw machine::PowerOff{143, "scriptroller: ended by SIGTERM", true};
        }
    }
    TapeEnd end_;
};

TapeResult runTapeThen(TapeEnd end, const TempDir& dir, const std::string& tape,
                       const std::vector<std::string>& options) {
    const host::HostOptions hostOptions = headlessOptions(dir, options);
    std::ostringstream diagnostics;
    const host::RunContext context = headlessContext(tape);
    // The frontend and the run below get the same context and write to the same stream, so the
    // result holds the messages of both in order.
    EndAfterTheTape frontend(end, context, dir.path(), diagnostics);
    TapeResult result;
    result.status = host::runProgramOn(frontend, hostOptions, context, diagnostics);
    result.diagnostics = diagnostics.str();
    return result;
}

}  // namespace

TapeResult runTape(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options) {
    const host::HostOptions hostOptions = headlessOptions(dir, options);
    std::ostringstream diagnostics;
    TapeResult result;
    // The stream stands in for standard error, so runs in one process do not mix their messages.
    result.status = host::headless::runHeadless(hostOptions, headlessContext(tape), diagnostics);
    result.diagnostics = diagnostics.str();
    return result;
}

TapeResult runTapeThenSignal(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options) {
    return runTapeThen(TapeEnd::Signal, dir, tape, options);
}

TapeResult runTapeThenFatalError(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options) {
    return runTapeThen(TapeEnd::FatalError, dir, tape, options);
}

}  // namespace test
