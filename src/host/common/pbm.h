#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/common/bitmap.h"

// A picture as a binary PBM (P4), as the tape's picture event writes it:
// "P4", the width and the height, one white space, then the packed rows,
// most significant bit first, a set bit black (the foreground).
namespace host {

std::string pbmText(const Bitmap& picture);
// The picture of a PBM as pbmText writes it (comments and other white
// space of the format too); nullopt when the bytes are not one.
std::optional<Bitmap> parsePbm(std::string_view text);

}  // namespace host
