// events.jsonl: one JSON object a line for every traced event and log line, stamped with game time.
#pragma once

#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/trace.h"

namespace runner {

class EventLog {
  public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Creates (or empties) the file; false and the reason in `error` when it cannot.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    // The first write or close that failed ("cannot write "PATH": No space left on device");
    // empty while everything landed. From then on nothing more is written, and the file ends
    // with the last whole line before the failure.
    const std::string& failure() const { return failure_; }
    // Game time in seconds, read for every line's "t".
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Becomes the engine's trace and log sink; detach() (or the destructor) lets go.
    void attach();
    void detach();

    void write(std::string_view type, std::span<const engine::TraceField> fields);
    void writeLogLine(std::string_view tag, std::string_view text);
    // Syncs and closes the file; false (and failure() says why) when anything was lost.
    bool close();

    // The line `write` would produce at game time `t`: the format in one place, for tests too.
    static std::string formatLine(double t, std::string_view type,
                                  std::span<const engine::TraceField> fields);

  private:
    void append(std::string line);
    void fail(int code);

    int fd_ = -1;
    std::string path_;
    std::string failure_;
    off_t whole_ = 0;  // bytes of whole lines written so far
    std::function<double()> clock_;
    bool attached_ = false;
};

// While one of these lives, traced events are not logged: the runner's own files (shots, dumps,
// the contact sheet) are not the game's writes.
class MuteTrace {
  public:
    MuteTrace();
    ~MuteTrace();
    MuteTrace(const MuteTrace&) = delete;
    MuteTrace& operator=(const MuteTrace&) = delete;
};

}  // namespace runner
