#include "editor/help_screen.h"

namespace editor {

// Not yet built: straight back to the editor.
app::Screen showHelp(app::Program&) { return app::Screen::EnterEditor; }

}  // namespace editor
