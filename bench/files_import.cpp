// Import of a 1 MB text file through the real program, headless, with Esc
// never pressed: wall time of the whole tape, less that of a tape that only
// starts and stops, and the conversion alone on the same bytes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "import_texts.h"
#include "files/text_import.h"
#include "host/common/host_options.h"
#include "host/headless/run_headless.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "scriptroller-bench-import";
    const fs::path disk = root / "disk";
    fs::remove_all(root);
    fs::create_directories(disk);
    constexpr std::size_t megabyte = 1 << 20;
    // After the import, a save shows how many rows it made.
    const std::string tail =
        "key Enter\nwait 30000\nkey F10\nkey Backspace Backspace Backspace Backspace Backspace Backspace\n"
        "key Backspace Backspace Backspace Backspace Backspace Backspace\ntext C:\\OUT\nkey Enter\nquit\n";
    const double baseline = bench::headlessTapeSeconds(disk, "key F5\nkey Esc\nquit\n");
    std::printf("start and stop only: %.3f s\n", baseline);
    for (const auto& [name, bytes] :
         {std::pair{"PROSE.TXT", bench::prose(megabyte)}, std::pair{"DROP.DAT", bench::mostlyDropped(megabyte)}}) {
        std::ofstream(disk / name, std::ios::binary) << bytes;
        std::string tape = "key F5\n";
        tape +=
            "key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace\n"
            "key Backspace Backspace Backspace Backspace\n";
        tape += std::string("text C:\\") + name + "\n" + tail;
        double best = 1e9;
        std::uintmax_t savedRows = 0;
        for (int run = 0; run < 3; ++run) {
            fs::remove(disk / "OUT.SRL");
            best = std::min(best, bench::headlessTapeSeconds(disk, tape));
            std::error_code error;
            savedRows = fs::file_size(disk / "OUT.SRL", error) / 34;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        const auto start = std::chrono::steady_clock::now();
        const auto rows = files::importTextRows({data, bytes.size()}, 5000);
        const double pure = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "%-9s 1 MB import through the program: %.3f s wall (%.3f s over start and stop); "
            "%ju rows saved after it; conversion alone %.4f s, %zu rows\n",
            name, best, best - baseline, savedRows, pure, rows.size());
    }
    fs::remove_all(root);
    return 0;
}
