// Reading a file whole, for a test to look at what a program or a routine wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The bytes of a file as text; empty when it cannot be read.
std::string read_text(const std::filesystem::path& file);
// The same bytes as numbers.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file);
// Its lines without their line breaks; none when it cannot be read.
std::vector<std::string> read_lines(const std::filesystem::path& file);
// Writes `text` as the whole of a file.
void write_text(const std::filesystem::path& file, const std::string& text);

}  // namespace test_support
