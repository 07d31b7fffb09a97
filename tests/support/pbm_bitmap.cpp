/*
 * Reads the magic, width and height of a PBM, then copies its packed bits unchanged into a bitmap
 * of that size.
 */
#include "support/pbm_bitmap.h"

#include <sstream>

namespace test {

host::terminal::Bitmap bitmapOfPbm(const std::string& pbm) {
    std::istringstream in(pbm);
    std::string magic;
    int width = 0;
    int height = 0;
    in >> magic >> width >> height;
    // The single whitespace byte after the height must go, or the picture would start one byte
    // late.
    in.get();
    host::terminal::Bitmap picture(width, height);
    in.read(reinterpret_cast<char*>(picture.bits.data()), static_cast<std::streamsize>(picture.bits.size()));
    return picture;
}

}  // namespace test
