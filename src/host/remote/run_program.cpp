#include "host/remote/run_program.h"

#include <optional>
#include <ostream>

#include "app/flow.h"
#include "program/program.h"
#include "app/recovery_save.h"
#include "platform/recovery_folders.h"
#include "host/common/screen_capture.h"
#include "host/common/voice_setup.h"
#include "host/common/host_frontend.h"
#include "host/common/tape_player.h"
#include "host/remote/serving_frontend.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host {

namespace {

// Shows the program to the parts that report its state (the tape's state
// event, the server) for as long as it lives.
class ProgramAttachment {
public:
    ProgramAttachment(HostFrontend* host, remote::ServingFrontend* serving, const program::Program& program)
        : host_(host), tape_(host ? host->tapePlayer() : nullptr), serving_(serving) {
        if (host_) host_->attachProgram(&program);
        if (tape_) tape_->attachProgram(&program);
        if (serving_) serving_->attachProgram(&program);
    }
    ~ProgramAttachment() {
        if (host_) host_->attachProgram(nullptr);
        if (tape_) tape_->attachProgram(nullptr);
        if (serving_) serving_->attachProgram(nullptr);
    }
    ProgramAttachment(const ProgramAttachment&) = delete;
    ProgramAttachment& operator=(const ProgramAttachment&) = delete;

private:
    HostFrontend* host_;
    TapePlayer* tape_;
    remote::ServingFrontend* serving_;
};

}  // namespace

int runProgramOn(machine::Frontend& frontend, const HostOptions& options, std::ostream& diagnostics) {
    // With --serve, the server sees every wait and poll of the host's frontend.
    std::optional<remote::ServingFrontend> serving;
    if (options.server) {
        serving.emplace(frontend, *options.server, remote::ViewOptions{options.glide, options.marker});
    }
    machine::Frontend& used = serving ? static_cast<machine::Frontend&>(*serving) : frontend;
    // Before the machine, so that a recording starts with it.
    voice::VoiceEngine voice = openRequestedVoice(options, diagnostics);
    try {
        machine::Machine machine(options.machine, used);
        program::Program program(machine, options.commandTail);
        program.recoveryFolders = platform::recoveryFolders();
        fitVoice(voice, options, machine, program);
        const ProgramAttachment attachment(dynamic_cast<HostFrontend*>(&frontend), serving ? &*serving : nullptr,
                                           program);
        try {
            const int status = app::runProgram(program);
            // A fatal report is left on the program's screen, which a window
            // closes at once and a tape never shows: a person reads it here.
            if (status != 0) diagnostics << textLeftOnScreen(machine) << std::flush;
            return status;
        } catch (const machine::PowerOff& off) {
            if (off.saveScript) {
                if (const auto outcome = app::saveRecoveryFile(program)) {
                    if (outcome->savedAs) diagnostics << "scriptroller: the script was saved as " << *outcome->savedAs << '\n';
                    else diagnostics << "scriptroller: the script could not be saved: " << outcome->failure << '\n';
                }
            }
            throw;
        }
    } catch (const machine::PowerOff& off) {
        if (!off.message.empty()) diagnostics << off.message << '\n';
        return off.status;
    }
}

}  // namespace host
