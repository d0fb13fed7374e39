// Leak checker exceptions for the window tests: memory other libraries keep until the program ends.
//
// SDL starts D-Bus for the screen saver and input methods; libdbus keeps its
// connection tables for the rest of the process and SDL leaves them alone, since
// other code may share them. Only builds with the leak checker read this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
