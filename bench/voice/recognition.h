// Speech recognition of a clip by Debian's pocketsphinx with its US English model, and the score
// of what it heard against the words the clip says.
#pragma once

#include <string>
#include <vector>

namespace voicebench {

// Where pocketsphinx-en-us puts its acoustic model, language model and dictionary.
struct SpeechModel {
    std::string acoustic = "/usr/share/pocketsphinx/model/en-us/en-us";
    std::string language = "/usr/share/pocketsphinx/model/en-us/en-us.lm.bin";
    std::string dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
};

// Empty when the recogniser and its model are here; else what is missing.
std::string missingRecogniser(const SpeechModel& model);

// What pocketsphinx heard in a 16 kHz mono WAV file; false, with `error`, when it did not run.
bool recognise(const SpeechModel& model, const std::string& wav, const std::string& work,
               std::string& heard, std::string& error);

// Lower-case words of a text: "Well done!" gives {"well", "done"}.
std::vector<std::string> wordsOf(const std::string& text);

// How many of `said` were heard, each heard word counting once. A heard word that runs two said
// words together ("makeup" for "make up") counts for both: it sounds the same.
int wordsHeard(const std::vector<std::string>& said, const std::vector<std::string>& heard);

}  // namespace voicebench
