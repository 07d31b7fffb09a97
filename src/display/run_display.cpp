#include "display/run_display.h"

namespace display {

// Not yet built: straight back to the editor.
app::Screen RunDisplay(app::Program&) { return app::Screen::EnterEditor; }

}  // namespace display
