// The editor's undo history on the largest script (5000 lines): the memory
// 200 steps of editing take (typing in lines, Enter splitting lines, Alt+I,
// Alt+D, Backspace and Del joins, all over the script), the memory 200 whole
// scripts replaced take (the bound), the time the history adds to a key,
// and the time an undo and a redo take.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "program/program.h"
#include "bench_support.h"
#include "editor/editor_screen.h"
#include "editor/key_loop.h"

namespace {

// The keys go in one at a time as the editor asks; the editor is left with
// F1 when they are gone.
class Typist : public bench::VirtualClock {
public:
    void keyPoll(machine::Machine& machine, bool idle) override {
        VirtualClock::keyPoll(machine, idle);
        if (!typing || !idle || !machine.keyboard().empty()) return;
        machine.pushKey(next < words.size() ? words[next++] : 0x3B00);
    }
    std::vector<std::uint16_t> words;
    std::size_t next = 0;
    bool typing = false;
};

constexpr int scriptRoom = 100;

struct Editor {
    Typist typist;
    machine::Machine machine;
    program::Program program;
    Editor() : machine(bench::EditorProgram::config(), typist), program(machine) {
        app::startUp(program);
        // Room left at the end for the lines the steps put in.
        for (int row = 11; row <= program.lines.lastTextRow() - scriptRoom; ++row) {
            program.lines.setRowText(row, "Line " + std::to_string(row - 10) + " of the long talk, said.");
        }
        editor::enterEditor(program);
    }
    double run(const std::vector<std::uint16_t>& words) {
        typist.words = words;
        typist.next = 0;
        typist.typing = true;
        const auto start = std::chrono::steady_clock::now();
        // Every key ends in a repaint and the key loop again, until F1.
        for (program::Screen next = program::Screen::EditorKeyLoop; next != program::Screen::Help;) {
            next =
                next == program::Screen::EditorKeyLoop ? editor::editorKeyLoop(program) : editor::redrawEditor(program);
        }
        typist.typing = false;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

constexpr std::uint16_t pgDn = 0x5100, down = 0x5000, end = 0x4F00, home = 0x4700, enter = 0x1C0D, backspace = 0x0E08,
                        del = 0x5300, altI = 0x1700, altD = 0x2000, ins = 0x5200, ctrlZ = 0x2C1A, ctrlY = 0x1519,
                        ctrlHome = 0x7700;

// Five kinds of step in turn, all over the script.
std::vector<std::uint16_t> editingSteps(int steps) {
    std::vector<std::uint16_t> words{ins};  // insert mode: Enter splits lines
    for (int i = 0; i < steps; ++i) {
        // Somewhere else in the script each time.
        words.push_back(ctrlHome);
        for (int k = 0; k < (i * 37) % 230; ++k) words.push_back(pgDn);
        words.push_back(down);
        switch (i % 5) {
        case 0:  // typing in one line: one step
            words.push_back(end);
            for (const char c : std::string(" and more")) words.push_back(static_cast<std::uint16_t>(c));
            break;
        case 1:
            words.push_back(home);
            words.push_back(enter);
            break;  // the line split
        case 2: words.push_back(altI); break;
        case 3: words.push_back(altD); break;
        case 4:
            words.push_back(home);
            words.push_back(backspace);
            break;  // joined to the line above
        }
        if (i % 10 == 9) {
            words.push_back(end);
            words.push_back(del);  // the line below joined
        }
    }
    return words;
}

}  // namespace

int main() {
    const long before = residentKb();
    Editor editing;
    const long withScript = residentKb();
    // Some of the commands change nothing (a join where there is none); 250 make well over 200 steps.
    const std::vector<std::uint16_t> steps = editingSteps(250);
    const double editMs = editing.run(steps);
    const program::ScriptHistory& history = editing.program.history;
    std::printf("%d lines, %zu keys making %zu steps: history %.1f KB (goal < 5 MB); resident %+ld KB\n",
                editing.program.lines.textLineCount() - scriptRoom, steps.size(), history.undoSteps(),
                static_cast<double>(history.bytes()) / 1024.0, residentKb() - withScript);
    std::printf("  the keys took %.3f ms in all, %.1f us a key with the history's snapshot and comparison\n", editMs,
                editMs * 1000.0 / static_cast<double>(steps.size()));
    std::vector<std::uint16_t> undo(history.undoSteps(), ctrlZ);
    const double undoMs = editing.run(undo);
    std::printf("  %zu undos: %.1f us each; ", undo.size(), undoMs * 1000.0 / static_cast<double>(undo.size()));
    std::vector<std::uint16_t> redo(editing.program.history.redoSteps(), ctrlY);
    const double redoMs = editing.run(redo);
    std::printf("%zu redos: %.1f us each\n", redo.size(), redoMs * 1000.0 / static_cast<double>(redo.size()));

    // The bound: every step the whole script, as 200 loads of 5000 lines would be.
    Editor replacing;
    for (int i = 0; i < 230; ++i) {
        const program::ScriptSnapshot snapshot = program::snapshotScript(replacing.program);
        for (int row = 11; row <= replacing.program.lines.lastTextRow(); ++row) {
            replacing.program.lines.setRowText(row, "Version " + std::to_string(i) + ", line " + std::to_string(row));
        }
        program::recordScriptChange(replacing.program, snapshot);
    }
    std::printf("230 whole scripts of 5000 lines replaced: %zu steps kept, %.1f MB (the bound: 200 such steps)\n",
                replacing.program.history.undoSteps(),
                static_cast<double>(replacing.program.history.bytes()) / (1024.0 * 1024.0));
    std::printf("(resident at the start %ld KB)\n", before);
    return 0;
}
