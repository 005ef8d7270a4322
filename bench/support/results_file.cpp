// results.json read, merged and written whole with nlohmann-json.
#include "bench/support/results_file.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.h"

namespace bench {

namespace {

// The ordered type writes the keys in the order they are set here. A default-made value is null,
// so an absent comparison or goal keeps its key.
nlohmann::ordered_json toJson(const Result& r) {
    nlohmann::ordered_json j;
    j["name"] = r.name;
    j["value"] = r.value;
    j["unit"] = r.unit;
    j["compared_with"] =
        r.comparedWith ? nlohmann::ordered_json(*r.comparedWith) : nlohmann::ordered_json();
    j["comparison_value"] =
        r.comparisonValue ? nlohmann::ordered_json(*r.comparisonValue) : nlohmann::ordered_json();
    j["goal"] = r.goal ? nlohmann::ordered_json(*r.goal) : nlohmann::ordered_json();
    // The same at-or-below test as the printed table, so the two verdicts agree.
    j["meets"] = r.goal ? nlohmann::ordered_json(r.value <= *r.goal) : nlohmann::ordered_json();
    return j;
}

}  // namespace

std::string resultsFile() {
    const char* chosen = std::getenv("MAKEOVER_BENCH_RESULTS");
    // An empty variable counts as unset. The unquoted name is a macro holding the default path.
    return chosen && *chosen ? chosen : MAKEOVER_BENCH_RESULTS;
}

bool writeResults(const std::string& path, std::span<const Result> results, std::string& error) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    if (std::ifstream in(path); in) {
        // With exceptions turned off, broken JSON parses to a discarded value, which is not an
        // array, so the merge starts from the empty one.
        nlohmann::ordered_json old = nlohmann::ordered_json::parse(in, nullptr, false);
        if (old.is_array()) all = std::move(old);
    }
    for (const Result& r : results) {
        nlohmann::ordered_json entry = toJson(r);
        bool replaced = false;
        for (nlohmann::ordered_json& existing : all) {
            // The object check comes first because value() throws on anything else. The loop goes
            // on after a match, so duplicates of a name are all replaced, which is why the entry
            // is copied here and moved only when appended.
            if (existing.is_object() && existing.value("name", "") == r.name) {
                existing = entry;
                replaced = true;
            }
        }
        if (!replaced) all.push_back(std::move(entry));
    }
    return engine::replaceFileAtomically(path, all.dump(2) + "\n", error);
}

}  // namespace bench
