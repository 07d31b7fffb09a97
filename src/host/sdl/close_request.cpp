/*
 * Reads the program's showing state; a null program counts as no question.
 */
#include "host/sdl/close_request.h"

#include "program/program.h"

namespace host::sdl {

bool saveFirstQuestionShown(const program::Program* program) {
    return program && program->showing == program::Showing::SaveFirst;
}

}  // namespace host::sdl
