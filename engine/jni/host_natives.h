// The native methods the desktop host calls back into: its call reports and the end of the game.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

namespace engine {

// Registers on the host class (slash-separated path) the report native, which traces each host
// call as "host" {method, signature, args}; when `endGame` is given, the native the back key
// ends the game through; when `saveFailed` is, the one the host tells a picture it could not
// save through (with why). False (one log line) when the class is missing or registration fails.
bool installHostNatives(JNIEnv* env, const char* classPath, std::function<void()> endGame = {},
                        std::function<void(const std::string&)> saveFailed = {});

// Tells the host where the game's writable folder is and where pictures go for the player
// (Java system properties "makeover.data" and "makeover.pictures"); empty leaves one unchanged.
bool setHostFolders(JNIEnv* env, const std::string& dataFolder, const std::string& picturesFolder);

}  // namespace engine
