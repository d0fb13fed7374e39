// Leaving the program by throwing its exit status up to main (or a test).
#include "base/exit.h"

namespace base {

void leave_program(int status) { throw ProgramExit{status}; }

}  // namespace base
