// Save and load of a full 5000-line script, in process: the dialog's save
// and load of a named file, timed from the call to the hand-back.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "program/program.h"
#include "bench_support.h"
#include "app/start_up.h"
#include "files/dialog_actions.h"
#include "machine/machine.h"

namespace {

namespace fs = std::filesystem;

using bench::median;

}  // namespace

int main() {
    const fs::path disk = fs::temp_directory_path() / "scriptroller-bench-save-load";
    fs::remove_all(disk);
    fs::create_directories(disk);
    bench::DiskProgram bench(disk);
    program::Program& program = bench.program;
    for (int row = program::LineBuffer::firstTextRow; row <= program.lines.lastTextRow(); ++row) {
        program.lines.setRowText(row, "LINE " + std::to_string(row - 10) + " OF A FULL SCRIPT FOR SPEAKING");
    }

    std::vector<double> saves;
    std::vector<double> loads;
    for (int run = 0; run < 21; ++run) {
        // Each save has to create the file anew instead of replacing the one from the previous
        // run. On the first run there is nothing to remove, which fs::remove reports by returning
        // false, not by throwing.
        fs::remove(disk / "FULL.SRL");
        files::FileDialog dialog;
        dialog.mode = files::DialogMode::Save;
        auto start = std::chrono::steady_clock::now();
        files::saveScript(program, dialog, "C:\\FULL.SRL");
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // figure.
        saves.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

        dialog.mode = files::DialogMode::Load;
        start = std::chrono::steady_clock::now();
        // This reads back the file the same run has just saved.
        files::loadFile(program, dialog, "C:\\FULL.SRL");
        loads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("5000-line script (%ju bytes): save %.2f ms, load %.2f ms (median of %zu)\n",
                static_cast<std::uintmax_t>(fs::file_size(disk / "FULL.SRL")), median(saves), median(loads),
                saves.size());
    fs::remove_all(disk);
    return 0;
}
