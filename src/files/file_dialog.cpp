#include "files/file_dialog.h"

#include "app/program.h"

namespace files {

// Not yet built: back to the editor as a dialog left with Esc would.
app::Screen openSaveDialog(app::Program& program) {
    program.editor.exitAfterSave = false;
    return app::Screen::EnterEditor;
}

app::Screen openLoadDialog(app::Program&) { return app::Screen::EnterEditor; }

}  // namespace files
