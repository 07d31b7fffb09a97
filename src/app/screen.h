#pragma once

namespace app {

// Where control goes next. Every screen runs until it hands over and returns
// the next one; the flow loops over them, so no call chain grows with the
// number of keys pressed.
enum class Screen {
    EnterEditor,
    LayoutEditor,
    RedrawEditor,
    EditorKeyLoop,
    Display,
    Help,
    Find,
    ConfigDialog,
    SaveDialog,
    LoadDialog,
    Exit,
};

}  // namespace app
