// Reading files whole for the tests.
#include "tests/support/files.h"

#include <fstream>
#include <iterator>

namespace test_support {

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
    // An unreadable file gives no bytes, as read_text() gives no text.
    const std::string text = read_text(file);
    return {text.begin(), text.end()};
}

std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    // A closing line break adds no empty line: "a\nb\n" gives two. A carriage return stays on its
    // line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void write_text(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so a reader can follow directly.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace test_support
