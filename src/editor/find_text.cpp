#include "editor/find_text.h"

namespace editor {

// Not yet built: straight back to the editor.
app::Screen findText(app::Program&) { return app::Screen::RedrawEditor; }

}  // namespace editor
