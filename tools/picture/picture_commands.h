// lavorel-picture's commands, apart from main so the tests can run them in-process.
#pragma once

#include <span>
#include <string_view>

// Runs one command line without the program name ("info", "world2.bgi").
// Prints results on standard output and faults on standard error. Returns the
// exit status: 0 done, 1 a file could not be read, written or converted, 2 wrong usage.
int run_picture_command(std::span<const std::string_view> args);
