#include "host/remote/qr_text.h"

#include <qrencode.h>

#include <memory>

namespace host::remote {

namespace {

constexpr int quietZone = 4;  // modules of light border the standard asks for

}  // namespace

std::string qrText(std::string_view text) {
    const std::string data(text);
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(data.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code) return {};
    const int width = code->width;
    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= width) return false;
        return (code->data[y * width + x] & 1) != 0;
    };
    std::string out;
    for (int y = -quietZone; y < width + quietZone; y += 2) {
        for (int x = -quietZone; x < width + quietZone; ++x) {
            // The upper half block in the top module's colour over the bottom module's.
            out += dark(x, y) ? "\x1b[30;" : "\x1b[97;";
            out += dark(x, y + 1) ? "40m" : "107m";
            out += "\u2580";
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace host::remote
