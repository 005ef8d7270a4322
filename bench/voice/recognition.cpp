// pocketsphinx_continuous, run on one file at a time with its log kept out of the way.
#include "recognition.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "wave.h"

namespace voicebench {

// Returns the missing paths and program, each with a space before it, or an empty string when
// everything is there.
std::string missingRecogniser(const SpeechModel& model) {
    std::string missing;
    for (const std::string& path : {model.acoustic, model.language, model.dictionary})
        if (!std::filesystem::exists(path)) missing += " " + path;
    bool found = false;
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Walks the colon-separated entries: "a:b" gives "a", then "b", and the start then lies past
    // the end. Empty entries are skipped.
    for (size_t start = 0; start <= path.size() && !found;) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string dir = path.substr(start, end - start);
        found = !dir.empty() && std::filesystem::exists(dir + "/pocketsphinx_continuous");
        start = end + 1;
    }
    if (!found) missing += " pocketsphinx_continuous";
    return missing;
}

// The recognised text comes back through a file named after `work`, so two runs at the same time
// need different names. The file is removed whether or not the tool succeeded, and `heard` is
// empty if it could not be read.
bool recognise(const SpeechModel& model, const std::string& wav, const std::string& work,
               std::string& heard, std::string& error) {
    const std::string text = work + ".heard.txt";
    const bool ran =
        assetgen::runTool({"pocketsphinx_continuous", "-hmm", model.acoustic, "-lm", model.language,
                           "-dict", model.dictionary, "-logfn", "/dev/null", "-infile", wav},
                          error, text);
    std::ifstream in(text);
    std::ostringstream words;
    words << in.rdbuf();
    heard = words.str();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing; the result depends on the tool
    // alone.
    std::filesystem::remove(text, ec);
    return ran;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word. "Don't stop!" gives "don't" and "stop".
    for (char c : text + " ") {
        // The cast is needed because the character functions are undefined for negative values,
        // which bytes above 127 can be.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Counts the said words that were heard, in any order. Both lists should come from wordsOf, so
// that case matches and no word is empty.
int wordsHeard(const std::vector<std::string>& said, const std::vector<std::string>& heard) {
    std::vector<std::string> pool;
    for (const std::string& h : heard) {
        bool split = false;
        for (size_t i = 0; i + 1 < said.size() && !split; ++i) {
            // Two neighbouring words heard as one still count: "make", "up" heard as "makeup" puts
            // both in the pool.
            if (h == said[i] + said[i + 1]) {
                pool.push_back(said[i]);
                pool.push_back(said[i + 1]);
                split = true;
            }
        }
        if (!split) pool.push_back(h);
    }
    int found = 0;
    for (const std::string& word : said) {
        for (std::string& h : pool) {
            if (h == word) {
                // Used up, so one heard word answers for one said word: "hop hop" heard as "hop"
                // scores 1.
                h.clear();
                ++found;
                break;
            }
        }
    }
    return found;
}

}  // namespace voicebench
