// results.json: every bench program merges its figures into the one file, in the fields and
// order the tools that read it expect.
#include "bench/support/results_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// A fresh folder, removed with what the test wrote into it.
class TempDir {
  public:
    TempDir() {
        path_ = (std::filesystem::temp_directory_path() / "results-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs path_'s own
        // writable buffer. If it fails, path_ is emptied and the destructor removes nothing.
        if (!mkdtemp(path_.data())) path_.clear();
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports failure through ec instead of throwing, which matters inside
        // a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

nlohmann::ordered_json read(const std::string& path) {
    std::ifstream in(path);
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an array, so the test fails on its check and not on a throw.
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

bench::Result figure(const char* name, double value, std::optional<double> goal) {
    bench::Result r;
    r.name = name;
    r.value = value;
    r.unit = "ms";
    // Without a goal the comparison fields stay unset too, and the test below expects all of them
    // as null. With one, the comparison is twice the value, so 7 gives 14.
    if (goal) {
        r.comparedWith = "something beside it";
        r.comparisonValue = 2 * value;
        r.goal = goal;
    }
    return r;
}

TEST(ResultsFile, EachProgramReplacesItsOwnFiguresAndKeepsTheOthers) {
    TempDir dir;
    const std::string path = dir.file("results.json");
    std::string error;
    const bench::Result first[] = {figure("frame", 9, 8), figure("launch", 100, 300)};
    ASSERT_TRUE(bench::writeResults(path, first, error)) << error;
    // "frame" is in both runs, so its 7 takes the place of the 9. "launch" stays from the first
    // run and "photo" joins at the end, which makes three entries.
    const bench::Result second[] = {figure("frame", 7, 8), figure("photo", 20, std::nullopt)};
    ASSERT_TRUE(bench::writeResults(path, second, error)) << error;

    const nlohmann::ordered_json all = read(path);
    ASSERT_TRUE(all.is_array());
    ASSERT_EQ(all.size(), 3u);
    // Comparing the dumped text checks the order of the fields as well as their values, because
    // ordered_json keeps the order they were written in. A value of 7 against a goal of 8 meets
    // it.
    EXPECT_EQ(all[0].dump(),
              R"({"name":"frame","value":7.0,"unit":"ms","compared_with":"something beside it",)"
              R"("comparison_value":14.0,"goal":8.0,"meets":true})");
    EXPECT_EQ(all[1]["name"], "launch");
    EXPECT_EQ(all[1]["meets"], true);
    EXPECT_EQ(all[2].dump(), R"({"name":"photo","value":20.0,"unit":"ms","compared_with":null,)"
                             R"("comparison_value":null,"goal":null,"meets":null})");

    // 400 is over the goal of 300, so "meets" turns false, and the entry is still found at index
    // 1, where it was before.
    const bench::Result over[] = {figure("launch", 400, 300)};
    ASSERT_TRUE(bench::writeResults(path, over, error)) << error;
    EXPECT_EQ(read(path)[1]["meets"], false);
}

TEST(ResultsFile, ABrokenFileIsStartedAfreshAndAnUnwritableOneIsAnError) {
    TempDir dir;
    const std::string path = dir.file("results.json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // writeResults looks at it. The closing brace is missing, so it cannot be parsed.
    std::ofstream(path) << "{\"not\": \"an array\"";
    std::string error;
    const bench::Result one[] = {figure("frame", 7, 8)};
    ASSERT_TRUE(bench::writeResults(path, one, error)) << error;
    EXPECT_EQ(read(path).size(), 1u);

    EXPECT_FALSE(bench::writeResults(dir.file("no/such/folder/results.json"), one, error));
    EXPECT_NE(error.find("results.json"), std::string::npos);
}

}  // namespace
