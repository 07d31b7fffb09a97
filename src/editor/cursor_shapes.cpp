/*
 * Picks the scan lines of the text cursor for each adapter, one shape for typeover and one for
 * insert mode.
 */
#include "editor/cursor_shapes.h"

namespace editor {

services::CursorShape blockCursor(services::AdapterKind kind) {
    switch (kind) {
    case services::AdapterKind::Vga: return {0, 16};
    case services::AdapterKind::Ega: return {1, 8};
    case services::AdapterKind::Hercules: return {0, 12};
    case services::AdapterKind::Cga: return {0, 7};
    }
    // Reached only by a value outside the enumeration, which gets the VGA shape.
    return {0, 16};
}

services::CursorShape underlineCursor(services::AdapterKind kind) {
    switch (kind) {
    case services::AdapterKind::Vga: return {13, 14};
    case services::AdapterKind::Ega: return {7, 8};
    case services::AdapterKind::Hercules: return {11, 12};
    case services::AdapterKind::Cga: return {7, 7};
    }
    return {13, 14};
}

}  // namespace editor
