#include "settings/config_dialog.h"

namespace settings {

// Not yet built: straight back to the editor.
app::Screen runConfigDialog(app::Program&) { return app::Screen::RedrawEditor; }

}  // namespace settings
