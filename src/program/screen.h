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
    HandOver,  // what the host handed over at the editor's poll: a paste, a file to open
    Exit,      // the program ends: the flow clears the screen and stops
    Ended,     // the program has ended (a fatal report stays on the screen)
};

// What a person sees, for reports of the program's state and for hosts: the
// screen that runs, or a box that waits over it for an answer. SaveFirst is
// the editor's "Save First?" question, which a window's close asks too.
enum class Showing { Editor, Display, Help, Find, Config, Save, Load, Dialog, SaveFirst };

}  // namespace program
