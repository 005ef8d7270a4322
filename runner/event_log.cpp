// Writing events.jsonl from the engine's trace and log sinks.
#include "runner/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "runner/json.h"

namespace runner {

namespace {
int gMuted = 0;

// Game time to the tenth of a millisecond: frames of 1/60 s stay apart, and the text stays short.
double roundedTime(double t) {
    return std::round(t * 10000.0) / 10000.0;
}
}  // namespace

MuteTrace::MuteTrace() {
    ++gMuted;
}
MuteTrace::~MuteTrace() {
    --gMuted;
}

EventLog::~EventLog() {
    close();
}

bool EventLog::open(const std::string& path, std::string& error) {
    close();
    failure_.clear();
    whole_ = 0;
    // A device or a pipe at the name itself is written in place (a log read as it grows); a link
    // planted there is replaced, as at a shot's name: never followed to truncate what it points at.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) &&
        !S_ISLNK(st.st_mode)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) error = "cannot write \"" + path + "\": " + std::strerror(errno);
    } else {
        fd_ = engine::createReplacingFile(path, error);
    }
    if (fd_ < 0) return false;
    path_ = path;
    return true;
}

void EventLog::fail(int code) {
    failure_ = "cannot write \"" + path_ + "\": " + std::strerror(code);
}

bool EventLog::close() {
    detach();
    if (fd_ < 0) return failure_.empty();
    // Some file systems report a lost write only when it reaches the disk or the file is closed.
    // A file that cannot be synced at all (a device) has nothing waiting.
    if (failure_.empty() && ::fsync(fd_) != 0 && errno != EINVAL) fail(errno);
    if (::close(fd_) != 0 && failure_.empty()) fail(errno);
    fd_ = -1;
    return failure_.empty();
}

void EventLog::attach() {
    attached_ = true;
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        if (gMuted == 0) write(type, fields);
    });
    engine::setLogSink([this](engine::LogPriority, std::string_view tag, std::string_view text) {
        writeLogLine(tag, text);
    });
}

void EventLog::detach() {
    if (!attached_) return;
    attached_ = false;
    engine::setTraceSink({});
    engine::setLogSink({});
}

std::string EventLog::formatLine(double t, std::string_view type,
                                 std::span<const engine::TraceField> fields) {
    Json line;
    line["t"] = roundedTime(t);
    line["type"] = type;
    for (const engine::TraceField& field : fields)
        std::visit([&](const auto& value) { line[field.key] = value; }, field.value);
    return writeJson(line, JsonLayout::OneLine);
}

void EventLog::write(std::string_view type, std::span<const engine::TraceField> fields) {
    if (fd_ < 0 || !failure_.empty()) return;
    append(formatLine(clock_ ? clock_() : 0.0, type, fields));
}

void EventLog::writeLogLine(std::string_view tag, std::string_view text) {
    engine::TraceField fields[] = {{"tag", std::string(tag)}, {"text", std::string(text)}};
    write("log", fields);
}

// Each line lands at once, with one write: a run that fails still leaves everything up to the
// failure. A line the disk took only part of is cut off again, so every line stays whole JSON.
void EventLog::append(std::string line) {
    line += '\n';
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            if (::ftruncate(fd_, whole_) == 0) ::lseek(fd_, whole_, SEEK_SET);
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    whole_ += static_cast<off_t>(line.size());
}

}  // namespace runner
