// The hue fragment shader passes an independent GLSL ES 1.00 validator.
#include "sprites/hue_shader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(HueShader, PassesTheGlslEsValidator) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hue_shader_" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test processes that run at the same time from
    // overwriting each other's shader file.
    std::filesystem::create_directories(dir);
    const auto file = dir / "hue.frag";
    // The stream is a temporary, destroyed at the end of this statement, so the source is flushed
    // and closed before the validator opens it.
    std::ofstream(file) << colorRotationShaderBody();

    // No #version line: the validator then reads the source as GLSL ES 1.00, as a phone does.
    const std::string command = "glslangValidator '" + file.string() + "' 2>&1";
    // popen captures standard output only; the 2>&1 in the command brings error text into the
    // failure message too.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // This is the shell's wait status, so a validator that isn't installed also gives a nonzero
    // value and fails the test.
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(status, 0) << output;
}

TEST(HueShader, DeclaresMediumPrecisionOnlyUnderGlEs) {
    const std::string body = colorRotationShaderBody();
    const auto guard = body.find("#ifdef GL_ES");
    const auto precision = body.find("precision mediump float;");
    const auto end = body.find("#endif");
    ASSERT_NE(guard, std::string::npos);
    EXPECT_LT(guard, precision);
    // If the precision line were absent, its position would be npos, the largest value, and this
    // comparison would fail.
    EXPECT_LT(precision, end);
    EXPECT_EQ(body.find("v_color"), std::string::npos)
        << "the node's tint must not reach the pixels";
}

}  // namespace
