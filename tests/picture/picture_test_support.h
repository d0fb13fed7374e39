// Helpers for the picture tests: patterned images, files in a scratch folder and a scripted backend.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture/picture_file.h"
#include "platform/backend.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scripted_backend.h"

namespace picture_test {

// Colour numbers that differ from row to row and column to column, so a
// misplaced row or a swapped plane shows.
picture_file::Image patterned_image(int width, int height);

// A palette of 16 distinct hardware values, shifted by `seed`.
picture_file::Palette distinct_palette(int seed);

// Bytes of a picture file with this image, or a failed test.
std::vector<std::uint8_t> picture_bytes(const picture_file::Image& image,
                                        std::int32_t data_offset = picture_file::header_size);

void write_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// Keys from a list (status 3 when they run out) and every event recorded.
using ScriptedBackend = test_support::ScriptedBackend;

// Each test runs in its own empty current directory, on a fresh graphics
// screen, with the scripted backend installed and allocations that never fail.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // ShowBGI on `name` at row `top`: -1 when it returned, otherwise the exit status.
    int show(const std::string& name, int top);

    test_support::ScratchFolder scratch_{"picture"};
    const std::filesystem::path folder = scratch_.path();
    ScriptedBackend backend;
};

}  // namespace picture_test
