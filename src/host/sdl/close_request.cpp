#include "host/sdl/close_request.h"

#include "editor/save_first_box.h"
#include "machine/screen_view.h"

namespace host::sdl {

bool saveFirstQuestionShown(const machine::Machine& machine) {
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Text) return false;
    const machine::TextCell corner =
        machine::visibleCell(machine, editor::saveFirstBoxRow - 1, editor::saveFirstBoxColumn - 1);
    if (corner.character != editor::saveFirstBoxCorner || corner.attribute != editor::saveFirstBoxAttribute) return false;
    const int row = editor::saveFirstRow - 1;
    for (std::size_t i = 0; i < editor::saveFirstQuestion.size(); ++i) {
        const machine::TextCell cell = machine::visibleCell(machine, row, editor::saveFirstColumn - 1 + static_cast<int>(i));
        if (cell.character != static_cast<std::uint8_t>(editor::saveFirstQuestion[i]) ||
            cell.attribute != editor::saveFirstAttribute) {
            return false;
        }
    }
    return true;
}

}  // namespace host::sdl
