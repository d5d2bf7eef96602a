// Every test program starts through tests/support/TestMain.cpp, which points
// HOME and the XDG folders at a fresh folder of the program's own before any
// test runs, so no test reads or writes the store of the user running the
// tests (the game keeps it in $XDG_DATA_HOME/DouDiZhu, else in
// ~/.local/share/DouDiZhu). The folder goes when the program ends; the program
// then fails when the store folders of the HOME and XDG_DATA_HOME it was started
// with are no longer as they were.
#pragma once

#include <string>

namespace ddz::test {

// The program's own folder (HOME is its "home" folder).
const std::string& OwnTestFolder();

// The value the variable had when the program started; "" when it was unset.
const std::string& StartedWith(const std::string& variable);

}  // namespace ddz::test
