// Every test program starts through tests/support/TestMain.cpp, which makes a
// fresh folder of the program's own inside the build folder before any test
// runs and points HOME, the XDG folders and TMPDIR into it, so no test reads
// or writes the store of the user running the tests (the game keeps it in
// $XDG_DATA_HOME/DouDiZhu, else in ~/.local/share/DouDiZhu) and every
// temporary folder a test makes (TempDir.h) lies inside it; the sound library
// runs on SDL's dummy audio driver. The folder goes when the program ends;
// the program then fails when its temporary folder still held something, or
// when the store folders of the HOME and XDG_DATA_HOME, or the temporary
// folder (TMPDIR, as ctest gives it; not the system's shared /tmp), it was
// started with are no longer as they were.
#pragma once

#include <string>

namespace ddz::test {

// The program's own folder (HOME is its "home" folder, TMPDIR its "tmp" folder).
const std::string& OwnTestFolder();

// The value the variable had when the program started; "" when it was unset.
const std::string& StartedWith(const std::string& variable);

}  // namespace ddz::test
