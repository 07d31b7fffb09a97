#pragma once

#include "services/adapter_kind.h"
#include "services/text_screen.h"

namespace editor {

// The cursor of typeover and of insert mode, as the adapter's scan lines give them.
services::CursorShape blockCursor(services::AdapterKind kind);
services::CursorShape underlineCursor(services::AdapterKind kind);

}  // namespace editor
