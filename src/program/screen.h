#pragma once

namespace program {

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

// What a person sees, for reports of the program's state: the screen that
// runs, or a box that waits over it for an answer.
enum class Showing { Editor, Display, Help, Find, Config, Save, Load, Dialog };

}  // namespace program
