// The page's host behind the bridge: names and plain values handed to web_host.js, and the
// host's own report of each call turned into a "host" event.
#include "engine/jni/browser/web_host.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "engine/core/trace.h"

extern "C" {
// web_host.js. `types` holds one signature letter an argument, `values` the arguments as doubles.
// Returns the answer (0 or 1), or -1 with "name\nmessage" in `error` when the page threw.
int makeover_web_host_offers(const char* method, const char* signature);
int makeover_web_host_call(const char* method, const char* signature, const char* types,
                           const double* values, char* error, int errorSize);
}

namespace engine {

bool WebHost::offers(std::string_view method, std::string_view signature) {
    return makeover_web_host_offers(std::string(method).c_str(), std::string(signature).c_str());
}

HostAnswer WebHost::call(std::string_view method, std::string_view signature,
                         std::span<const HostArgument> args) {
    std::string types;
    std::vector<double> values;
    for (const HostArgument& a : args) {
        types += a.type;
        values.push_back(a.type == 'F' || a.type == 'D' ? a.real : static_cast<double>(a.integer));
    }
    char error[512] = {};
    int answer = makeover_web_host_call(std::string(method).c_str(), std::string(signature).c_str(),
                                        types.c_str(), values.data(), error, sizeof error);
    if (answer >= 0) return {answer != 0};
    std::string text = error;
    std::size_t split = text.find('\n');
    return {false, true, text.substr(0, split),
            split == std::string::npos ? std::string() : text.substr(split + 1)};
}

}  // namespace engine

// The page's host reports each call it gets, as the desktop host does through its native.
extern "C" EMSCRIPTEN_KEEPALIVE void makeover_host_report(const char* method, const char* signature,
                                                          const char* args) {
    engine::trace("host", {{"method", std::string(method ? method : "")},
                           {"signature", std::string(signature ? signature : "")},
                           {"args", std::string(args ? args : "")}});
}
